// The ray and overlap queries of PhysicsWorld.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"

namespace engine {

// Both accessors go through the collider pointer without a check, so they need a hit that a query
// filled in and a collider that is still alive. A default-constructed hit has a null collider.
GameObject& RaycastHit2D::gameObject() const {
    return collider->gameObject();
}

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider->attachedRigidbody();
}

namespace {

// Far beyond any field; Box2D needs a finite end point.
constexpr float kLongestRay = 1e5f;

// Relies on each fixture's user data holding the address of its Collider2D. A fixture made without
// it must never reach these queries.
Collider2D& ColliderOf(b2Fixture* fixture) {
    return *reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

// Points on the border count as inside.
bool Inside(const b2AABB& box, b2Vec2 p) {
    return box.lowerBound.x <= p.x && p.x <= box.upperBound.x && box.lowerBound.y <= p.y &&
           p.y <= box.upperBound.y;
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Decides which fixtures a query sees. It is copied into each collector, so later changes to
// queriesHitTriggers don't affect a query that is running.
struct Filter {
    uint32_t mask;
    bool triggers;
    // categoryBits holds the layer's number here, not a bit set as is usual in Box2D, so the mask
    // is shifted by it. With mask 0b1010, a fixture on layer 3 passes (1010 >> 3 is 1) and one on
    // layer 2 does not (1010 >> 2 is 10, lowest bit 0).
    bool Accepts(const b2Fixture* f) const {
        return (triggers || !f->IsSensor()) && ((mask >> f->GetFilterData().categoryBits) & 1u);
    }
};

// Turns the stored layer number into its mask bit: layer 3 gives 8.
uint32_t LayerBit(const b2Fixture& fixture) {
    return 1u << fixture.GetFilterData().categoryBits;
}

// The layers of the colliders a ray meets, until every layer asked for has been met.
class LayerCollector final : public b2RayCastCallback {
public:
    explicit LayerCollector(Filter filter) : filter_(filter) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float) override {
        if (!filter_.Accepts(fixture)) return -1;  // ignore this one, go on
        found |= LayerBit(*fixture);
        // Box2D ends the cast on 0 and goes on at full length on 1. Only accepted layers enter
        // found, so it can grow to exactly the mask: with mask 6, a hit on layer 1 gives 2 and the
        // cast goes on, then one on layer 2 gives 6 and ends it.
        return found == filter_.mask ? 0 : 1;
    }

    uint32_t found = 0;

private:
    Filter filter_;
};

// Collects the hits of one cast in one of two ways: every accepted fixture into hits, or just the
// best one into nearest. The other member stays empty.
class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(Filter filter, float length, bool nearestOnly)
        : filter_(filter), length_(length), nearestOnly_(nearestOnly) {}

    // Box2D calls this in no particular order of distance, so neither mode may take the first
    // report for the nearest. Distance comes from the fraction: 0.25 of a ray 8 units long is 2.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (!filter_.Accepts(fixture)) return -1;  // ignore this one, go on
        RaycastHit2D hit{&ColliderOf(fixture),
                         {point.x, point.y},
                         {normal.x, normal.y},
                         fraction * length_,
                         fraction};
        if (!nearestOnly_) {
            hits.push_back(hit);
            return 1;
        }
        if (!nearest || Before(hit, *nearest)) nearest = hit;
        // Returning the fraction shortens the ray to this hit, which lets Box2D skip whatever lies
        // beyond it.
        return fraction;  // only nearer hits are of interest now
    }

    // Nearest first, with equal fractions settled by the lower collider id. Without the tie rule
    // the result would depend on the order in which the broad phase visits shapes.
    static bool Before(const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.fraction != y.fraction) return x.fraction < y.fraction;
        return x.collider->colliderId() < y.collider->colliderId();
    }

    std::vector<RaycastHit2D> hits;
    std::optional<RaycastHit2D> nearest;

private:
    Filter filter_;
    float length_;
    bool nearestOnly_;
};

// Gathers the colliders whose fixtures pass the filter and an exact test. The broad-phase query
// compares only boxes, so its candidates may still miss the area asked about.
template <class Test>
class OverlapCollector final : public b2QueryCallback {
public:
    OverlapCollector(Filter filter, Test test) : filter_(filter), test_(test) {}

    bool ReportFixture(b2Fixture* fixture) override {
        if (filter_.Accepts(fixture) && test_(*fixture)) found.push_back(&ColliderOf(fixture));
        // True keeps the query going; false would end it at the first candidate.
        return true;
    }

