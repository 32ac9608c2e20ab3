#include "engine/physics/ContactEvents.h"

#include <algorithm>
#include <utility>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HiddenVertices.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/StaticPairing.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Short lists are cheaper to scan than to pair early.
constexpr int32_t kMovedShapesPairedEarly = 128;

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

uint64_t KeyOf(const Collider2D& lower, const Collider2D& higher) {
    return (static_cast<uint64_t>(lower.colliderId()) << 32) | higher.colliderId();
}

Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// One collider of a pair and the objects that hear about it, held by handles because the
// messages run game code that may switch anything off.
struct Side {
    Ref<Collider2D> collider;
    Ref<GameObject> object;
    Ref<GameObject> bodyObject;  // the rigidbody's object when it is another one
};

Side SideOf(Collider2D& collider, GameObject* bodyObject) {
    Side side{collider, collider.gameObject(), nullptr};
    if (bodyObject && bodyObject != &collider.gameObject()) side.bodyObject = bodyObject;
    return side;
}

Side SideOf(Collider2D& collider) {
    Rigidbody2D* rb = collider.attachedRigidbody();
    return SideOf(collider, rb ? &rb->gameObject() : nullptr);
}

// Calls f on every enabled component of the side's active objects while go() holds; with
// `only` set, just on those whose type overrides one of those steps.
template <class Go, class F>
void Notify(const Side& side, Go&& go, F&& f, uint32_t only = 0) {
    for (const Ref<GameObject>* ref : {&side.object, &side.bodyObject}) {
        GameObject* object = ref->Get();
        if (!object || !object->activeInHierarchy() || !go()) continue;
        if (only != 0 && (object->componentSteps() & only) == 0) continue;
        object->ForEachComponent([&](Component& c) {
            if (c.enabled() && (only == 0 || (c.steps() & only) != 0)) f(c);
        });
    }
}

void ReportExit(const Side& a, const Side& b) {
    auto go = [] { return true; };
    if (Collider2D* other = b.collider.Get())
        Notify(a, go, [&](Component& c) { c.OnTriggerExit2D(*other); });
    if (Collider2D* other = a.collider.Get())
        Notify(b, go, [&](Component& c) { c.OnTriggerExit2D(*other); });
}

}  // namespace

GameObject& Collision2D::gameObject() const {
    return collider->gameObject();
}

ContactEvents::ContactEvents() = default;
ContactEvents::~ContactEvents() = default;

ContactEvents::PairMap::iterator ContactEvents::Erase(PairMap::iterator it) {
    --it->second.a->pairCount_;
    --it->second.b->pairCount_;
    return pairs_.erase(it);
}

void ContactEvents::MarkChanged(Pair& pair, uint64_t key) {
    if (pair.stamp == round_) return;
    pair.stamp = round_;
    changed_.push_back(key);
}

ContactEvents::Pair* ContactEvents::Touch(const b2Fixture& fa, const b2Fixture& fb, uint64_t& key) {
    Collider2D* a = ColliderOf(const_cast<b2Fixture*>(&fa));
    Collider2D* b = ColliderOf(const_cast<b2Fixture*>(&fb));
    if (!a || !b) return nullptr;
    if (a->colliderId() > b->colliderId()) std::swap(a, b);
    key = KeyOf(*a, *b);
    auto [it, added] = pairs_.try_emplace(key);
    Pair& pair = it->second;
    if (added) {
        pair = Pair{};
        pair.a = a;
        pair.b = b;
        pair.serial = ++lastSerial_;
        pair.trigger = fa.IsSensor() || fb.IsSensor();
        ++a->pairCount_;
        ++b->pairCount_;
    }
    ++pair.touching;
    MarkChanged(pair, key);
    return &pair;
}

void ContactEvents::Untouch(Pair& pair) {
    if (pair.touching > 0) --pair.touching;
    if (pair.touching == 0) pair.met = false;
}

bool ContactEvents::NeedsMeeting(const Pair& pair) {
    return !pair.met && !pair.reported && !pair.trigger;
}

void ContactEvents::RecordMeeting(Pair& pair, const b2Fixture& fa, std::span<const b2Vec2> points,
                                  b2Vec2 normalAToB, b2Vec2 velocityA, b2Vec2 velocityB) {
    const bool swapped = ColliderOf(const_cast<b2Fixture*>(&fa)) != pair.a;
    pair.met = true;
    pair.pointCount = static_cast<int>(std::min<size_t>(points.size(), 2));
    for (int i = 0; i < pair.pointCount; ++i) pair.points[i] = FromB2(points[i]);
    const Vec2 n = FromB2(normalAToB);
    pair.normal = swapped ? n : -n;
    const Vec2 va = FromB2(velocityA);
    const Vec2 vb = FromB2(velocityB);
    pair.relativeVelocity = swapped ? vb - va : va - vb;
}

