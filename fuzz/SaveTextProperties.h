#pragma once

#include <string_view>

namespace fuzz {

/// The shop entries of the game's full catalogue.
inline constexpr size_t kGameShopEntries = 37;

/// Reads a save text as a load would and checks what every accepted text must satisfy: it is
/// whole (ends with the separator), and the game it holds writes back to a text that reads as
/// the same game.
void CheckSaveText(std::string_view text, size_t shopEntries);

}  // namespace fuzz
