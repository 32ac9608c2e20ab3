/*
 * Keeps one record for each piece added to the field, found by name, and this list is what saving
 * copies out. Adding and removing pieces also moves two counters, for dispensers and starter
 * slides, and tells the wallet whether the field holds pieces. The PieceChanged overloads
 * overwrite part of a record in place and ignore a name that has none. Lookups stop at the first
 * match, so names have to be unique for changes to reach the right piece.
 */
#include <algorithm>

#include "core/GameScript.h"
#include "economy/Wallet.h"
#include "engine/scene/GameObject.h"
#include "pieces/Catalogue.h"

namespace tumblewick {

namespace {

// The pointer leads into the vector, so use it at once: adding or erasing a record can make it
// invalid.
PieceData* FindRecord(std::vector<PieceData>& records, const std::string& name) {
    auto it = std::find_if(records.begin(), records.end(),
                           [&](const PieceData& record) { return record.Name == name; });
    return it == records.end() ? nullptr : &*it;
}

// Saved colours keep two decimals and no transparency, so a colour reads back as it was saved.
engine::Color Rounded(engine::Color c) {
    // For example, a channel of 0.126 becomes 0.13, and an alpha of 0.5 becomes 1.
    auto round = [](float v) { return static_cast<float>(RoundTo2Even(v)); };
    return {round(c.r), round(c.g), round(c.b), 1.0f};
}

}  // namespace

void GameScript::AddPiece(const std::string& name, engine::Vec3 position, engine::Vec3 scale,
                          int up1, int up2, int up3, bool spawnRNG, engine::Color mainCol,
                          engine::Color highCol, engine::Color shdCol) {
    PieceData record;
    record.Name = name;
    record.Position = position;
    record.Scale = scale;
    record.Upgrade1 = up1;
    record.Upgrade2 = up2;
    record.Upgrade3 = up3;
    record.SpawnRNG = spawnRNG;
    record.MainColor = Rounded(mainCol);
    record.HighlightColor = Rounded(highCol);
    record.ShadeColor = Rounded(shdCol);
    pieceData.push_back(std::move(record));
    SetPiecesOnField(true);
    // The counter is chosen from the type code in the name; pieces of other types are recorded but
    // not counted.
    const std::string_view code = TypeCode(name);
    if (code == kDispenserCode)
        ++numSpawners;
    else if (code == kStarterSlideCode)
        ++numFirstPiece;
}

void GameScript::RemovePiece(const std::string& name) {
    // Searches here instead of through FindRecord because erase needs an iterator.
    auto it = std::find_if(pieceData.begin(), pieceData.end(),
                           [&](const PieceData& record) { return record.Name == name; });
    if (it != pieceData.end()) pieceData.erase(it);
    const std::string_view code = TypeCode(name);
    if (code == kDispenserCode)
        --numSpawners;
    else if (code == kStarterSlideCode)
        --numFirstPiece;
    // The wallet hears of an empty field only once the last record is gone.
    if (pieceData.empty()) SetPiecesOnField(false);
}

void GameScript::PieceChanged(const std::string& name, engine::Vec3 pos, engine::Vec3 scale) {
    if (PieceData* record = FindRecord(pieceData, name)) {
        // Moves store z as 0 whatever depth the piece has at that moment, for instance while it is
        // being dragged.
        record->Position = {pos.x, pos.y, 0};
        record->Scale = scale;
    }
}

void GameScript::PieceChanged(const std::string& name, engine::Color mainCol, engine::Color highCol,
                              engine::Color shdCol) {
    if (PieceData* record = FindRecord(pieceData, name)) {
        record->MainColor = mainCol;
        record->HighlightColor = highCol;
        record->ShadeColor = shdCol;
    }
}

void GameScript::PieceChanged(const std::string& name, int upgrade1, int upgrade2, int upgrade3,
                              bool spawnRNG) {
    if (PieceData* record = FindRecord(pieceData, name)) {
        record->Upgrade1 = upgrade1;
        record->Upgrade2 = upgrade2;
        record->Upgrade3 = upgrade3;
        record->SpawnRNG = spawnRNG;
    }
}

// Returns copies in list order, so a caller can remove pieces while walking the names without
// disturbing its loop.
std::vector<std::string> GameScript::GetPieceNames() const {
    std::vector<std::string> names;
    names.reserve(pieceData.size());
    for (const PieceData& record : pieceData) names.push_back(record.Name);
    return names;
}

void GameScript::SetPiecesOnField(bool onField) {
    if (auto* wallet = gameObject().GetComponent<Wallet>()) wallet->SetPiecesOnField(onField);
}

}  // namespace tumblewick
