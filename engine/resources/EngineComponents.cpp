#include "engine/resources/EngineComponents.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

namespace {

template <class T>
void AddColliderFields(ComponentTypeBuilder<T>& builder) {
    builder.Property("isTrigger", &T::isTrigger, &T::SetIsTrigger)
        .Property("offset", &T::offset, &T::SetOffset)
        .Property("friction", &T::friction, &T::SetFriction)
        .Property("bounciness", &T::bounciness, &T::SetBounciness)
        .Property("density", &T::density, &T::SetDensity);
}

void RegisterPhysics(ComponentRegistry& r) {
    r.RegisterEnum<RigidbodyType2D>({{"Dynamic", RigidbodyType2D::Dynamic},
                                     {"Kinematic", RigidbodyType2D::Kinematic},
                                     {"Static", RigidbodyType2D::Static}});
    r.Register<Rigidbody2D>("Rigidbody2D")
        .Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
        .Property("useAutoMass", &Rigidbody2D::useAutoMass, &Rigidbody2D::SetUseAutoMass)
        .Property("mass", &Rigidbody2D::mass, &Rigidbody2D::SetMass)
        .Property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale)
        .Property("linearDamping", &Rigidbody2D::linearDamping, &Rigidbody2D::SetLinearDamping)
        .Property("angularDamping", &Rigidbody2D::angularDamping, &Rigidbody2D::SetAngularDamping)
        .Property("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::SetFreezeRotation)
        .Property("bullet", &Rigidbody2D::bullet, &Rigidbody2D::SetBullet)
        .Property("simulated", &Rigidbody2D::simulated, &Rigidbody2D::SetSimulated);

    AddColliderFields(
        r.Register<CircleCollider2D>("CircleCollider2D")
            .Property("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius));
    AddColliderFields(
        r.Register<BoxCollider2D>("BoxCollider2D")
            .Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize)
            .Property("edgeRadius", &BoxCollider2D::edgeRadius, &BoxCollider2D::SetEdgeRadius));
    AddColliderFields(
        r.Register<PolygonCollider2D>("PolygonCollider2D")
            .Property("points", &PolygonCollider2D::points, &PolygonCollider2D::SetPoints));
    AddColliderFields(
        r.Register<EdgeCollider2D>("EdgeCollider2D")
            .Property("points", &EdgeCollider2D::points, &EdgeCollider2D::SetPoints)
            .Property("edgeRadius", &EdgeCollider2D::edgeRadius, &EdgeCollider2D::SetEdgeRadius));

    r.Register<WheelJoint2D>("WheelJoint2D")
        .Property(
            "connectedBody",
            [](const WheelJoint2D& j) { return Ref<Rigidbody2D>(j.connectedBody()); },
            [](WheelJoint2D& j, Ref<Rigidbody2D> body) { j.SetConnectedBody(body.Get()); })
        .Property("anchor", &WheelJoint2D::anchor, &WheelJoint2D::SetAnchor)
        .Property("autoConfigureConnectedAnchor", &WheelJoint2D::autoConfigureConnectedAnchor,
                  &WheelJoint2D::SetAutoConfigureConnectedAnchor)
        .Property("connectedAnchor", &WheelJoint2D::connectedAnchor,
                  &WheelJoint2D::SetConnectedAnchor)
        .Property("suspensionAngle", &WheelJoint2D::suspensionAngle,
                  &WheelJoint2D::SetSuspensionAngle)
        .Property("frequency", &WheelJoint2D::frequency, &WheelJoint2D::SetFrequency)
        .Property("dampingRatio", &WheelJoint2D::dampingRatio, &WheelJoint2D::SetDampingRatio)
        .Property("enableCollision", &WheelJoint2D::enableCollision,
                  &WheelJoint2D::SetEnableCollision)
        .Property("useMotor", &WheelJoint2D::useMotor, &WheelJoint2D::SetUseMotor)
        .Property(
            "motorSpeed", [](const WheelJoint2D& j) { return j.motor().motorSpeed; },
            [](WheelJoint2D& j, float speed) {
                JointMotor2D m = j.motor();
                m.motorSpeed = speed;
                j.SetMotor(m);
            })
        .Property(
            "maxMotorTorque", [](const WheelJoint2D& j) { return j.motor().maxMotorTorque; },
            [](WheelJoint2D& j, float torque) {
                JointMotor2D m = j.motor();
                m.maxMotorTorque = torque;
                j.SetMotor(m);
            });
}

}  // namespace

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterPhysics(registry);
}

}  // namespace engine
