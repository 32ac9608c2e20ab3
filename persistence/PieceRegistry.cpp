/*
 * Keeps the placed pieces' records and two counts up to date as pieces are added, changed and
 * removed. Records are found by a linear search on the name. The counts follow the classifier and
 * not the records, so it has to be set before the first piece is added; otherwise a later removal
 * would lower a count that was never raised. The field listener is called after the records have
 * changed.
 */
#include "persistence/PieceRegistry.h"

#include <algorithm>

namespace tumblewick {

namespace {

// A component of 0.567 becomes 0.57, and the incoming alpha is dropped.
engine::Color RoundedForSave(engine::Color c) {
    auto round = [](float v) { return static_cast<float>(RoundTo2Even(v)); };
    return {round(c.r), round(c.g), round(c.b), 1.0f};
}

}  // namespace

// The pointer leads straight into the vector, so it must not be kept across AddPiece or
// RemovePiece, which can move the records.
PieceData* PieceRegistry::Find(const std::string& name) {
    auto it = std::find_if(pieceData.begin(), pieceData.end(),
                           [&](const PieceData& record) { return record.Name == name; });
    return it == pieceData.end() ? nullptr : &*it;
}

// Without a classifier a name falls to Other, and the null result tells the callers to leave the
// counts alone.
int* PieceRegistry::CountOf(std::string_view name) {
    switch (classify_ ? classify_(name) : Counted::Other) {
        case Counted::Dispenser:
            return &numSpawners;
        case Counted::StarterSlide:
            return &numFirstPiece;
        case Counted::Other:
            break;
    }
    return nullptr;
}

void PieceRegistry::AddPiece(const std::string& name, engine::Vec3 position, engine::Vec3 scale,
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
    record.MainColor = RoundedForSave(mainCol);
    record.HighlightColor = RoundedForSave(highCol);
    record.ShadeColor = RoundedForSave(shdCol);
    // A name already present is not looked for here. Find returns the older of two equal names, so
    // callers have to pass unique ones.
    pieceData.push_back(std::move(record));
    if (onField_) onField_(true);
    if (int* count = CountOf(name)) ++*count;
}

void PieceRegistry::RemovePiece(const std::string& name) {
    auto it = std::find_if(pieceData.begin(), pieceData.end(),
                           [&](const PieceData& record) { return record.Name == name; });
    if (it != pieceData.end()) pieceData.erase(it);
    if (int* count = CountOf(name)) --*count;
    // Removing an unknown name from an empty registry also reports false.
    if (pieceData.empty() && onField_) onField_(false);
}

void PieceRegistry::PieceChanged(const std::string& name, engine::Vec3 pos, engine::Vec3 scale) {
    if (PieceData* record = Find(name)) {
        record->Position = {pos.x, pos.y, 0};
        record->Scale = scale;
    }
}

void PieceRegistry::PieceChanged(const std::string& name, engine::Color mainCol,
                                 engine::Color highCol, engine::Color shdCol) {
    if (PieceData* record = Find(name)) {
        record->MainColor = mainCol;
        record->HighlightColor = highCol;
        record->ShadeColor = shdCol;
    }
}

void PieceRegistry::PieceChanged(const std::string& name, int upgrade1, int upgrade2, int upgrade3,
                                 bool spawnRNG) {
    if (PieceData* record = Find(name)) {
        record->Upgrade1 = upgrade1;
        record->Upgrade2 = upgrade2;
        record->Upgrade3 = upgrade3;
        record->SpawnRNG = spawnRNG;
    }
}

std::vector<std::string> PieceRegistry::GetPieceNames() const {
    std::vector<std::string> names;
    names.reserve(pieceData.size());
    for (const PieceData& record : pieceData) names.push_back(record.Name);
    return names;
}

}  // namespace tumblewick