void ContactEvents::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    uint64_t key = 0;
    Pair* pair = Touch(*fa, *fb, key);
    // A hidden end touches where its neighbour does; the neighbour's contact tells the meeting.
    if (!pair || !NeedsMeeting(*pair) || MeetsHiddenVertex(*contact)) return;
    // Taken now, before the solver has pushed the two apart, so the velocity is the impact's.
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    const int count = std::clamp(contact->GetManifold()->pointCount, 0, 2);
    b2Vec2 at = count > 0 ? world.points[0] : fa->GetBody()->GetPosition();
    RecordMeeting(*pair, *fa, std::span<const b2Vec2>(world.points, static_cast<size_t>(count)),
                  world.normal, fa->GetBody()->GetLinearVelocityFromWorldPoint(at),
                  fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
}

void ContactEvents::Impact(const b2Fixture& mover, const b2Fixture& wall, b2Vec2 point,
                           b2Vec2 normal, b2Vec2 moverVelocity) {
    uint64_t key = 0;
    Pair* pair = Touch(mover, wall, key);
    if (!pair) return;
    impacts_.push_back({key, pair->serial});
    if (!NeedsMeeting(*pair)) return;
    RecordMeeting(*pair, mover, std::span<const b2Vec2>(&point, 1), -normal, moverVelocity,
                  wall.GetBody()->GetLinearVelocityFromWorldPoint(point));
}

void ContactEvents::EndImpacts() {
    for (const PairRef& impact : impacts_) {
        auto it = pairs_.find(impact.key);
        if (it == pairs_.end() || it->second.serial != impact.serial) continue;
        Untouch(it->second);
        MarkChanged(it->second, impact.key);
    }
    impacts_.clear();
}

void ContactEvents::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    if (a->colliderId() > b->colliderId()) std::swap(a, b);
    uint64_t key = KeyOf(*a, *b);
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;  // released while its shapes were still there
    Untouch(it->second);
    MarkChanged(it->second, key);
}

void ContactEvents::PreSolve(b2Contact* contact, const b2Manifold*) {
    if (!MeetsHiddenVertex(*contact)) return;
    contact->SetEnabled(false);
    // A chain's segment makes no contact there at all: when the end does meet the marble
    // again, it starts without the push Box2D kept from before, as it would then.
    b2ManifoldPoint& point = contact->GetManifold()->points[0];
    point.normalImpulse = 0;
    point.tangentImpulse = 0;
    hiddenVertexContacts_.push_back(contact);
}

void ContactEvents::EnableHiddenVertexContacts() {
    // Box2D destroys contacts only as its step begins, before updating them, so every contact
    // switched off in the step still exists.
    for (b2Contact* contact : hiddenVertexContacts_) contact->SetEnabled(true);
    hiddenVertexContacts_.clear();
}

void ContactEvents::Dispatch() {
    const uint32_t collected = round_++;
    dispatching_.swap(changed_);
    changed_.clear();
    for (uint64_t key : dispatching_) {
        auto it = pairs_.find(key);
        // A pair that changed again during these messages waits for the next round, when its
        // shapes have had a step to find each other again.
        if (it == pairs_.end() || it->second.stamp != collected) continue;
        ReportChange(key, it->second);
    }
    dispatching_.clear();

    size_t kept = 0;
    for (size_t i = 0; i < stays_.size(); ++i) {
        PairRef entry = stays_[i];
        auto it = pairs_.find(entry.key);
        // A pair that ended, or ended and began again, has left this list or joined it anew.
        if (it == pairs_.end() || it->second.serial != entry.serial || !it->second.reported)
            continue;
        stays_[kept++] = entry;
        const Pair& pair = it->second;
        if (pair.enterRound != round_ && pair.touching > 0) ReportStay(pair);
    }
    stays_.resize(kept);
}

void ContactEvents::ReportChange(uint64_t key, Pair& pair) {
    if (pair.touching > 0) {
        if (!pair.reported) ReportEnter(key, pair);
        return;
    }
    bool exit = pair.reported && pair.trigger;
    Side a = SideOf(*pair.a);
    Side b = SideOf(*pair.b);
    Erase(pairs_.find(key));
    if (exit) ReportExit(a, b);
}

