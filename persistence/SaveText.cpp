/*
 * Converts between the records of a game and the single text that holds them, joined by
 * separators. Reading works from the outside in: it checks the closing separator, then an optional
 * time stamp, then splits the text and reads the global record, the upgrades and the pieces in
 * that order. The global record has to come first because its version decides the layout of the
 * pieces. The result is built apart from the running game and is marked as read only after the
 * value checks pass.
 */
#include "persistence/SaveText.h"

#include <cctype>
#include <charconv>

#include "persistence/SaveChecks.h"

namespace tumblewick {

namespace {

using Outcome = SaveTextReading::Outcome;

// The first record that could be a piece record: parts 1 to 4 are always upgrade records with
// the game's catalogue, so old saves never had pieces there.
constexpr size_t kFirstPiecePart = 5;
constexpr size_t kStampLength = 10;

// Empty parts are kept and an empty text gives one empty part, so the result always has a first
// element. The views point into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    for (size_t from = 0;;) {
        const size_t at = text.find(kSaveSeparator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? text.npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + kSaveSeparator.size();
    }
}

bool AllDigits(std::string_view text) {
    // The cast matters because isdigit is undefined for negative char values. An empty text
    // passes, so the caller checks the length itself.
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

SaveTextReading Broken(std::string problem) {
    SaveTextReading reading;
    reading.problem = std::move(problem);
    return reading;
}

template <class Record>
bool ReadRecord(std::string_view part, Record& record, std::string& problem,
                const std::string& what) {
    std::string error;
    if (engine::FromJson(part, record, &error)) return true;
    problem = what + ": " + error;
    return false;
}

// The leading number of a version component ("7" of "7b"), 0 when there is none.
long ComponentValue(std::string_view component) {
    long value = 0;
    // from_chars leaves value alone when there is no leading number or it does not fit, so both
    // cases give 0.
    std::from_chars(component.data(), component.data() + component.size(), value);
    return value;
}

}  // namespace

std::string WriteSaveText(const SaveGame& game) {
    std::string text(kSaveSeparator);
    text += engine::ToJson(game.misc);
    text += kSaveSeparator;
    for (const ButtonUpgrades& upgrade : game.upgrades) {
        text += engine::ToJson(upgrade);
        text += kSaveSeparator;
    }
    for (const PieceData& piece : game.pieces) {
        // Pieces are written in the newer layout whatever misc.LastVersion says, so that field
        // must be at least kVictorVersion for ReadSaveText to read them back the same way.
        text += engine::ToJson(ToJSONPieceData(piece));
        text += kSaveSeparator;
    }
    return text;
}

bool IsOlderVersion(std::string_view version, std::string_view other) {
    // Needed apart from the loop, which would treat a missing version as 0 and so equal to "0".
    if (version.empty()) return !other.empty();
    while (!version.empty() || !other.empty()) {
        auto take = [](std::string_view& v) {
            const size_t dot = v.find('.');
            const std::string_view head = v.substr(0, dot);
            v = dot == std::string_view::npos ? std::string_view() : v.substr(dot + 1);
            return ComponentValue(head);
        };
        // A version that has run out of components counts as 0 there, so "1.6" and "1.6.0" are
        // equal. For "1.10" against "1.9" the first pair ties and 10 against 9 decides.
        const long a = take(version);
        const long b = take(other);
        if (a != b) return a < b;
    }
    return false;
}

SaveTextReading ReadSaveText(std::string_view text, size_t shopEntries, int64_t now, int64_t limit,
                             const SaveLimits& limits) {
    // A text cut short anywhere, even between records, lacks the closing separator.
    if (!text.ends_with(kSaveSeparator) || text.size() < 2 * kSaveSeparator.size())
        return Broken("the save ends before its closing separator: it was cut short");
    // Without this, Split would end with an empty part that the piece loop takes for a record.
    text.remove_suffix(kSaveSeparator.size());
    if (text.substr(0, 3).find(kSaveSeparator) != std::string_view::npos) text.remove_prefix(3);
    // A record starts with a brace, so ten digits here can only be a stamp. With the default
    // limit, stamp 1700000000 passes at 1700172800 and is too old one second later; a stamp ahead
    // of the clock passes.
    if (text.size() >= kStampLength && AllDigits(text.substr(0, kStampLength))) {
        int64_t stamp = 0;
        std::from_chars(text.data(), text.data() + kStampLength, stamp);
        // The clock is taken through a 32-bit number, as when the stamp was made.
        if (static_cast<int64_t>(static_cast<int32_t>(now)) - stamp > limit) {
            SaveTextReading reading;
            reading.outcome = Outcome::TooOld;
            return reading;
        }
        text.remove_prefix(kStampLength);
    }

    const std::vector<std::string_view> parts = Split(text);
    SaveTextReading reading;
    SaveGame& game = reading.game;
    std::string problem;
    if (!ReadRecord(parts[0], game.misc, problem, "the global record"))
        return Broken(std::move(problem));
    // Keeps the indexes of the upgrade loop in range: 20 shop entries need at least 21 parts.
    if (parts.size() < shopEntries + 1)
        return Broken("the save has " + std::to_string(parts.size() - 1) +
                      " records after the global one, fewer than the " +
                      std::to_string(shopEntries) + " shop entries");
    for (size_t i = 1; i <= shopEntries; ++i) {
        ButtonUpgrades& upgrade = game.upgrades.emplace_back();
        if (!ReadRecord(parts[i], upgrade, problem, "upgrade record " + std::to_string(i)))
            return Broken(std::move(problem));
    }
    const bool oldLayout = IsOlderVersion(game.misc.LastVersion, kVictorVersion);
    for (size_t i = kFirstPiecePart; i < parts.size(); ++i) {
        // Upgrade records from the fifth on are skipped by their "Upgrades" key. The keys
        // "Upgrade1" to "Upgrade3" of a piece do not contain that word.
        if (parts[i].find("Upgrades") != std::string_view::npos) continue;
        const std::string what = "piece record " + std::to_string(i);
        PieceData piece;
        if (oldLayout) {
            if (!ReadRecord(parts[i], piece, problem, what)) return Broken(std::move(problem));
        } else {
            JSONPieceData saved;
            if (!ReadRecord(parts[i], saved, problem, what)) return Broken(std::move(problem));
            piece = ToPieceData(saved);
        }
        game.pieces.push_back(std::move(piece));
    }
    // Runs on the converted records, so it judges the values the game would actually use.
    if (std::string implausible = ImplausibleValues(game, limits); !implausible.empty())
        return Broken(std::move(implausible));
    reading.outcome = Outcome::Read;
    return reading;
}

}  // namespace tumblewick
