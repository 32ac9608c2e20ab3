#include "engine/math/Transform2D.h"

#include <cmath>

namespace engine {

Transform2D Transform2D::FromTRS(Vec3 position, float rotationZDegrees, Vec3 scale) {
    float rad = rotationZDegrees * kDegToRad;
    float cs = std::cos(rad);
    float sn = std::sin(rad);
    Transform2D t;
    t.a = cs * scale.x;
    t.b = -sn * scale.y;
    t.c = sn * scale.x;
    t.d = cs * scale.y;
    t.tx = position.x;
    t.ty = position.y;
    t.tz = position.z;
    t.zScale = scale.z;
    return t;
}

Transform2D Transform2D::operator*(const Transform2D& in) const {
    Transform2D r;
    r.a = a * in.a + b * in.c;
    r.b = a * in.b + b * in.d;
    r.c = c * in.a + d * in.c;
    r.d = c * in.b + d * in.d;
    r.tx = a * in.tx + b * in.ty + tx;
    r.ty = c * in.tx + d * in.ty + ty;
    r.tz = zScale * in.tz + tz;
    r.zScale = zScale * in.zScale;
    return r;
}

Transform2D Transform2D::Inverse() const {
    float det = Determinant();
    if (det == 0) return {};
    Transform2D r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    r.tx = -(r.a * tx + r.b * ty);
    r.ty = -(r.c * tx + r.d * ty);
    // A zero z scale (pieces chained after a mirrored one get one) flattens z; that is no
    // reason to lose the 2D inverse, so z simply maps to 0.
    r.zScale = zScale == 0 ? 0 : 1 / zScale;
    r.tz = zScale == 0 ? 0 : -tz / zScale;
    return r;
}

float Transform2D::RotationDegrees() const {
    // With a mirrored x axis the first column points backwards; undo that to read the rotation.
    float sign = Determinant() < 0 ? -1.0f : 1.0f;
    return std::atan2(c * sign, a * sign) * kRadToDeg;
}

Vec2 Transform2D::LossyScale() const {
    float sx = std::sqrt(a * a + c * c);
    float sy = std::sqrt(b * b + d * d);
    return {Determinant() < 0 ? -sx : sx, sy};
}

}  // namespace engine
