/*
 * Converts pieces between the registry's float form and the rounded float64 form that goes into
 * save files, and moves the seven meta colours in and out of the global record. Both colour
 * functions walk the same table of member pointers, so colours that are set come back in the order
 * they were given. A piece that is saved and loaded again keeps only what the saved form holds.
 */
#include "persistence/SaveRecords.h"

namespace tumblewick {

namespace {

engine::Vec3 ToVec3(const Victor3& v) {
    return {static_cast<float>(v.X), static_cast<float>(v.Y), static_cast<float>(v.Z)};
}

// Victor3 has no alpha, so a colour saved half transparent comes back opaque.
engine::Color ToOpaqueColor(const Victor3& v) {
    return {static_cast<float>(v.X), static_cast<float>(v.Y), static_cast<float>(v.Z), 1.0f};
}

// The meta colours in the order both the record and the colour model keep them.
constexpr engine::Color MiscSaveData::*kMetaColors[] = {
    &MiscSaveData::PieceCol1,    &MiscSaveData::PieceCol2,   &MiscSaveData::PieceCol3,
    &MiscSaveData::BGColTop,     &MiscSaveData::BGColBottom, &MiscSaveData::MarbleColBall,
    &MiscSaveData::MarbleColEye,
};

}  // namespace

// A coordinate of 1.234 is kept as 1.23, so a loaded piece can sit slightly off its old place.
Victor3 ToVictor3(float x, float y, float z) {
    return {RoundTo2Even(x), RoundTo2Even(y), RoundTo2Even(z)};
}

Victor3 ToVictor3(engine::Vec3 v) {
    return ToVictor3(v.x, v.y, v.z);
}

Victor3 ToVictor3(engine::Color c) {
    return ToVictor3(c.r, c.g, c.b);
}

// The table needs one entry for each index of the array: PieceCol1 is 0, MarbleColEye is 6.
std::array<engine::Color, 7> SavedMetaColors(const MiscSaveData& misc) {
    std::array<engine::Color, 7> colors;
    for (size_t i = 0; i < colors.size(); ++i) colors[i] = misc.*kMetaColors[i];
    return colors;
}

void SetSavedMetaColors(MiscSaveData& misc, const std::array<engine::Color, 7>& colors) {
    for (size_t i = 0; i < colors.size(); ++i) misc.*kMetaColors[i] = colors[i];
}

JSONPieceData ToJSONPieceData(const PieceData& record) {
    JSONPieceData saved;
    saved.Name = record.Name;
    saved.Position = ToVictor3(record.Position);
    saved.Scale = ToVictor3(record.Scale);
    saved.Upgrade1 = record.Upgrade1;
    saved.Upgrade2 = record.Upgrade2;
    saved.Upgrade3 = record.Upgrade3;
    saved.SpawnRNG = record.SpawnRNG;
    saved.MainColor = ToVictor3(record.MainColor);
    saved.HighlightColor = ToVictor3(record.HighlightColor);
    saved.ShadeColor = ToVictor3(record.ShadeColor);
    return saved;
}

// A Style found in the save is not carried over.
PieceData ToPieceData(const JSONPieceData& saved) {
    PieceData record;
    record.Name = saved.Name;
    record.Position = ToVec3(saved.Position);
    record.Scale = ToVec3(saved.Scale);
    record.Upgrade1 = saved.Upgrade1;
    record.Upgrade2 = saved.Upgrade2;
    record.Upgrade3 = saved.Upgrade3;
    record.SpawnRNG = saved.SpawnRNG;
    record.MainColor = ToOpaqueColor(saved.MainColor);
    record.HighlightColor = ToOpaqueColor(saved.HighlightColor);
    record.ShadeColor = ToOpaqueColor(saved.ShadeColor);
    return record;
}

}  // namespace tumblewick
