#pragma once

#include "engine/math/Vec.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// One collider met by a ray.
/// @warning Holds a plain pointer: use it before anything can be destroyed, or keep a Ref.
struct RaycastHit2D {
    /// The collider the ray met.
    Collider2D* collider = nullptr;
    /// Where the ray first entered it, in world space.
    Vec2 point;
    /// The collider's surface normal there.
    Vec2 normal;
    /// Distance from the ray's origin to point.
    float distance = 0;
    /// distance as a fraction of the cast's length.
    float fraction = 0;

    /// The collider's object.
    GameObject& gameObject() const;
    /// The rigidbody the collider is attached to, or nullptr for a static collider.
    Rigidbody2D* rigidbody() const;
};

}  // namespace engine
