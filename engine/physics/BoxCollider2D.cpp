/*
 * Describes the box to the shape builder as a four-cornered polygon plus a rounding radius.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float edgeRadius) {
    edgeRadius_ = edgeRadius;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(ShapeBuilder& builder) const {
    Vec2 h = size_ * 0.5f;
    // Counter-clockwise from the bottom left; size (2, 1) gives (-1, -0.5) to (1, 0.5).
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    builder.Polygon(corners, edgeRadius_);
}

}  // namespace engine
