/*
 * Holds a wheel's body on a Box2D wheel joint and rebuilds that joint when its geometry or spring
 * changes. Those setters store their value and go through Remake, which drops the joint and asks
 * the physics world for a new one; Create later builds it from the stored fields. Motor changes go
 * straight to the live joint instead. Between a request and Create, joint_ is null, so code that
 * uses it checks first.
 */
#include "engine/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

// Passes ok through and logs the problem when it is false. Setters call it before storing, so a
// refused value leaves both the field and the current joint as they were.
bool Usable(const WheelJoint2D& joint, bool ok, const char* problem) {
    if (!ok)
        Log::Error("WheelJoint2D on '" + joint.gameObject().name() + "': " + problem +
                   "; unchanged.");
    return ok;
}

}  // namespace

WheelJoint2D::WheelJoint2D() = default;

WheelJoint2D::~WheelJoint2D() {
    Destroy();
}

void WheelJoint2D::OnEnable() {
    engine().physics().RequestJoint(*this);
}

void WheelJoint2D::OnDisable() {
    Destroy();
}

void WheelJoint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    Remake();
}

void WheelJoint2D::SetAnchor(Vec2 anchor) {
    if (!Usable(*this, std::isfinite(anchor.x) && std::isfinite(anchor.y),
                "the anchor must be finite"))
        return;
    anchor_ = anchor;
    Remake();
}

void WheelJoint2D::SetConnectedAnchor(Vec2 anchor) {
    if (!Usable(*this, std::isfinite(anchor.x) && std::isfinite(anchor.y),
                "the connected anchor must be finite"))
        return;
    connectedAnchor_ = anchor;
    // Left on, automatic configuration would make Create overwrite this anchor.
    autoConfigure_ = false;
    Remake();
}

void WheelJoint2D::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
    autoConfigure_ = autoConfigure;
    Remake();
}

void WheelJoint2D::SetSuspensionAngle(float degrees) {
    if (!Usable(*this, std::isfinite(degrees), "the suspension angle must be finite")) return;
    suspensionAngle_ = degrees;
    Remake();
}

void WheelJoint2D::SetFrequency(float hertz) {
    if (!Usable(*this, hertz >= 0 && std::isfinite(hertz), "the frequency must be at least 0"))
        return;
    frequency_ = hertz;
    Remake();
}

void WheelJoint2D::SetDampingRatio(float ratio) {
    if (!Usable(*this, ratio >= 0 && std::isfinite(ratio), "the damping ratio must be at least 0"))
        return;
    dampingRatio_ = ratio;
    Remake();
}

void WheelJoint2D::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    Remake();
}

void WheelJoint2D::SetUseMotor(bool useMotor) {
    useMotor_ = useMotor;
    // Without a joint the stored flag is enough, since Create copies it into the definition.
    if (joint_) joint_->EnableMotor(useMotor);
}

void WheelJoint2D::SetMotor(JointMotor2D motor) {
    if (!Usable(*this,
                std::isfinite(motor.motorSpeed) && motor.maxMotorTorque >= 0 &&
                    std::isfinite(motor.maxMotorTorque),
                "the motor needs a finite speed and a torque of at least 0"))
        return;
    motor_ = motor;
    if (!joint_) return;
    joint_->SetMotorSpeed(motor.motorSpeed * kDegToRad);
    joint_->SetMaxMotorTorque(motor.maxMotorTorque);
}

float WheelJoint2D::jointSpeed() const {
    return joint_ ? joint_->GetJointAngularSpeed() * kRadToDeg : 0;
}

float WheelJoint2D::jointTranslation() const {
    return joint_ ? joint_->GetJointTranslation() : 0;
}

// Destroys first because Create overwrites joint_ without releasing an older joint. While the
// component is inactive nothing is requested; OnEnable does that later.
void WheelJoint2D::Remake() {
    Destroy();
    if (isActiveAndEnabled()) engine().physics().RequestJoint(*this);
}

void WheelJoint2D::Destroy() {
    if (!joint_) return;
    engine().physics().world().DestroyJoint(joint_);
    // The world frees the joint, so the pointer is cleared; OnDisable followed by the destructor
    // then destroys it only once.
    joint_ = nullptr;
}

void WheelJoint2D::Create() {
    auto* own = gameObject().GetComponent<Rigidbody2D>();
    if (!own || own->dying_) {
        Log::Error("WheelJoint2D on '" + gameObject().name() +
                   "' needs a Rigidbody2D on the same object; no joint made.");
        return;
    }
    Rigidbody2D* other = connectedBody_.Get();
    if (other == own) {
        Log::Error("WheelJoint2D on '" + gameObject().name() +
                   "' is connected to its own body; no joint made.");
        return;
    }
    PhysicsWorld& world = engine().physics();
    b2Body& wheel = own->Body().body();
    b2Body& base = other ? other->Body().body() : world.ground();
    // Frames from the objects, which the bodies are about to follow if game code moved them.
    Transform2D wheelFrame = BodyFrameOf(gameObject());
    Transform2D baseFrame = other ? BodyFrameOf(other->gameObject()) : Transform2D{};
    Vec2 axle = gameObject().TransformPoint({anchor_.x, anchor_.y, 0}).xy();
    // Both ends of the joint start at the same world point here. The result is stored, so it
    // remains the anchor if automatic configuration is turned off later.
    if (autoConfigure_)
        connectedAnchor_ =
            other ? other->gameObject().InverseTransformPoint({axle.x, axle.y, 0}).xy() : axle;
    Vec2 connected =
        other ? other->gameObject().TransformPoint({connectedAnchor_.x, connectedAnchor_.y, 0}).xy()
              : connectedAnchor_;
    // The angle is a world direction, but Box2D wants the axis in the base's frame: 90 degrees
    // gives (0, 1), which becomes (1, 0) for a base that is itself turned by 90 degrees.
    float angle = suspensionAngle_ * kDegToRad;
    Vec2 axis = baseFrame.Inverse().ApplyVector({std::cos(angle), std::sin(angle)});

    b2WheelJointDef def;
    def.bodyA = &base;
    def.bodyB = &wheel;
    def.localAnchorA = ToB2(baseFrame.Inverse().Apply({connected.x, connected.y, 0}).xy());
    def.localAnchorB = ToB2(wheelFrame.Inverse().Apply({axle.x, axle.y, 0}).xy());
    def.localAxisA = ToB2(axis.Normalized());
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDegToRad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    def.collideConnected = enableCollision_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    if (frequency_ > 0) {
        // Stiffness and damping depend on the masses of the two bodies: 2 Hz and a ratio of 0.7,
        // with a wheel of mass 1 on a base of mass 0, give about 158 and 17.6.
        b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, def.bodyA,
                          def.bodyB);
    } else {
        // No spring: the axle is held rigidly at its place.
        def.enableLimit = true;
        // Equal limits leave no travel; with the stiffness at zero the axle would otherwise slide
        // freely along the axis.
        def.lowerTranslation = 0;
        def.upperTranslation = 0;
    }
    joint_ = static_cast<b2WheelJoint*>(world.world().CreateJoint(&def));
}

}  // namespace engine
