#pragma once

#include "engine/math/Vec.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

class b2WheelJoint;

namespace engine {

/// A wheel joint's motor: a target spin and the torque it may use to reach it.
struct JointMotor2D {
    /// Target spin of the wheel relative to the connected body, degrees per second,
    /// counter-clockwise positive.
    float motorSpeed = 0;
    /// Most torque the motor applies (newton-metres).
    float maxMotorTorque = 10000;
};

/// Holds its object's Rigidbody2D (the wheel) on a sprung line through an anchor of the
/// connected body (or of the world), free to turn, optionally driven by a motor. Needs a
/// Rigidbody2D on its own object. The joint is made at the start of the next physics step after
/// it is enabled or changed. Moving the wheel from game code moves the anchor with it when the
/// connected anchor is configured automatically. A frequency of 0 holds the axle rigidly.
class WheelJoint2D final : public Component {
public:
    WheelJoint2D();
    ~WheelJoint2D() override;

    /// The body the wheel hangs on; nullptr holds it on the world.
    Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    /// The wheel's axle in its object's local space ((0, 0) at start).
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 anchor);
    /// The axle's place in the connected body's local space (in the world without one).
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    /// Sets it and turns automatic configuration off.
    void SetConnectedAnchor(Vec2 anchor);
    /// Whether the connected anchor is taken from where the axle is when the joint is made
    /// (on at start).
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);
    /// Direction of the suspension line in world degrees as the joint is made (90 at start:
    /// vertical); it then turns with the connected body.
    float suspensionAngle() const { return suspensionAngle_; }
    void SetSuspensionAngle(float degrees);
    /// Spring frequency of the suspension in hertz (2 at start).
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    /// Damping ratio of the suspension, 0 to 1 (0.7 at start).
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);
    /// Whether the wheel and the connected body collide with each other (off at start).
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    /// Whether the motor drives the wheel (off at start).
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool useMotor);
    JointMotor2D motor() const { return motor_; }
    /// Sets speed and torque; does not switch the motor on or off.
    void SetMotor(JointMotor2D motor);

    /// The wheel's spin relative to the connected body, degrees per second (0 without a joint).
    float jointSpeed() const;
    /// How far the wheel sits along the suspension line from its rest place.
    float jointTranslation() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class JointWatcher;
    friend class PhysicsWorld;

    void Create();
    void Destroy();
    // Remakes the joint after a change of its geometry.
    void Remake();
    void ApplyMotor();
    void ApplySpring();

    b2WheelJoint* joint_ = nullptr;
    Ref<Rigidbody2D> connectedBody_;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConfigure_ = true;
    float suspensionAngle_ = 90;
    float frequency_ = 2;
    float dampingRatio_ = 0.7f;
    bool enableCollision_ = false;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

}  // namespace engine
