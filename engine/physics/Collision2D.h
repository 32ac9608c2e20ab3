#pragma once

#include "engine/math/Vec.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// What a component learns when one of its object's solid colliders starts touching another.
/// Seen from the receiving side: `otherCollider` is the receiver's own collider, `collider` the
/// one it touched.
/// @warning Valid only during the OnCollisionEnter2D call; keep a Ref for anything longer.
struct Collision2D {
    /// The collider that was touched.
    Collider2D* collider = nullptr;
    /// The receiver's own collider.
    Collider2D* otherCollider = nullptr;
    /// The rigidbody the touched collider is attached to, or nullptr for a static collider.
    Rigidbody2D* rigidbody = nullptr;
    /// Velocity of the receiver's contact point minus the other's, as they met (before the
    /// impact changed it): its length is the impact speed.
    Vec2 relativeVelocity;
    /// Unit normal at the contact, pointing from the touched collider towards the receiver.
    Vec2 normal;
    /// World contact points; contactCount of them are set (1 or 2).
    Vec2 points[2];
    int contactCount = 0;

    /// The object of the touched collider.
    GameObject& gameObject() const;
};

}  // namespace engine
