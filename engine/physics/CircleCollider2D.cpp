/*
 * Hands the shape builder one circle at the local origin; a new radius triggers ShapeChanged.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(ShapeBuilder& builder) const {
    builder.Circle({0, 0}, radius_);
}

}  // namespace engine