    // One entry per collider, in creation order.
    std::vector<Collider2D*> Take() {
        // Box2D reports a fixture once per child shape, and a collider may own several fixtures,
        // so found can hold repeats. Sorting by id puts them side by side, as std::unique needs,
        // and also gives creation order. The list is moved out, so call this once, after the
        // query.
        auto byId = [](Collider2D* x, Collider2D* y) { return x->colliderId() < y->colliderId(); };
        std::sort(found.begin(), found.end(), byId);
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return std::move(found);
    }

    std::vector<Collider2D*> found;

private:
    Filter filter_;
    Test test_;
};

// The ray's end points, or false when it cannot meet anything.
bool RayEnds(const char* caller, Vec2 origin, Vec2 direction, float distance, b2Vec2& from,
             b2Vec2& to, float& length) {
    // Infinity is allowed for distance alone, where it means no limit. A NaN distance is refused
    // here because the comparisons below would treat it as an ordinary miss and log nothing.
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
        Log::Error(std::string("PhysicsWorld::") + caller +
                   ": origin, direction and distance must be numbers; no hits.");
        return false;
    }
    float scale = direction.Length();
    // A zero direction or a distance of zero or less is a valid question with no hits, so nothing
    // is logged.
    if (!(scale > 0) || !(distance > 0)) return false;
    length = std::min(distance, kLongestRay);
    from = ToB2(origin);
    // Dividing by scale makes the direction's own length irrelevant. From (0, 0) along (3, 4) with
    // distance 10, scale is 5 and the ray ends at (6, 8).
    to = ToB2(origin + direction * (length / scale));
    return true;
}

}  // namespace

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   uint32_t layerMask) const {
    b2Vec2 from, to;
    float length;
    if (!RayEnds("RaycastAll", origin, direction, distance, from, to, length)) return {};
    RayCollector collector({layerMask, queriesHitTriggers}, length, false);
    world_->RayCast(&collector, from, to);
    std::vector<RaycastHit2D>& hits = collector.hits;
    // A collider of several shapes is met once, where the ray first enters it.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.collider != y.collider) return x.collider->colliderId() < y.collider->colliderId();
        return x.fraction < y.fraction;
    });
    // The sort above put each collider's hits together with the nearest in front, and unique keeps
    // that one. Hits of collider 7 at 0.4 and 0.2 and of collider 3 at 0.3 become 3 at 0.3 and 7
    // at 0.2.
    hits.erase(std::unique(hits.begin(), hits.end(),
                           [](const RaycastHit2D& x, const RaycastHit2D& y) {
                               return x.collider == y.collider;
                           }),
               hits.end());
    // Removing repeats needed collider order; callers get distance order, so the example above
    // ends as 7, then 3.
    std::sort(hits.begin(), hits.end(), RayCollector::Before);
    return std::move(hits);
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                  uint32_t layerMask) const {
    b2Vec2 from, to;
    float length;
    if (!RayEnds("Raycast", origin, direction, distance, from, to, length)) return std::nullopt;
    RayCollector collector({layerMask, queriesHitTriggers}, length, true);
    world_->RayCast(&collector, from, to);
    // Still empty when no fixture was accepted, which is the caller's "no hit".
    return collector.nearest;
}

