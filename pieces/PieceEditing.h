#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/scene/EngineService.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace tumblewick {

class SlideScript;

/// What placed pieces, the piece spawner and the shop need from the game above them: the
/// selection, the registry of placed pieces (written for the save), and the shop's state. The
/// game core answers for the controller of the running scene.
class PieceEditing : public engine::EngineService {
public:
    // --- Selection -----------------------------------------------------------------------------

    /// Selects a placed piece and shows its sub-panel.
    virtual void SelectSlide(SlideScript& selection) = 0;
    /// The selected piece, or nullptr.
    virtual SlideScript* GetSelectedSlide() const = 0;
    /// Places a newly bought piece: on the grid, or chained after the last selected piece.
    virtual void BetterSpawn() = 0;

    // --- The registry of placed pieces ----------------------------------------------------------

    /// Records a new or recreated piece.
    virtual void AddPiece(const std::string& name, engine::Vec3 position, engine::Vec3 scale,
                          int up1, int up2, int up3, bool spawnRNG, engine::Color mainCol,
                          engine::Color highCol, engine::Color shdCol) = 0;
    /// Drops the record of a deleted piece.
    virtual void RemovePiece(const std::string& name) = 0;
    /// A piece moved or flipped. Unknown names do nothing.
    virtual void PieceChanged(const std::string& name, engine::Vec3 pos, engine::Vec3 scale) = 0;
    /// A piece's settings changed (dispenser levels, wheel motor). Unknown names do nothing.
    virtual void PieceChanged(const std::string& name, int upgrade1, int upgrade2, int upgrade3,
                              bool spawnRNG) = 0;
    /// The names of all records, in registry order.
    virtual std::vector<std::string> GetPieceNames() const = 0;
    /// Number of records, as the scoring and placement arithmetic wants it.
    virtual double GetAllPiecesNum() const = 0;

    // --- The shop ------------------------------------------------------------------------------

    /// Called once by the shop builder when every shop button exists.
    virtual void UIBuilt() = 0;
    /// The shop button of the type with exactly this code, or nullptr.
    virtual engine::GameObject* GetButton(const std::string& reqName) const = 0;
    /// Placed marble dispensers and starter slides.
    virtual int NumOfSpawners() const = 0;
    virtual int NumOfFirstPiece() const = 0;
    /// Whether another marble dispenser may be bought.
    virtual bool CanSpawn() const = 0;
    /// The colours a new piece gets: the palette's main colour (which also sets the shade),
    /// the shade, and the highlight every painted piece gets.
    virtual engine::Color GetMainColor() = 0;
    virtual engine::Color GetShadeColor() const = 0;
    virtual engine::Color PieceHighlight() const = 0;
};

/// The piece editing of engine's game, or nullptr when no game controller runs.
PieceEditing* FindPieceEditing(engine::Engine& engine);

}  // namespace tumblewick
