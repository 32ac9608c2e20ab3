#pragma once

#include <memory>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsBody;

/// How a rigidbody moves.
enum class RigidbodyType2D {
    Dynamic,    ///< moved by forces, gravity and contacts
    Kinematic,  ///< moved only by its velocity; pushes dynamic bodies, meets nothing static
    Static,     ///< never moves by itself
};

/// How AddForce and AddTorque apply their amount.
enum class ForceMode2D {
    Force,    ///< spread over the coming step (newtons, newton-metres)
    Impulse,  ///< at once (changes the velocity by amount / mass)
};

/// Puts its object under physics: the object's colliders (and those of descendants without a
/// rigidbody of their own) form one body whose pose the simulation writes back into the object
/// every step. Moving the object from game code teleports the body. Angles and angular speeds
/// are in degrees, counter-clockwise positive, like the object's rotation.
class Rigidbody2D final : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const;
    void SetBodyType(RigidbodyType2D type);
    /// The body's mass (1 at start); 0 for kinematic and static bodies.
    float mass() const;
    /// Sets the mass, spread over the shapes by their density; turns automatic mass off.
    void SetMass(float mass);
    /// Whether the mass is the shapes' area times their density (off at start).
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool useAutoMass);
    /// Multiplies gravity for this body (1 at start).
    float gravityScale() const;
    void SetGravityScale(float scale);
    /// Slows the linear velocity over time (0 at start).
    float linearDamping() const;
    void SetLinearDamping(float damping);
    /// Slows the spin over time (0.05 at start).
    float angularDamping() const;
    void SetAngularDamping(float damping);

    /// World velocity of the body's origin, units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Spin in degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Pushes the body's centre of mass.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Turns the body.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Velocity of the body's material at a world point.
    Vec2 GetPointVelocity(Vec2 worldPoint) const;

    /// The body's world position, current even between steps of its object.
    Vec2 position() const;
    /// The body's world rotation in degrees.
    float rotation() const;

    /// Whether the body takes part in the simulation (on at start). Switching it off freezes
    /// the body, ends its contacts and reports its triggers' exits at once.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    /// Keeps the body from turning.
    bool freezeRotation() const;
    void SetFreezeRotation(bool freeze);
    /// Sweeps the body continuously against other moving bodies too (off at start). Moving
    /// bodies never pass through static ones anyway; this costs much more in piles.
    bool bullet() const;
    void SetBullet(bool bullet);
    /// Whether the body rests, asleep, until something touches it.
    bool IsSleeping() const;
    /// Puts the body to sleep now.
    void Sleep();
    /// Wakes the body.
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class PhysicsBody;
    friend class PhysicsWorld;
    friend class WheelJoint2D;

    /// The body, made on first use.
    PhysicsBody& Body() const;
    void UpdateEnabled();
    void AdoptColliders();
    void ReleaseTriggers();

    mutable std::unique_ptr<PhysicsBody> body_;
    float mass_ = 1;
    bool useAutoMass_ = false;
    bool simulated_ = true;
    bool running_ = false;  // between OnEnable and OnDisable
    bool dying_ = false;
};

}  // namespace engine
