#pragma once

#include "engine/math/Vec.h"

namespace engine {

/// A 2D affine map with a separate z offset and z scale: p' = M * p + t, z' = zs * z + tz.
/// Composing local transforms (position, rotation about z, scale) down a hierarchy gives one of
/// these; it handles mirroring (negative x scale) and non-uniform scale under rotation exactly.
struct Transform2D {
    float a = 1, b = 0;  // first row of M
    float c = 0, d = 1;  // second row of M
    float tx = 0, ty = 0, tz = 0;
    float zScale = 1;

    /// Translation, then rotation about z by degrees, then scale (applied to the point first).
    static Transform2D FromTRS(Vec3 position, float rotationZDegrees, Vec3 scale);

    /// The map that applies `inner` first and then this one.
    Transform2D operator*(const Transform2D& inner) const;
    /// Maps a point.
    Vec3 Apply(Vec3 p) const {
        return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, zScale * p.z + tz};
    }
    /// Maps a direction (no translation).
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    /// The inverse map; a map with no 2D inverse (zero x or y scale) inverts to the identity, and
    /// a zero z scale maps z to 0.
    Transform2D Inverse() const;

    /// Determinant of the 2x2 part; negative when the map mirrors.
    float Determinant() const { return a * d - b * c; }
    /// Rotation of the x axis, in degrees (ignoring mirroring of x).
    float RotationDegrees() const;
    /// Lengths of the mapped unit axes; x is negated when the map mirrors.
    Vec2 LossyScale() const;
};

}  // namespace engine
