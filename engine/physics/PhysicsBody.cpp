#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Wakes every body whose shapes overlap the boxes it is shown.
class Waker final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        fixture->GetBody()->SetAwake(true);
        return true;
    }
};

}  // namespace

Transform2D BodyFrameOf(const GameObject& object) {
    const Transform2D& world = object.localToWorld();
    return Transform2D::FromTRS({world.tx, world.ty, 0}, world.RotationDegrees(), {1, 1, 1});
}

PhysicsBody::PhysicsBody(PhysicsWorld& world, GameObject& object, Rigidbody2D* rigidbody)
    : world_(world), object_(object), rigidbody_(rigidbody) {
    const Transform2D& pose = object.localToWorld();
    b2BodyDef def;
    def.type = rigidbody ? b2_dynamicBody : b2_staticBody;
    def.position = {pose.tx, pose.ty};
    def.angle = pose.RotationDegrees() * kDegToRad;
    def.angularDamping = rigidbody ? 0.05f : 0;
    def.enabled = rigidbody == nullptr;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world.world().CreateBody(&def);
    syncedVersion = object.worldVersion();
    world.AddBody(*this);
    UpdateMass();
}

PhysicsBody::~PhysicsBody() {
    for (Collider2D* c : colliders_) {
        world_.events().Forget(*c);
        c->DestroyFixtures();
        c->body_ = nullptr;
    }
    world_.RemoveBody(*this);
    world_.world().DestroyBody(body_);
}

void PhysicsBody::Add(Collider2D& collider) {
    colliders_.push_back(&collider);
    collider.body_ = this;
}

void PhysicsBody::Remove(Collider2D& collider) {
    std::erase(colliders_, &collider);
    collider.body_ = nullptr;
}

void PhysicsBody::MoveToObject() {
    const Transform2D& pose = object_.localToWorld();
    float angle = pose.RotationDegrees() * kDegToRad;
    if (!std::isfinite(pose.tx) || !std::isfinite(pose.ty) || !std::isfinite(angle)) {
        Log::Error("Physics: object '" + object_.name() +
                   "' has a position or rotation that is not a number; its body stays put.");
        return;
    }
    body_->SetTransform({pose.tx, pose.ty}, angle);
    if (body_->GetType() != b2_staticBody) {
        body_->SetAwake(true);
        return;
    }
    for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next)
        edge->other->SetAwake(true);
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) WakeAround(*f);
}

void PhysicsBody::WakeAround(const b2Fixture& fixture) const {
    if (!body_->IsEnabled()) return;  // no proxies, and nothing can rest on it
    Waker waker;
    for (int32 child = 0; child < fixture.GetShape()->GetChildCount(); ++child)
        world_.world().QueryAABB(&waker, fixture.GetAABB(child));
}

void PhysicsBody::MoveObjectToBody() {
    b2Vec2 p = body_->GetPosition();
    float degrees = body_->GetAngle() * kRadToDeg;
    Vec3 local = object_.localPosition();
    Vec3 euler = object_.localEulerAngles();
    if (GameObject* parent = object_.parent()) {
        const Transform2D& frame = parent->localToWorld();
        Vec3 inParent = frame.Inverse().Apply({p.x, p.y, 0});
        // Under a mirrored parent a turn of the child turns the world the other way.
        float sign = frame.Determinant() < 0 ? -1.0f : 1.0f;
        object_.SetLocalPosition({inParent.x, inParent.y, local.z});
        object_.SetLocalEulerAngles({euler.x, euler.y, sign * (degrees - frame.RotationDegrees())});
    } else {
        object_.SetLocalPosition({p.x, p.y, local.z});
        object_.SetLocalEulerAngles({euler.x, euler.y, degrees});
    }
    syncedVersion = object_.worldVersion();
}

void PhysicsBody::UpdateMass() {
    if (!rigidbody_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    if (rigidbody_->useAutoMass()) return;
    // A set mass keeps the shapes' distribution: mass and inertia scale together.
    b2MassData data;
    body_->GetMassData(&data);
    float mass = rigidbody_->mass_;
    if (data.mass > 0) {
        data.I *= mass / data.mass;
    } else {
        data.center.SetZero();
        data.I = 0;
    }
    data.mass = mass;
    body_->SetMassData(&data);
}

}  // namespace engine
