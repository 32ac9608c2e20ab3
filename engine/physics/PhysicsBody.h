#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Transform2D.h"

namespace engine {

class Collider2D;
class GameObject;
class PhysicsWorld;
class Rigidbody2D;

/// The frame a body takes from its object: the object's world position and rotation; scale and
/// mirroring go into the shapes instead.
Transform2D BodyFrameOf(const GameObject& object);

/// One Box2D body and the colliders attached to it: a Rigidbody2D's own body, or the shared
/// static body of the colliders under one root object. Internal to the physics layer.
class PhysicsBody {
public:
    /// Makes the body at object's pose; rigidbody is nullptr for a root's static body. It starts
    /// disabled when made for a rigidbody (the rigidbody enables it).
    PhysicsBody(PhysicsWorld& world, GameObject& object, Rigidbody2D* rigidbody);
    /// Detaches what is still attached (without messages) and destroys the body.
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    b2Body& body() const { return *body_; }
    GameObject& object() const { return object_; }
    Rigidbody2D* rigidbody() const { return rigidbody_; }
    PhysicsWorld& world() const { return world_; }
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

    /// Moves the body to its object's pose and wakes what rests on it. A static body already at
    /// that pose is left alone: nothing on it moved.
    void MoveToObject();
    /// Moves the object to the body's pose (for bodies the simulation moves).
    void MoveObjectToBody();
    /// Recomputes mass and inertia after the shapes or the rigidbody's mass settings changed.
    void UpdateMass();
    /// Wakes, before the next step, every body with a shape near one of fixtures (one
    /// collider's, on this body): a sleeping body does not notice a shape that appears on it
    /// (Box2D only wakes the bodies of contacts that end).
    void WakeAround(std::span<b2Fixture* const> fixtures) const;

    /// The object's world version at the last sync between object and body.
    uint64_t syncedVersion = 0;
    /// Place in the world's body list.
    size_t listIndex = 0;
    /// Awake as the step began: a body that falls asleep during a step still moved in it.
    bool awakeBeforeStep = false;
    /// The body's pose as the step began, where its path through the step starts.
    b2Transform stepStart{b2Vec2_zero, b2Rot(0)};

private:
    PhysicsWorld& world_;
    GameObject& object_;
    Rigidbody2D* rigidbody_;
    b2Body* body_;
    std::vector<Collider2D*> colliders_;
};

}  // namespace engine
