#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/PieceData.h"
#include "persistence/SaveRecords.h"

namespace tumblewick {

/// The marker before and after every record of a save text.
inline constexpr std::string_view kSaveSeparator = "-=-";
/// The first version whose piece records are written as JSONPieceData.
inline constexpr std::string_view kVictorVersion = "1.6";
/// How old, in seconds, a dated save text may be (48 hours).
inline constexpr int64_t kDatedTextLimit = 172800;

/// What the game can produce, which a loaded save must stay within. The defaults are the game's
/// own; GameScript passes the field of its scene.
struct SaveLimits {
    /// Pieces stay within these distances of the field's centre.
    float fieldHalfWidth = 100;
    float fieldHalfHeight = 60;
    /// Marble dispensers on the field.
    int maxDispensers = 5;
    /// A dispenser's highest rate level.
    int maxRateLevel = 5;
    /// A dispenser's highest marble-limit level (a limit of 4 + level, at most 10).
    int maxBallLevel = 6;
    /// A shop entry's level: each one doubles its price, so a real one stays far below this.
    int maxShopLevel = 10000;
};

/// Everything a save text holds, as records.
struct SaveGame {
    MiscSaveData misc;
    /// One per shop entry, in shop order.
    std::vector<ButtonUpgrades> upgrades;
    /// One per placed piece, in registry order.
    std::vector<PieceData> pieces;
};

/// The save text: the separator, the misc record, then every upgrade record and every piece
/// record (as JSONPieceData), each followed by the separator. Records are compact JSON.
std::string WriteSaveText(const SaveGame& game);

/// Whether version is older than other, compared as dotted numbers ("1.10" is newer than
/// "1.9"); a missing or empty version is older than any other.
bool IsOlderVersion(std::string_view version, std::string_view other);

/// What reading a save text gave.
struct SaveTextReading {
    enum class Outcome {
        /// Every record read: game holds them.
        Read,
        /// A dated text older than the limit.
        TooOld,
        /// Something in the text cannot be used: problem says what.
        Broken,
    };
    Outcome outcome = Outcome::Broken;
    SaveGame game;
    /// Why a Broken text was refused, naming the record at fault.
    std::string problem;
};

/// Reads a whole save text before anything of the game is touched. The text must end with the
/// closing separator (a text cut short is Broken), which is stripped with the leading one; a
/// leading 10-digit time stamp is checked against now (as a 32-bit number) and limit; then the
/// misc record, shopEntries upgrade records (read by position) and the piece records (every
/// record from the sixth on without "Upgrades", in the layout the misc record's LastVersion
/// calls for) must all read, with values the game can produce (ImplausibleValues).
SaveTextReading ReadSaveText(std::string_view text, size_t shopEntries, int64_t now,
                             int64_t limit = kDatedTextLimit, const SaveLimits& limits = {});

}  // namespace tumblewick
