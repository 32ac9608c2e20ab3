/*
 * Wraps one Box2D body as a component. Most getters read straight from that body, which is made on
 * first use, while setters refuse unusable numbers with a logged error and leave the old value.
 * The body takes part in the simulation only while the component is running and simulated_ is set;
 * UpdateEnabled combines the two and is called after either changes. Enabling pulls in colliders
 * for which this is now the nearest rigidbody, and destruction hands them back to the world to be
 * attached elsewhere before the body goes. Angles are degrees outside and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}
b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// False, with a message naming the object, when a new value is unusable.
bool Usable(const Rigidbody2D& rb, bool ok, const char* problem) {
    if (!ok)
        Log::Error("Rigidbody2D on '" + rb.gameObject().name() + "': " + problem + "; unchanged.");
    return ok;
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

// Creates the body on the first call, even from a const getter, so settings can be made before
// OnEnable. It needs the engine and the object, so the constructor can't call it.
PhysicsBody& Rigidbody2D::Body() const {
    if (!body_)
        body_ = std::make_unique<PhysicsBody>(engine().physics(), gameObject(),
                                              const_cast<Rigidbody2D*>(this));
    return *body_;
}

RigidbodyType2D Rigidbody2D::bodyType() const {
    switch (Body().body().GetType()) {
        case b2_kinematicBody:
            return RigidbodyType2D::Kinematic;
        case b2_staticBody:
            return RigidbodyType2D::Static;
        default:
            return RigidbodyType2D::Dynamic;
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    b2BodyType b2type = type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                        : type == RigidbodyType2D::Static  ? b2_staticBody
                                                           : b2_dynamicBody;
    Body().body().SetType(b2type);
    // Box2D recomputes the mass from the fixtures when the type changes, so the component's own
    // mass settings must be applied again afterwards.
    Body().UpdateMass();
}

float Rigidbody2D::mass() const {
    return Body().body().GetMass();
}

void Rigidbody2D::SetMass(float mass) {
    // The comparison is false for NaN, so NaN is refused along with zero, negative and infinite
    // masses.
    if (!Usable(*this, mass > 0 && std::isfinite(mass), "the mass must be a positive number"))
        return;
    mass_ = mass;
    // An explicit mass ends automatic mass; otherwise UpdateMass could not tell which of the two
    // to use.
    useAutoMass_ = false;
    Body().UpdateMass();
}

void Rigidbody2D::SetUseAutoMass(bool useAutoMass) {
    useAutoMass_ = useAutoMass;
    Body().UpdateMass();
}

float Rigidbody2D::gravityScale() const {
    return Body().body().GetGravityScale();
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!Usable(*this, std::isfinite(scale), "the gravity scale must be a number")) return;
    Body().body().SetGravityScale(scale);
    // Box2D doesn't wake a body for a new gravity scale. One asleep at scale 0 would keep hanging
    // in place after a change to 1.
    Body().body().SetAwake(true);
}

float Rigidbody2D::linearDamping() const {
    return Body().body().GetLinearDamping();
}

void Rigidbody2D::SetLinearDamping(float damping) {
    if (!Usable(*this, damping >= 0 && std::isfinite(damping),
                "damping must be a number of at least 0"))
        return;
    Body().body().SetLinearDamping(damping);
}

float Rigidbody2D::angularDamping() const {
    return Body().body().GetAngularDamping();
}

void Rigidbody2D::SetAngularDamping(float damping) {
    if (!Usable(*this, damping >= 0 && std::isfinite(damping),
                "damping must be a number of at least 0"))
        return;
    Body().body().SetAngularDamping(damping);
}

Vec2 Rigidbody2D::velocity() const {
    return FromB2(Body().body().GetLinearVelocity());
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (!Usable(*this, Finite(velocity), "the velocity must be finite")) return;
    // Box2D wakes the body for a non-zero velocity and ignores the call on a static body.
    Body().body().SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return Body().body().GetAngularVelocity() * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!Usable(*this, std::isfinite(degreesPerSecond), "the angular velocity must be finite"))
        return;
    // 90 degrees per second is passed on as about 1.571 radians per second.
    Body().body().SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// An impulse changes the velocity at once, whereas a force acts over the next step's duration. On
// a body of mass 2, an impulse of 4 adds 2 units per second; a force of 4 over a 0.02 second step
// adds 0.04. Both wake the body, and Box2D ignores both unless it is dynamic.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!Usable(*this, Finite(force), "the force must be finite")) return;
    if (mode == ForceMode2D::Impulse)
        Body().body().ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        Body().body().ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!Usable(*this, std::isfinite(torque), "the torque must be finite")) return;
    if (mode == ForceMode2D::Impulse)
        Body().body().ApplyAngularImpulse(torque, true);
    else
        Body().body().ApplyTorque(torque, true);
}

// Adds the spin's share to the linear velocity: at 180 degrees per second, a point 1 unit from the
// centre of mass moves about 3.14 units per second faster or slower, or sideways, depending on
// where it lies.
Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
    return FromB2(Body().body().GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
}

Vec2 Rigidbody2D::position() const {
    return FromB2(Body().body().GetPosition());
}

float Rigidbody2D::rotation() const {
    // Not wrapped to one turn, so the result can lie beyond 360 degrees.
    return Body().body().GetAngle() * kRadToDeg;
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    UpdateEnabled();
}

bool Rigidbody2D::freezeRotation() const {
    return Body().body().IsFixedRotation();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    Body().body().SetFixedRotation(freeze);
    // Freezing or freeing rotation makes Box2D recompute the mass data, so the mass settings are
    // applied again.
    Body().UpdateMass();
}

bool Rigidbody2D::bullet() const {
    return Body().body().IsBullet();
}

void Rigidbody2D::SetBullet(bool bullet) {
    Body().body().SetBullet(bullet);
}

bool Rigidbody2D::IsSleeping() const {
    return !Body().body().IsAwake();
}

void Rigidbody2D::Sleep() {
    // Putting a body to sleep also clears its velocities and pending forces in Box2D, so waking it
    // doesn't resume the old motion.
    Body().body().SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    Body().body().SetAwake(true);
}

void Rigidbody2D::OnEnable() {
    if (gameObject().GetComponent<Rigidbody2D>() != this)
        Log::Warning("Rigidbody2D on '" + gameObject().name() +
                     "': the object already has one; colliders attach to the first.");
    running_ = true;
    // Colliders move over before the body is switched on, so it enters the simulation with its
    // shapes already attached.
    AdoptColliders();
    UpdateEnabled();
}

void Rigidbody2D::OnDisable() {
    running_ = false;
    UpdateEnabled();
}

void Rigidbody2D::OnDestroy() {
    // The colliders outlive their rigidbody (only the component goes): they fall back to the
    // next rigidbody up, or become static.
    dying_ = true;
    if (!body_) return;
    PhysicsWorld& world = engine().physics();
    // A copy, because detaching changes the body's own list during the loop.
    std::vector<Collider2D*> left = body_->colliders();
    for (Collider2D* c : left) {
        world.DetachCollider(*c);
        world.AttachCollider(*c);
    }
    // Released last, once the colliders have been moved off it.
    body_.reset();
}

void Rigidbody2D::UpdateEnabled() {
    bool on = running_ && simulated_;
    PhysicsBody& body = Body();
    // Calls that change nothing stop here, so trigger exits are reported only on a real switch
    // from on to off.
    if (body.body().IsEnabled() == on) return;
    if (on) {
        // The object may have moved while the body was off.
        if (body.syncedVersion != gameObject().worldVersion()) {
            // Must come before SetEnabled, which enters the shapes into the broad phase at the
            // body's current pose; the other order would enter them at the old place.
            body.MoveToObject();
            body.syncedVersion = gameObject().worldVersion();
        }
        body.body().SetEnabled(true);
        return;
    }
    body.body().SetEnabled(false);
    ReleaseTriggers();
}

// Switched off, the body's contacts are gone; its triggers' exits are reported at once.
void Rigidbody2D::ReleaseTriggers() {
    ContactEvents& events = engine().physics().events();
    std::vector<Collider2D*> colliders = Body().colliders();  // messages may detach some
    for (Collider2D* c : colliders) events.Release(*c, &gameObject());
}

// Colliders enabled before this rigidbody (or under an object it was just added to) attached
// elsewhere; those for which it is now the nearest rigidbody move over.
void Rigidbody2D::AdoptColliders() {
    std::vector<Collider2D*> colliders;
    gameObject().GetComponentsInChildren<Collider2D>(colliders);
    PhysicsWorld& world = engine().physics();
    PhysicsBody& mine = Body();
    for (Collider2D* c : colliders) {
        // Skips colliders attached to nothing, those already here and those that belong to another
        // body, such as a child object's own rigidbody.
        if (!c->body_ || c->body_ == &mine || &world.AttachTarget(*c) != &mine) continue;
        world.DetachCollider(*c);
        world.AttachCollider(*c);
    }
}

}  // namespace engine
