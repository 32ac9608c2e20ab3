#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/resources/JsonRecord.h"
#include "persistence/PieceData.h"

namespace tumblewick {

/// A vector or colour as saved from version 1.6 on: three float64 values kept to 2 decimals.
struct Victor3 {
    double X = 0;
    double Y = 0;
    double Z = 0;
};
TW_RECORD(Victor3, X, Y, Z)

/// Each value widened to float64 and rounded to 2 decimals, halves to even.
Victor3 ToVictor3(float x, float y, float z);
/// The x, y and z of a vector through ToVictor3.
Victor3 ToVictor3(engine::Vec3 v);
/// The red, green and blue of a colour through ToVictor3; alpha is not kept.
Victor3 ToVictor3(engine::Color c);

/// The global record at the head of every save text.
struct MiscSaveData {
    int64_t EpocTime = 0;
    double AveragePts = 0;
    double TotalPts = 0;
    int64_t LastBonusEpoch = 0;
    std::vector<engine::Vec3> BonusPoses;
    bool MusicOn = false;
    bool SFXOn = false;
    bool SandboxOn = false;
    bool BallStuckOn = false;
    bool SupporterModeOn = false;
    /// On means the bonus pieces are switched off.
    bool BonusPiecesOn = false;
    engine::Vec3 CameraPos;
    int64_t LastAdBoostTime = 0;
    int64_t FirstEpocTime = 0;
    std::string LastVersion;
    /// Empty when the save predates themes.
    std::string Theme;
    int32_t Jacks = 0;
    bool PointPopups = false;
    bool ReviewAsked = false;
    // A save without colours leaves them transparent, which the colour model ignores.
    engine::Color PieceCol1 = engine::colors::kTransparent;
    engine::Color PieceCol2 = engine::colors::kTransparent;
    engine::Color PieceCol3 = engine::colors::kTransparent;
    engine::Color BGColTop = engine::colors::kTransparent;
    engine::Color BGColBottom = engine::colors::kTransparent;
    engine::Color MarbleColBall = engine::colors::kTransparent;
    engine::Color MarbleColEye = engine::colors::kTransparent;
};
TW_RECORD(MiscSaveData, EpocTime, AveragePts, TotalPts, LastBonusEpoch, BonusPoses, MusicOn, SFXOn,
          SandboxOn, BallStuckOn, SupporterModeOn, BonusPiecesOn, CameraPos, LastAdBoostTime,
          FirstEpocTime, LastVersion, Theme, Jacks, PointPopups, ReviewAsked, PieceCol1, PieceCol2,
          PieceCol3, BGColTop, BGColBottom, MarbleColBall, MarbleColEye)

/// The seven meta colours of a misc record in field order.
std::array<engine::Color, 7> SavedMetaColors(const MiscSaveData& misc);
/// Sets the seven meta colours of a misc record, in field order.
void SetSavedMetaColors(MiscSaveData& misc, const std::array<engine::Color, 7>& colors);

/// One shop entry's upgrade level and price.
struct ButtonUpgrades {
    /// The entry's type code (its object name up to the first "_").
    std::string Name;
    int32_t Upgrades = 0;
    double UpgradePrice = 0;
};
TW_RECORD(ButtonUpgrades, Name, Upgrades, UpgradePrice)

/// One placed piece as saved from version 1.6 on.
struct JSONPieceData {
    std::string Name;
    Victor3 Position;
    Victor3 Scale;
    int32_t Upgrade1 = 0;
    int32_t Upgrade2 = 0;
    int32_t Upgrade3 = 0;
    bool SpawnRNG = false;
    std::string Style;
    Victor3 MainColor;
    Victor3 HighlightColor;
    Victor3 ShadeColor;
};
TW_RECORD(JSONPieceData, Name, Position, Scale, Upgrade1, Upgrade2, Upgrade3, SpawnRNG, Style,
          MainColor, HighlightColor, ShadeColor)

/// The saved form of a registry record: every vector and colour through ToVictor3, Style empty.
JSONPieceData ToJSONPieceData(const PieceData& record);
/// The registry record of a saved piece: values narrowed to float, colour alpha 1, Style empty.
PieceData ToPieceData(const JSONPieceData& saved);

}  // namespace tumblewick
