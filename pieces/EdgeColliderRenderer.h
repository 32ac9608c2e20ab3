#pragma once

#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class EdgeCollider2D;
class LineRenderer;
}  // namespace engine

namespace tumblewick {

/// Keeps a solid outline under a drawn line: every secondsEachUpdate it lays a closed edge
/// collider of lineThickness around the line's points, shifted by lineVerticalOffset, so what
/// the player sees is what marbles roll on.
class EdgeColliderRenderer final : public engine::Component {
public:
    /// Vertical shift of the outline's lower edge.
    float lineVerticalOffset = -0.5f;
    /// Height of the outline.
    float lineThickness = 0.1f;
    /// Seconds between rebuilds.
    float secondsEachUpdate = 0.1f;
    /// Keep rebuilding; cleared for good when the object becomes inactive.
    bool neverEndingStory = true;

    /// The closed outline for the line's current points, in the object's local space.
    std::vector<engine::Vec2> OutlinePoints() const;

    void Start() override;
    void OnDisable() override;

private:
    engine::Routine Refresh();

    engine::LineRenderer* lineRenderer_ = nullptr;
    engine::EdgeCollider2D* edgeCollider_ = nullptr;
};

}  // namespace tumblewick
