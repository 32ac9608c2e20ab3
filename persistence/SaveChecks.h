#pragma once

#include <string>
#include <string_view>

#include "persistence/SaveText.h"

namespace tumblewick {

/// Why a read save holds values the game could not have written (a number that is not finite, a
/// level or count out of range, a piece outside the field, a colour outside 0 to 1), naming the
/// record; "" when every value is one the game can produce.
std::string ImplausibleValues(const SaveGame& game, const SaveLimits& limits);

/// A name from a save as a message quotes it: a damaged file may hold one of any length, so
/// only its start is shown.
std::string QuotedForMessage(std::string_view text);

}  // namespace tumblewick