// Box2D pairs two shapes once their boxes, each grown by b2_aabbExtension when it entered the
// broad phase, overlap. A point that close to the body's own box is therefore inside the box of
// every shape it could be paired with, so a ray that stays there sees all of them.
uint32_t PhysicsWorld::LayersHitFromBody(const Rigidbody2D& rigidbody, Vec2 direction,
                                         float distance, uint32_t layerMask) const {
    b2Body& body = rigidbody.Body().body();
    // The ray starts at the Box2D body's position, which can differ from the object's until the
    // next step carries a move over.
    const Vec2 origin{body.GetPosition().x, body.GetPosition().y};
    b2Vec2 from, to;
    float length;
    if (!RayEnds("LayersHitFromBody", origin, direction, distance, from, to, length)) return 0;
    uint32_t meets = 0;
    bool reaches = false;
    // A body switched off has no broad-phase boxes to reach with.
    const bool inBroadPhase = body.IsEnabled();
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        // A union over the body's fixtures: if one meets layers 0 and 2 and another only layer 5,
        // a hit on any of the three counts.
        meets |= LayersMetBy(f->GetFilterData().categoryBits);
        for (int32 child = 0; inBroadPhase && child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB reach = f->GetAABB(child);
            reach.lowerBound -= b2Vec2(b2_aabbExtension, b2_aabbExtension);
            reach.upperBound += b2Vec2(b2_aabbExtension, b2_aabbExtension);
            // One box must hold both ends; as a box is convex, it then holds the whole ray. With
            // the body at y = 0.5 and its box's bottom at 0, a ray 0.55 down ends at -0.05, inside
            // the grown bottom of -0.1. One of 0.7 ends at -0.2 and goes to the full cast.
            reaches = reaches || (Inside(reach, from) && Inside(reach, to));
        }
    }
    const Filter filter{layerMask & meets, queriesHitTriggers};
    // Without this exit an empty mask would still cost a walk or a cast that can find nothing.
    if (filter.mask == 0) return 0;
    if (!reaches) {
        LayerCollector collector(filter);
        world_->RayCast(&collector, from, to);
        return collector.found;
    }
    // Shapes made or moved since the last step are paired only when the next one begins.
    events().PairMovedShapesNow(*world_);
    const b2RayCastInput ray{from, to, 1};
    // Most paired shapes are neighbours the short ray does not come near.
    b2AABB rayBox;
    rayBox.lowerBound = b2Min(from, to);
    rayBox.upperBound = b2Max(from, to);
    uint32_t found = 0;
    // The contacts lie scattered in memory: a layer found is not looked for again.
    for (b2ContactEdge* edge = body.GetContactList(); edge && found != filter.mask;
         edge = edge->next) {
        b2Contact& contact = *edge->contact;
        // Box2D may list the body's fixture as either A or B, so the other side, and its child
        // index below, must be picked per contact.
        const bool ownIsA = contact.GetFixtureA()->GetBody() == &body;
        b2Fixture* other = ownIsA ? contact.GetFixtureB() : contact.GetFixtureA();
        const uint32_t layer = LayerBit(*other);
        if ((layer & found) != 0 || !filter.Accepts(other)) continue;
        const int32 child = ownIsA ? contact.GetChildIndexB() : contact.GetChildIndexA();
        // A contact only says that the enlarged boxes overlap. This cheap box test drops
        // neighbours away from the ray before the exact cast.
        if (!b2TestOverlap(rayBox, other->GetAABB(child))) continue;
        b2RayCastOutput out;
        if (other->RayCast(&out, ray, child)) found |= layer;
    }
    return found;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, uint32_t layerMask) const {
    if (!Finite(point)) {
        Log::Error("PhysicsWorld::OverlapPointAll: the point must be finite; no hits.");
        return {};
    }
    b2Vec2 p = ToB2(point);
    auto contains = [p](const b2Fixture& f) { return f.TestPoint(p); };
    OverlapCollector collector(Filter{layerMask, queriesHitTriggers}, contains);
    b2AABB box;
    // The tiny box only picks candidates; TestPoint makes the decision.
    box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
    world_->QueryAABB(&collector, box);
    return collector.Take();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius,
                                                        uint32_t layerMask) const {
    if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) {
        Log::Error(
            "PhysicsWorld::OverlapCircleAll: needs a finite centre and a positive radius; "
            "no hits.");
        return {};
    }
    b2CircleShape circle;
    // The centre is stored in the shape itself, so the circle is tested under the identity
    // transform. The other shape needs its body's transform.
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    auto overlaps = [&](const b2Fixture& f) {
        // A chain has one child per segment, and touching a single one is enough.
        for (int32 child = 0; child < f.GetShape()->GetChildCount(); ++child)
            if (b2TestOverlap(&circle, 0, f.GetShape(), child, identity,
                              f.GetBody()->GetTransform()))
                return true;
        return false;
    };
    OverlapCollector collector(Filter{layerMask, queriesHitTriggers}, overlaps);
    b2AABB box;
    // The circle's bounding box: centre (2, 1) and radius 0.5 give (1.5, 0.5) to (2.5, 1.5).
    // Shapes found only in its corners fail the exact test.
    box.lowerBound = circle.m_p - b2Vec2(radius, radius);
    box.upperBound = circle.m_p + b2Vec2(radius, radius);
    world_->QueryAABB(&collector, box);
    return collector.Take();
}

}  // namespace engine
