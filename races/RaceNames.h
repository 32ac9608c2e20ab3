#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DataFolder;
}

namespace tumblewick {

/// Where race names are kept: "Resources/names.txt" in the game's content and, for the player's
/// own list, in the data folder. One name a line, UTF-8.
inline constexpr std::string_view kRaceNamesFile = "Resources/names.txt";

/// The lines of a names file: a leading byte-order mark and each line's trailing CR dropped; an
/// empty line is an empty name; a last line break ends the last name rather than adding one.
std::vector<std::string> ParseRaceNames(std::string_view text);

/// Names pasted by the player, one a line or separated by commas, trimmed of blanks; empty
/// entries are left out.
std::vector<std::string> ParsePastedNames(std::string_view text);

/// The player's list in data when there is one, else the game's own file, else none.
std::vector<std::string> LoadRaceNames(const std::filesystem::path& gameFile,
                                       const engine::DataFolder* data);

/// Stores names as the player's list, one a line, through a synced replace; false (logged)
/// when it cannot be written.
bool StoreRaceNames(const engine::DataFolder& data, const std::vector<std::string>& names);

/// The names of a field of count marbles drawn from names: "Player N" (N the place in the
/// field, from 1) where names run out, and " (2)", " (3)"… after a name that came before, so
/// each marble's name is its own.
std::vector<std::string> FieldNames(const std::vector<std::string>& names, int count);

/// A whole decimal number of racers, or 0 when text is anything else (blanks around it are
/// allowed).
int ParseRacerCount(std::string_view text);

}  // namespace tumblewick
