#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// A circle around the offset. Under non-uniform scale the radius follows the larger axis.
class CircleCollider2D final : public Collider2D {
public:
    /// Radius in the object's local units (0.5 at start); must be positive.
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;
    const char* KindName() const override { return "CircleCollider2D"; }

private:
    float radius_ = 0.5f;
};

}  // namespace engine
