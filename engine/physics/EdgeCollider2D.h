#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// An open chain of line segments through its points. Both sides of every segment are solid, so
/// nothing passes a wall from either side; a chain whose last point repeats the first is closed.
class EdgeCollider2D final : public Collider2D {
public:
    /// The chain's points in the object's local space, before the offset ((-0.5, 0) to (0.5, 0)
    /// at start).
    const std::vector<Vec2>& points() const { return points_; }
    /// Replaces the points (at least two); the segments are remade at once.
    void SetPoints(std::vector<Vec2> points);
    /// Thickens every segment by this much on each side (0 at start).
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float edgeRadius);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;
    const char* KindName() const override { return "EdgeCollider2D"; }

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
    float edgeRadius_ = 0;
};

}  // namespace engine
