/*
 * Reports each change of points or radius through ShapeChanged, and hands both to the builder as
 * one chain when shapes are built.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float edgeRadius) {
    edgeRadius_ = edgeRadius;
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder& builder) const {
    builder.Chain(points_, edgeRadius_);
}

}  // namespace engine
