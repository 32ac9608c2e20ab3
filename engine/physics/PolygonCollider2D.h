#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A filled outline: any simple polygon, convex or concave, in either winding. Concave outlines
/// and outlines of more than eight corners are split into convex pieces; an outline that crosses
/// itself or has no area makes no shape and is logged.
class PolygonCollider2D final : public Collider2D {
public:
    /// The outline in the object's local space, before the offset (a unit square at start).
    const std::vector<Vec2>& points() const { return points_; }
    /// Replaces the outline; the shape is remade at once.
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;
    const char* KindName() const override { return "PolygonCollider2D"; }

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
