/*
 * Replacing the outline stores the new points before reporting the change, because BuildShapes
 * hands the stored points to the builder.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(ShapeBuilder& builder) const {
    builder.Polygon(points_, 0);
}

}  // namespace engine
