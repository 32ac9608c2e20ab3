/*
 * Judges whether the values in a save's records are plausible and reports the first problem as
 * text, or an empty string when there is none. ImplausibleValues takes the global record, then the
 * upgrades, then the pieces, and finally the total of dispensers. The helpers return a phrase,
 * which it completes with the place of the record concerned. The records are only read, and the
 * game's limits come from the caller.
 */
#include "persistence/SaveChecks.h"

#include <cmath>

#include "persistence/PieceCodes.h"

namespace tumblewick {

namespace {

// Loaded positions were rounded to 2 decimals when saved.
constexpr float kRoundingSlack = 0.01f;
// Pieces keep their template's scale, flipped or not; zero would give a piece no shape at all.
constexpr float kSmallestScale = 0.01f;
constexpr float kLargestScale = 100;

bool Finite(engine::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool InUnitRange(float v) {
    return v >= 0 && v <= 1;
}

// Colours as the colour model keeps them: every component from 0 to 1 (NaN fails too).
bool ValidColor(engine::Color c) {
    return InUnitRange(c.r) && InUnitRange(c.g) && InUnitRange(c.b) && InUnitRange(c.a);
}

bool InRange(int v, int lowest, int highest) {
    return v >= lowest && v <= highest;
}

// The absolute value lets a flipped piece through, whose x scale is negative: -1 passes and 0 does
// not. NaN fails the first comparison.
bool ValidScale(float s) {
    return std::fabs(s) >= kSmallestScale && std::fabs(s) <= kLargestScale;
}

// Every text of a record is written between separators, so one holding it could not be written
// back whole.
bool Writable(const std::string& text) {
    return text.find(kSaveSeparator) == std::string::npos;
}

std::string MiscProblem(const MiscSaveData& m) {
    if (!Writable(m.LastVersion) || !Writable(m.Theme)) return "a text holds the separator";
    if (!std::isfinite(m.TotalPts) || m.TotalPts < 0) return "the points are not a count";
    if (!std::isfinite(m.AveragePts) || m.AveragePts < 0) return "the average is not a rate";
    if (m.Jacks < 0) return "the Jacks are negative";
    if (!Finite(m.CameraPos)) return "the camera position is not finite";
    for (engine::Vec3 pose : m.BonusPoses)
        if (!Finite(pose)) return "a bonus piece position is not finite";
    for (engine::Color c : SavedMetaColors(m))
        if (!ValidColor(c)) return "a colour is outside 0 to 1";
    return {};
}

std::string PieceProblem(const PieceData& p, const SaveLimits& limits) {
    if (!Writable(p.Name) || !Writable(p.Style)) return "has a name holding the separator";
    // Rounding can push a piece at the very edge slightly outwards. With a half width of 10, an x
    // of 10.005 still passes and 10.02 does not.
    if (!Finite(p.Position) || std::fabs(p.Position.x) > limits.fieldHalfWidth + kRoundingSlack ||
        std::fabs(p.Position.y) > limits.fieldHalfHeight + kRoundingSlack)
        return "lies outside the field";
    if (!ValidScale(p.Scale.x) || !ValidScale(p.Scale.y) || !std::isfinite(p.Scale.z))
        return "has a scale no piece has";
    if (!ValidColor(p.MainColor) || !ValidColor(p.HighlightColor) || !ValidColor(p.ShadeColor))
        return "has a colour outside 0 to 1";
    const std::string_view code = TypeCode(p.Name);
    if (code == kDispenserCode) {
        // Upgrade2 is checked first because it then serves as the upper bound for Upgrade1: with a
        // highest level of 3, a current level of 4 is refused.
        if (!InRange(p.Upgrade2, 1, limits.maxRateLevel) || !InRange(p.Upgrade1, 1, p.Upgrade2) ||
            !InRange(p.Upgrade3, 1, limits.maxBallLevel))
            return "is a dispenser with levels it cannot have";
    }
    for (std::string_view wheel : kWheelMotorCodes)
        if (code == wheel && p.Upgrade1 != kMotorOff && p.Upgrade1 != kMotorOn)
            return "is a wheel whose motor is neither on nor off";
    return {};
}

}  // namespace

// A text of exactly 60 characters is shown whole; from 61 on, the first 60 are followed by three
// dots inside the quotes.
std::string QuotedForMessage(std::string_view text) {
    constexpr size_t kShown = 60;
    return '"' + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...\"" : "\"");
}

std::string ImplausibleValues(const SaveGame& game, const SaveLimits& limits) {
    if (std::string problem = MiscProblem(game.misc); !problem.empty())
        return "the global record: " + problem;
    for (size_t i = 0; i < game.upgrades.size(); ++i) {
        const ButtonUpgrades& u = game.upgrades[i];
        // The negated comparison refuses a NaN price as well as a negative one, and the test after
        // it catches infinity.
        if (!Writable(u.Name) || !InRange(u.Upgrades, 0, limits.maxShopLevel) ||
            !(u.UpgradePrice >= 0) || !std::isfinite(u.UpgradePrice))
            return "upgrade record " + std::to_string(i + 1) + " has a level or price out of range";
    }
    int dispensers = 0;
    for (size_t i = 0; i < game.pieces.size(); ++i) {
        if (std::string problem = PieceProblem(game.pieces[i], limits); !problem.empty())
            return "piece " + std::to_string(i + 1) + " (" + QuotedForMessage(game.pieces[i].Name) +
                   ") " + problem;
        if (game.pieces[i].Name.starts_with(kDispenserCode)) ++dispensers;
    }
    // Checked after the loop, since each dispenser can be valid on its own while together they are
    // too many.
    if (dispensers > limits.maxDispensers)
        return "the save has " + std::to_string(dispensers) + " dispensers, more than the " +
               std::to_string(limits.maxDispensers) + " the shop sells";
    return {};
}

}  // namespace tumblewick
