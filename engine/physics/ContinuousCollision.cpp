#include "engine/physics/ContinuousCollision.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/ContactEvents.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace {

// A body that moved less than this in a step cannot have sunk into anything much further than
// a resting contact does; Box2D's own pass lets shapes sink this deep.
constexpr float kSweptDistance = 3.0f * b2_linearSlop;
// How deep a moving shape sinks into what it meets before it stops: the solver pushes that
// out by itself in the next step. Deeper than Box2D's own pass allows, so that a marble
// rolling round a curve meets fewer of its joints: at Box2D's depth it brakes enough that
// the fall loop no longer carries marbles round.
constexpr float kStopDepth = kSweptDistance + b2_polygonRadius;
// Casts per body and step, as many as Box2D's sub-steps per contact.
constexpr int kCasts = b2_maxSubSteps;

struct Impact {
    float fraction = 1.0f;  // of the cast translation
    b2Vec2 normal{0, 0};    // out of the surface hit
    b2Vec2 point{0, 0};     // on the surface
    const b2Fixture* mine = nullptr;
    const b2Fixture* wall = nullptr;
};

// Whether the pair is one the continuous pass must sweep: a body is swept against static and
// kinematic shapes, and against moving ones when either of the two is a bullet.
bool Sweeps(const b2Body& body, const b2Body& other) {
    return other.GetType() != b2_dynamicBody || body.IsBullet() || other.IsBullet();
}

// The radius a moving shape is cast with, so that the cast stops kStopDepth deep in what it
// meets (Box2D's cast stops b2_polygonRadius short of touching).
float CastRadius(const b2Shape& shape) {
    return std::max(shape.m_radius + b2_polygonRadius - kStopDepth, b2_polygonRadius);
}

// The box the body's shapes sweep through on the move: paired shapes outside it cannot be met.
b2AABB SweptBox(const b2Body& body, const b2Transform& from, b2Vec2 translation) {
    b2Transform to = from;
    to.p += translation;
    b2AABB swept{from.p, from.p};
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        b2AABB start;
        b2AABB end;
        f->GetShape()->ComputeAABB(&start, from, 0);
        f->GetShape()->ComputeAABB(&end, to, 0);
        swept.Combine(start);
        swept.Combine(end);
    }
    return swept;
}

// The first impact of the body's shapes moved by translation from pose `from`, among the
// shapes paired with it. Pairs already within the stop depth at the start are the solver's.
Impact FirstImpact(const b2Body& body, const b2Transform& from, b2Vec2 translation) {
    Impact first;
    const b2AABB swept = SweptBox(body, from, translation);
    for (const b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        const b2Contact& contact = *edge->contact;
        if (!contact.IsEnabled() || !Sweeps(body, *edge->other)) continue;
        const bool mineIsA = contact.GetFixtureA()->GetBody() == &body;
        const b2Fixture& mine = mineIsA ? *contact.GetFixtureA() : *contact.GetFixtureB();
        const b2Fixture& wall = mineIsA ? *contact.GetFixtureB() : *contact.GetFixtureA();
        const int mineChild = mineIsA ? contact.GetChildIndexA() : contact.GetChildIndexB();
        const int wallChild = mineIsA ? contact.GetChildIndexB() : contact.GetChildIndexA();
        if (mine.IsSensor() || wall.IsSensor()) continue;
        if (!b2TestOverlap(swept, wall.GetAABB(wallChild))) continue;
        b2ShapeCastInput input;
        input.proxyA.Set(wall.GetShape(), wallChild);
        input.proxyB.Set(mine.GetShape(), mineChild);
        input.proxyB.m_radius = CastRadius(*mine.GetShape());
        input.transformA = wall.GetBody()->GetTransform();
        input.transformB = from;
        input.translationB = translation;
        b2ShapeCastOutput output;
        // A cast that starts touching reports fraction 0: that contact is the solver's.
        if (!b2ShapeCast(&output, &input) || output.lambda <= 0 || output.lambda >= first.fraction)
            continue;
        first = {output.lambda, output.normal, output.point, &mine, &wall};
    }
    return first;
}

// The velocity after meeting the surface: the part into it stops, or bounces back when it is
// faster than the pair's restitution threshold, as the solver treats a contact.
b2Vec2 Bounced(b2Vec2 velocity, const Impact& impact) {
    const b2Vec2 relative = velocity - impact.wall->GetBody()->GetLinearVelocity();
    const float into = b2Dot(relative, impact.normal);
    if (into >= 0) return velocity;
    const float threshold = b2MixRestitutionThreshold(impact.mine->GetRestitutionThreshold(),
                                                      impact.wall->GetRestitutionThreshold());
    const float restitution = -into > threshold ? b2MixRestitution(impact.mine->GetRestitution(),
                                                                   impact.wall->GetRestitution())
                                                : 0.0f;
    return velocity - (1.0f + restitution) * into * impact.normal;
}

// Follows the body's path through the step from impact to impact, as Box2D's sub-steps do:
// at each the velocity meets the surface and the rest of the step goes on with it. Along a
// curved wall of short segments every segment met is one cast, which keeps a marble's speed
// round a loop the way the solver alone, a whole step at a time, would not.
void FollowPath(b2Body& body, const b2Transform& start, float dt, ContactEvents& events) {
    const b2Transform& end = body.GetTransform();
    b2Vec2 path = end.p - start.p;
    if (path.LengthSquared() <= kSweptDistance * kSweptDistance) return;
    // The turn is kept whole: for the round shapes that move fast it changes nothing.
    b2Transform at(start.p, end.q);
    b2Vec2 velocity = body.GetLinearVelocity();
    float timeLeft = dt;
    bool met = false;
    for (int cast = 0; cast < kCasts; ++cast) {
        const Impact impact = FirstImpact(body, at, path);
        at.p += impact.fraction * path;
        if (impact.fraction >= 1.0f) break;
        met = true;
        timeLeft *= 1.0f - impact.fraction;
        events.Impact(*impact.mine, *impact.wall, impact.point, impact.normal, velocity);
        velocity = Bounced(velocity, impact);
        path = timeLeft * velocity;
        if (path.LengthSquared() <= kSweptDistance * kSweptDistance) break;
    }
    if (!met) return;
    body.SetTransform(at.p, body.GetAngle());
    body.SetLinearVelocity(velocity);
}

}  // namespace

void SweepMovedBodies(std::span<PhysicsBody* const> bodies, float dt, ContactEvents& events) {
    for (PhysicsBody* physicsBody : bodies) {
        b2Body& body = physicsBody->body();
        if (body.GetType() != b2_dynamicBody || !body.IsEnabled()) continue;
        if (!body.IsAwake() && !physicsBody->awakeBeforeStep) continue;
        FollowPath(body, physicsBody->stepStart, dt, events);
    }
}

}  // namespace engine
