#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
struct Template;
}  // namespace engine

namespace tumblewick {

/// Turns a piece name into a piece on the field, on the object tagged "spawnerTag": a bought
/// type code gets a fresh unique name, a saved name is kept unless it is taken. The new piece is
/// coloured, selected, placed and registered.
class PieceSpawner final : public engine::Component {
public:
    /// Every template of the content folder "Pieces/", loaded when the spawner is created.
    std::vector<const engine::Template*> allPieces;
    /// The pieces found by the last KillAllPieces.
    std::vector<engine::Ref<engine::GameObject>> goDelete;
    /// Running number that keeps piece names unique; it never goes down.
    int64_t pieceNum = 0;

    /// Creates the piece of every template whose name contains the key (pieceName, or a saved
    /// name up to "(Clone)" when loaded) and returns pieceNum after the last one. Nothing is
    /// created when no template matches.
    int64_t SpawnPiece(const std::string& pieceName, bool loaded, engine::Vec3 piecePos,
                       engine::Vec3 pieceScale, int up1, int up2, int up3, bool spawnRNG,
                       engine::Color mainCol, engine::Color highCol, engine::Color shdCol,
                       bool dragged);
    /// Deletes every placed piece (tag "slideTag"), with refunds when refund is set.
    void KillAllPieces(bool refund);

    void Awake() override;
};

}  // namespace tumblewick
