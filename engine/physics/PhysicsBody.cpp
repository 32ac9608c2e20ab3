/*
 * Ties one Box2D body to a scene object and carries poses both ways: MoveToObject pushes the
 * object's pose into the body, MoveObjectToBody writes the simulated pose back. syncedVersion
 * records the object version both sides agree on, which lets the world's sync tell a moved object
 * from one the step moved. Mass has to be recomputed after the attached shapes change.
 */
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

// Counts children rather than fixtures because Box2D gives each child its own broad-phase proxy:
// an open chain of five points is one fixture but four children.
int32 ChildCount(const b2Body& body) {
    int32 count = 0;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        count += f->GetShape()->GetChildCount();
    return count;
}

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

// The loop unlinks by hand because Remove would erase from the list being walked. Clearing body_
// keeps a collider from pointing at a dead body, and DestroyBody comes last since the fixtures
// must still have their body when they are destroyed.
PhysicsBody::~PhysicsBody() {
    world_.events().PairMovedShapes(world_.world());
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
    const bool isStatic = body_->GetType() == b2_staticBody;
    // A piece that was renamed or rescaled (its shapes are remade on their own) has not moved.
    const b2Vec2 at = body_->GetPosition();
    if (isStatic && at.x == pose.tx && at.y == pose.ty && body_->GetAngle() == angle) return;
    body_->SetTransform({pose.tx, pose.ty}, angle);
    if (body_->IsEnabled()) world_.events().NoteMovedShapes(ChildCount(*body_));
    if (!isStatic) {
        body_->SetAwake(true);
        return;
    }
    // The contact list still holds the pairs from the old place, so this wakes what touched the
    // body there; the loop after it covers the new place.
    for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next)
        edge->other->SetAwake(true);
    for (const Collider2D* c : colliders_) WakeAround(c->fixtures_);
}

void PhysicsBody::WakeAround(std::span<b2Fixture* const> fixtures) const {
    if (!body_->IsEnabled()) return;  // no proxies, and nothing can rest on it
    world_.WakeNear(fixtures);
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
        // With the body at 30 degrees and a mirrored parent at 10, the child's local angle becomes
        // -20.
        object_.SetLocalEulerAngles({euler.x, euler.y, sign * (degrees - frame.RotationDegrees())});
    } else {
        object_.SetLocalPosition({p.x, p.y, local.z});
        object_.SetLocalEulerAngles({euler.x, euler.y, degrees});
    }
    // Taken after the writes above, which may raise the version; otherwise the next sync would
    // take them for a move.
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
        // Shapes giving mass 2 and inertia 0.5 with a set mass of 6 end at inertia 1.5.
        data.I *= mass / data.mass;
    } else {
        // Without mass from shapes there is nothing to scale, so the whole mass sits at the body's
        // origin with no inertia.
        data.center.SetZero();
        data.I = 0;
    }
    data.mass = mass;
    body_->SetMassData(&data);
}

}  // namespace engine
