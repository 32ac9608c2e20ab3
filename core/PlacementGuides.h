#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace tumblewick {

class GameScript;
class SlideScript;

/// What helps the player place a piece, beside the controller on the main camera's object: the
/// field's edges, drawn while the selected piece is near them, and, while a piece is dragged,
/// its entrance and exit with a ring where one of them meets the other end of another piece.
class PlacementGuides final : public engine::Component {
public:
    /// How close to an edge (in world units) the selected piece brings the edges into view.
    static constexpr float kNearEdge = 8;
    /// Ends closer than this (in world units) are joined.
    static constexpr float kJoinDistance = 0.05f;

    /// The controller (the one beside this component when not set).
    engine::Ref<GameScript> gameScript;

    /// Whether the field's edges are drawn now.
    bool BoundsShown() const;
    /// Whether the dragged piece's entrance and exit are marked now.
    bool EndsShown() const;
    /// How many of the dragged piece's ends are marked as joined now (0 to 2).
    int JoinsShown() const;

    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::GameObject> bounds_;
    engine::Ref<engine::GameObject> entrance_;
    engine::Ref<engine::GameObject> exit_;
    engine::Ref<engine::GameObject> entranceJoin_;
    engine::Ref<engine::GameObject> exitJoin_;

    void ShowEnds(const SlideScript* dragged);
};

}  // namespace tumblewick
