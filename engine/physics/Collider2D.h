#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Transform2D.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

class b2Fixture;

namespace engine {

class PhysicsBody;
class PhysicsWorld;
class Rigidbody2D;
class ShapeBuilder;

/// A 2D collision shape on a scene object. It attaches to the nearest Rigidbody2D on its object
/// or an ancestor; without one, every collider under the same root object becomes part of one
/// static body at the root. The shape follows the object's transform relative to that body,
/// mirroring and scale included. The collider's object's layer decides what it meets.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// A trigger reports overlaps (OnTrigger*) and does not push anything.
    bool isTrigger() const { return isTrigger_; }
    /// Switching the kind ends the current overlaps and contacts (with exit messages).
    void SetIsTrigger(bool isTrigger);
    /// Shift of the shape in the object's local space.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    /// Friction coefficient, at least 0 (0.4 at start); pairs use the geometric mean.
    float friction() const { return friction_; }
    void SetFriction(float friction);
    /// Restitution, at least 0 (0 at start); pairs use the larger one.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    /// Mass per unit area, at least 0 (1 at start); used when the rigidbody's mass is automatic
    /// and to spread a set mass over the shapes.
    float density() const { return density_; }
    void SetDensity(float density);

    /// The rigidbody this collider is attached to; nullptr for a static collider, or while the
    /// collider is not active.
    Rigidbody2D* attachedRigidbody() const;
    /// Whether the world point lies inside the shape (false while inactive; edges never).
    bool OverlapPoint(Vec2 point) const;
    /// A number that orders colliders by the time they were first enabled (0 before that).
    uint32_t colliderId() const { return id_; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider2D() = default;

    /// Adds the collider's shapes to the builder, in its object's local space around the offset
    /// (the builder applies the offset).
    virtual void BuildShapes(ShapeBuilder& builder) const = 0;
    /// The class name, for messages ("EdgeCollider2D").
    virtual const char* KindName() const = 0;
    /// Remakes the shapes after a change of the geometry; call from every geometry setter.
    void ShapeChanged();

private:
    friend class ContactEvents;
    friend class PhysicsBody;
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class ShapeBuilder;

    PhysicsWorld& world() const;
    /// The collider's transform in its body's frame.
    Transform2D RelativeTransform() const;
    void CreateFixtures();
    void DestroyFixtures();
    // Drops the fixtures and makes them again, keeping the current contacts' bookkeeping, so a
    // shape that still overlaps after the change reports nothing.
    void Rebuild();

    PhysicsBody* body_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    Transform2D builtTransform_;
    uint64_t syncedVersion_ = 0;
    uint32_t id_ = 0;
    int pairCount_ = 0;
    bool isTrigger_ = false;
    Vec2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;
};

}  // namespace engine