// Gives message(component, other collider, side index) to both sides of a pair, the lower
// collider's side first.
template <class F>
void ContactEvents::Deliver(const Pair& pair, F&& message, uint32_t only) {
    Side sides[2] = {SideOf(*pair.a), SideOf(*pair.b)};
    auto go = [&] { return sides[0].collider.Get() && sides[1].collider.Get(); };
    deliveringSerial_ = pair.serial;
    deliveringExit_ = false;
    for (int i = 0; i < 2; ++i)
        Notify(
            sides[i], go, [&](Component& c) { message(c, *sides[1 - i].collider.Get(), i); }, only);
    bool exit = deliveringExit_;
    deliveringSerial_ = 0;
    if (exit) ReportExit(sides[0], sides[1]);
}

void ContactEvents::ReportEnter(uint64_t key, Pair& pair) {
    // An object on its way out gets no new overlaps; since none is reported, none exits later.
    if (pair.a->gameObject().isBeingDestroyed() || pair.b->gameObject().isBeingDestroyed()) return;
    pair.reported = true;
    pair.enterRound = round_;
    if (pair.trigger) {
        stays_.push_back({key, pair.serial});
        Deliver(pair, [](Component& c, Collider2D& other, int) { c.OnTriggerEnter2D(other); });
        return;
    }
    Collision2D seen[2];
    for (int i = 0; i < 2; ++i) {
        Collider2D& self = i == 0 ? *pair.a : *pair.b;
        Collider2D& other = i == 0 ? *pair.b : *pair.a;
        float sign = i == 0 ? 1.0f : -1.0f;
        seen[i].collider = &other;
        seen[i].otherCollider = &self;
        seen[i].rigidbody = other.attachedRigidbody();
        seen[i].relativeVelocity = pair.relativeVelocity * sign;
        seen[i].normal = pair.normal * sign;
        seen[i].contactCount = pair.pointCount;
        std::copy(pair.points, pair.points + 2, seen[i].points);
    }
    Deliver(pair, [&](Component& c, Collider2D&, int side) { c.OnCollisionEnter2D(seen[side]); });
}

void ContactEvents::ReportStay(const Pair& pair) {
    if (pair.a->gameObject().isBeingDestroyed() || pair.b->gameObject().isBeingDestroyed()) return;
    // A stay goes out for every overlap on every step, and most objects have no one to hear it.
    Deliver(
        pair, [](Component& c, Collider2D& other, int) { c.OnTriggerStay2D(other); },
        kStepTriggerStay);
}

void ContactEvents::Release(Collider2D& collider, GameObject* bodyObject) {
    struct Exit {
        uint64_t serial;
        Side a;
        Side b;
    };
    std::vector<Exit> exits;
    for (auto it = pairs_.begin(); it != pairs_.end() && collider.pairCount_ > 0;) {
        Pair& pair = it->second;
        if (pair.a != &collider && pair.b != &collider) {
            ++it;
            continue;
        }
        if (pair.reported && pair.trigger && pair.serial == deliveringSerial_) {
            deliveringExit_ = true;
        } else if (pair.reported && pair.trigger) {
            auto side = [&](Collider2D& c) {
                return &c == &collider ? SideOf(c, bodyObject) : SideOf(c);
            };
            exits.push_back({pair.serial, side(*pair.a), side(*pair.b)});
        }
        it = Erase(it);
    }
    std::sort(exits.begin(), exits.end(),
              [](const Exit& x, const Exit& y) { return x.serial < y.serial; });
    for (const Exit& exit : exits) ReportExit(exit.a, exit.b);
}

void ContactEvents::Forget(Collider2D& collider) {
    for (auto it = pairs_.begin(); it != pairs_.end() && collider.pairCount_ > 0;) {
        if (it->second.a == &collider || it->second.b == &collider)
            it = Erase(it);
        else
            ++it;
    }
}

void ContactEvents::PairMovedShapes(b2World& world) {
    if (movedShapes_ >= kMovedShapesPairedEarly) PairMovedShapesNow(world);
}

void ContactEvents::PairMovedShapesNow(b2World& world) {
    if (world.IsLocked()) return;
    if (movedShapes_ >= kMovedShapesPairedEarly)
        PairMovedShapesFromMovingSide(world, layersMet_);
    else
        const_cast<b2ContactManager&>(world.GetContactManager()).FindNewContacts();
    movedShapes_ = 0;
}

}  // namespace engine
