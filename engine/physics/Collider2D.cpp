#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/physics/ContactEvents.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"

namespace engine {

Collider2D::~Collider2D() {
    // Normally detached by OnDisable; this covers a collider freed without one.
    if (!body_) return;
    // Forgetting the pairs first means the contact ends raised by destroying the fixtures find no
    // pair, so no message goes out for a dying collider.
    world().events().Forget(*this);
    DestroyFixtures();
    body_->Remove(*this);
}

PhysicsWorld& Collider2D::world() const {
    return engine().physics();
}

void Collider2D::OnEnable() {
    // The id survives switching off and on, so the collider's place in pair keys stays the same.
    if (id_ == 0) id_ = world().NextColliderId();
    world().AttachCollider(*this);
}

void Collider2D::OnDisable() {
    if (!body_) return;
    // Read before detaching, because the lookup goes through `body_`.
    Rigidbody2D* rb = attachedRigidbody();
    GameObject* bodyObject = rb ? &rb->gameObject() : nullptr;
    PhysicsWorld& w = world();
    w.DetachCollider(*this);
    w.events().Release(*this, bodyObject);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return body_ ? body_->rigidbody() : nullptr;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint({point.x, point.y})) return true;
    return false;
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    if (isTrigger == isTrigger_) return;
    isTrigger_ = isTrigger;
    if (!body_) return;
    // The pairs change kind: end them as a switch-off does, then start afresh.
    OnDisable();
    // A pair's trigger flag is fixed when the pair is created, so Rebuild, which keeps pairs,
    // would leave the old kind in place.
    OnEnable();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
        return Log::Error(std::string(KindName()) + " on '" + gameObject().name() +
                          "': the offset must be finite; unchanged.");
    offset_ = offset;
    ShapeChanged();
}

namespace {

bool CheckMaterial(const Collider2D& c, const char* kind, const char* what, float value) {
    // NaN fails the comparison; infinity passes it and is caught by the second test.
    if (value >= 0 && std::isfinite(value)) return true;
    Log::Error(std::string(kind) + " on '" + c.gameObject().name() + "': " + what +
               " must be a number of at least 0; unchanged.");
    return false;
}

}  // namespace

// Material changes remake the shapes: Box2D mixes friction and restitution when a contact
// starts, so changing the fixtures alone would not reach contacts already touching.
void Collider2D::SetFriction(float friction) {
    if (!CheckMaterial(*this, KindName(), "friction", friction)) return;
    friction_ = friction;
    ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    if (!CheckMaterial(*this, KindName(), "bounciness", bounciness)) return;
    bounciness_ = bounciness;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    if (!CheckMaterial(*this, KindName(), "density", density)) return;
    density_ = density;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    if (body_) Rebuild();
}

Transform2D Collider2D::RelativeTransform() const {
    // Applied right to left: offset 1 on an object at x = 5 with scale 2 lands at world x = 7,
    // which is 4 for an unrotated body at x = 3.
    return BodyFrameOf(body_->object()).Inverse() * gameObject().localToWorld() *
           Transform2D::FromTRS({offset_.x, offset_.y, 0}, 0, {1, 1, 1});
}

void Collider2D::CreateFixtures() {
    b2FixtureDef def;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.density = density_;
    def.isSensor = isTrigger_;
    def.filter.categoryBits = static_cast<uint16>(gameObject().layer());
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    builtTransform_ = RelativeTransform();
    syncedVersion_ = gameObject().worldVersion();
    ShapeBuilder builder(*this, body_->body(), builtTransform_, def, fixtures_);
    BuildShapes(builder);
    if (!body_->body().IsEnabled()) return;  // shapes of a body that is off are not in the tree
    int32 children = 0;
    // A chain has one child per edge, so an open chain of 5 vertices counts as 4.
    for (const b2Fixture* f : fixtures_) children += f->GetShape()->GetChildCount();
    world().events().NoteMovedShapes(children);
    body_->WakeAround(fixtures_);
}

void Collider2D::DestroyFixtures() {
    // Newest first: Box2D looks each up in its body's list, which starts with the newest.
    for (auto f = fixtures_.rbegin(); f != fixtures_.rend(); ++f)
        body_->body().DestroyFixture(*f);  // wakes what touched it
    fixtures_.clear();
}

// A touching pair drops to zero here and counts up again in the next step, before Dispatch
// compares it. Mass comes last, as it depends on the new shapes.
void Collider2D::Rebuild() {
    DestroyFixtures();
    CreateFixtures();
    body_->UpdateMass();
}

}  // namespace engine
