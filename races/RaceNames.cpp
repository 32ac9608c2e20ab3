/*
 * Turns text into race names and racer counts, and keeps the player's list on disk. Loading
 * prefers the player's file to the game's, and storing writes the format that ParseRaceNames reads
 * back. Names files keep empty lines as places in the field, while pasted text drops empty
 * entries. FieldNames then turns the list into distinct names for a given number of marbles. The
 * functions share no changing state, so they can be called in any order.
 */
#include "races/RaceNames.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/platform/DataFolder.h"

namespace tumblewick {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps CR bytes as they are on every platform; ParseRaceNames strips them.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace

// For example, "Ann\r\n\r\nBob\n" gives Ann, an empty name and Bob: the text is used up after the
// last break, so no fourth name follows.
std::vector<std::string> ParseRaceNames(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string> names;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        names.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return names;
}

std::vector<std::string> ParsePastedNames(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string> names;
    while (!text.empty()) {
        // CR isn't a separator here, because Trim removes it along with the other blanks.
        const size_t end = text.find_first_of(",\n");
        const std::string_view name = Trim(text.substr(0, end));
        if (!name.empty()) names.emplace_back(name);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return names;
}

std::vector<std::string> LoadRaceNames(const std::filesystem::path& gameFile,
                                       const engine::DataFolder* data) {
    // A player's file that exists but can't be read falls through to the game's file. One that
    // reads as empty counts as the player's choice and gives no names.
    if (data && data->Exists(kRaceNamesFile))
        if (auto text = data->ReadText(kRaceNamesFile)) return ParseRaceNames(*text);
    if (auto text = ReadFile(gameFile)) return ParseRaceNames(*text);
    return {};
}

bool StoreRaceNames(const engine::DataFolder& data, const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + "\n";
    const std::string_view file = kRaceNamesFile;
    // The folder is the part of the path before the slash, Resources, and must exist before the
    // file can be written.
    return data.CreateFolder(file.substr(0, file.find('/'))) && data.ReplaceAtomically(file, text);
}

std::vector<std::string> FieldNames(const std::vector<std::string>& names, int count) {
    std::vector<std::string> field;
    std::set<std::string, std::less<>> taken;
    for (int i = 0; i < count; ++i) {
        const std::string base = static_cast<size_t>(i) < names.size()
                                     ? names[static_cast<size_t>(i)]
                                     : "Player " + std::to_string(i + 1);
        std::string name = base;
        // Suffixed names are checked too: Ann, Ann, "Ann (2)" becomes Ann, "Ann (2)", "Ann (2)
        // (2)".
        for (int repeat = 2; taken.contains(name); ++repeat)
            name = base + " (" + std::to_string(repeat) + ")";
        taken.insert(name);
        field.push_back(std::move(name));
    }
    return field;
}

int ParseRacerCount(std::string_view text) {
    text = Trim(text);
    // std::from_chars doesn't accept a leading plus sign, so it is removed first.
    if (text.starts_with('+')) text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: " 25 " gives 25 after trimming, while "25a" stops early and
    // gives 0, as does a number too large for int.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return 0;
    return value;
}

}  // namespace tumblewick
