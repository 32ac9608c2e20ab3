#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// A rectangle centred on the offset, optionally with rounded corners.
class BoxCollider2D final : public Collider2D {
public:
    /// Width and height in the object's local units ((1, 1) at start); both must be positive.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    /// Rounds the box: its outline grows by this much all round (0 at start).
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float edgeRadius);

protected:
    void BuildShapes(ShapeBuilder& builder) const override;
    const char* KindName() const override { return "BoxCollider2D"; }

private:
    Vec2 size_{1, 1};
    float edgeRadius_ = 0;
};

}  // namespace engine
