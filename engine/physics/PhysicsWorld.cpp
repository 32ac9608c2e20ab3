#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/ContinuousCollision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

/// Decides which shapes meet from the layer matrix. Every fixture carries its collider's layer
/// in its filter's category, so the test needs no look-up in the scene.
class LayerFilter final : public b2ContactFilter {
public:
    LayerFilter() { masks.fill(kAllLayers); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return (masks[a->GetFilterData().categoryBits] >> b->GetFilterData().categoryBits) & 1u;
    }
    std::array<uint32_t, kLayerCount> masks;
};

/// Clears a joint component's pointer when Box2D destroys its joint along with a body.
class JointWatcher final : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override {
        if (auto* owner = reinterpret_cast<WheelJoint2D*>(joint->GetUserData().pointer))
            owner->joint_ = nullptr;
    }
    void SayGoodbye(b2Fixture*) override {}
};

namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

// Tolerant, so a transform recomputed after its parent moved does not count as a change.
bool NearlyEqual(const Transform2D& x, const Transform2D& y) {
    auto near = [](float p, float q, float tolerance) { return std::abs(p - q) <= tolerance; };
    return near(x.a, y.a, 1e-5f) && near(x.b, y.b, 1e-5f) && near(x.c, y.c, 1e-5f) &&
           near(x.d, y.d, 1e-5f) && near(x.tx, y.tx, 1e-4f) && near(x.ty, y.ty, 1e-4f);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine&)
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      filter_(std::make_unique<LayerFilter>()),
      events_(std::make_unique<ContactEvents>()),
      jointWatcher_(std::make_unique<JointWatcher>()) {
    // Box2D's continuous pass costs marbles times impacts on our walls; ours replaces it.
    world_->SetContinuousPhysics(false);
    world_->SetContactFilter(filter_.get());
    world_->SetContactListener(events_.get());
    events_->UseLayersMet(filter_->masks);
    world_->SetDestructionListener(jointWatcher_.get());
    b2BodyDef groundDef;
    ground_ = world_->CreateBody(&groundDef);
    layerNames_[0] = "Default";
}

PhysicsWorld::~PhysicsWorld() {
    // Scene objects are gone by now; only root bodies could be left, and they need the world.
    rootBodies_.clear();
}

// --- Settings ---------------------------------------------------------------------------------

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y))
        return Log::Error("PhysicsWorld::SetGravity: gravity must be finite; unchanged.");
    world_->SetGravity({gravity.x, gravity.y});
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsWorld::SetIterations(int velocity, int position) {
    if (velocity < 1 || position < 1)
        return Log::Error(
            "PhysicsWorld::SetIterations: both counts must be at least 1; unchanged.");
    velocityIterations_ = velocity;
    positionIterations_ = position;
}

// --- Layers -----------------------------------------------------------------------------------

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b))
        return Log::Error("PhysicsWorld::SetLayerCollision: layers are 0 to 31, got " +
                          std::to_string(a) + " and " + std::to_string(b) + ".");
    auto set = [&](int row, int column) {
        uint32_t bit = 1u << column;
        filter_->masks[row] = collide ? filter_->masks[row] | bit : filter_->masks[row] & ~bit;
    };
    set(a, b);
    set(b, a);
    RefilterAll();
}

uint32_t PhysicsWorld::LayersMetBy(int layer) const {
    return ValidLayer(layer) ? filter_->masks[static_cast<size_t>(layer)] : 0;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return ValidLayer(a) && ValidLayer(b) && ((filter_->masks[a] >> b) & 1u);
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (!ValidLayer(layer))
        return Log::Error("PhysicsWorld::SetLayerName: layers are 0 to 31, got " +
                          std::to_string(layer) + ".");
    layerNames_[layer] = std::move(name);
}

const std::string& PhysicsWorld::LayerToName(int layer) const {
    static const std::string kNone;
    return ValidLayer(layer) ? layerNames_[layer] : kNone;
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layerNames_[i] == name) return i;
    return -1;
}

uint32_t PhysicsWorld::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0)
            Log::Warning("PhysicsWorld::GetMask: no layer is named '" + std::string(name) + "'.");
        else
            mask |= 1u << layer;
    }
    return mask;
}

void PhysicsWorld::RefilterAll() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
        b->SetAwake(true);
    }
}

void PhysicsWorld::ObjectLayerChanged(GameObject& object) {
    auto layer = static_cast<uint16_t>(object.layer());
    for (auto& component : object.components()) {
        auto* collider = dynamic_cast<Collider2D*>(component.get());
        if (!collider || !collider->body_) continue;
        // Contacts that end wake their bodies; a body that may meet new ones must be awake.
        for (b2Fixture* f : collider->fixtures_) {
            b2Filter filter = f->GetFilterData();
            filter.categoryBits = layer;
            f->SetFilterData(filter);
        }
        collider->body_->body().SetAwake(true);
    }
}

void PhysicsWorld::ObjectBeingDestroyed(GameObject& object) {
    auto it = rootBodies_.find(&object);
    if (it == rootBodies_.end() || world_->IsLocked()) return;
    b2Body& body = it->second->body();
    if (!body.IsEnabled()) return;
    events_->PairMovedShapes(*world_);  // before its shapes go, as when a collider leaves
    // Its touching contacts end (their trigger exits go out with the next messages) and what
    // rested on it wakes.
    body.SetEnabled(false);
}

// --- Attachment -------------------------------------------------------------------------------

PhysicsBody& PhysicsWorld::AttachTarget(Collider2D& collider) {
    for (GameObject* o = &collider.gameObject(); o; o = o->parent())
        for (auto& component : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get()); rb && !rb->dying_)
                return rb->Body();
    GameObject& root = collider.gameObject().root();
    auto& body = rootBodies_[&root];
    if (!body) body = std::make_unique<PhysicsBody>(*this, root, nullptr);
    return *body;
}

void PhysicsWorld::AttachCollider(Collider2D& collider) {
    PhysicsBody& body = AttachTarget(collider);
    body.Add(collider);
    collider.CreateFixtures();
    body.UpdateMass();
}

void PhysicsWorld::DetachCollider(Collider2D& collider) {
    PhysicsBody& body = *collider.body_;
    // Not before a rebuild: a piece remade as it spawns may sit where it spawned, on top of the
    // others bought in the same frame, and pairing it there would cost far more than the scan.
    events_->PairMovedShapes(*world_);
    collider.DestroyFixtures();
    body.Remove(collider);
    body.UpdateMass();
    if (!body.rigidbody() && body.colliders().empty()) rootBodies_.erase(&body.object());
}

void PhysicsWorld::AddBody(PhysicsBody& body) {
    body.listIndex = bodies_.size();
    bodies_.push_back(&body);
}

void PhysicsWorld::RemoveBody(PhysicsBody& body) {
    PhysicsBody* last = bodies_.back();
    bodies_[body.listIndex] = last;
    last->listIndex = body.listIndex;
    bodies_.pop_back();
}

void PhysicsWorld::RequestJoint(WheelJoint2D& joint) {
    requestedJoints_.emplace_back(joint);
}

// --- The step ---------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    if (stepping_)
        return Log::Error("PhysicsWorld::Step: called from inside a physics message; ignored.");
    if (!(dt > 0) || !std::isfinite(dt))
        return Log::Error("PhysicsWorld::Step: the step must be a positive time; ignored.");
    stepping_ = true;
    events_->EndImpacts();
    SyncFromObjects();
    WakeNearNewShapes();
    MakeRequestedJoints();
    events_->PairMovedShapes(*world_);  // a long list, from the moving side
    world_->Step(dt, velocityIterations_, positionIterations_);
    events_->EnableHiddenVertexContacts();
    SweepMovedBodies(bodies_, dt, *events_);
    events_->MovedShapesPaired();
    WriteBackToObjects();
    events_->Dispatch();
    stepping_ = false;
}

// Only bodies whose object moved are touched. Colliders on the body's own object move with it;
// colliders on child objects can also move on their own, so their versions are compared too.
void PhysicsWorld::SyncFromObjects() {
    for (PhysicsBody* body : bodies_) {
        if (!body->body().IsEnabled()) continue;  // caught up when it is switched back on
        GameObject& object = body->object();
        uint64_t version = object.worldVersion();
        bool moved = version != body->syncedVersion;
        if (moved) {
            body->syncedVersion = version;
            body->MoveToObject();
            // A joint holding a teleported wheel on an automatic anchor moves its anchor along.
            for (b2JointEdge* edge = body->body().GetJointList(); edge; edge = edge->next) {
                auto* joint = reinterpret_cast<WheelJoint2D*>(edge->joint->GetUserData().pointer);
                if (joint && joint->autoConfigure_) RequestJoint(*joint);
            }
        }
        body->awakeBeforeStep = body->body().IsAwake();
        body->stepStart = body->body().GetTransform();
        for (Collider2D* collider : body->colliders()) {
            if (&collider->gameObject() == &object) {
                if (moved) movedColliders_.push_back(collider);
                continue;
            }
            uint64_t own = collider->gameObject().worldVersion();
            if (own == collider->syncedVersion_) continue;
            collider->syncedVersion_ = own;
            movedColliders_.push_back(collider);
        }
    }
    // Outside the loop: moving a collider to another body may add or remove bodies.
    for (Collider2D* collider : movedColliders_) {
        if (!collider->body_) continue;
        if (&AttachTarget(*collider) != collider->body_) {
            DetachCollider(*collider);  // it was moved under another root or rigidbody
            AttachCollider(*collider);
        } else if (!NearlyEqual(collider->RelativeTransform(), collider->builtTransform_)) {
            collider->Rebuild();
        }
    }
    movedColliders_.clear();
}

void PhysicsWorld::WakeNear(std::span<b2Fixture* const> fixtures) {
    const size_t first = wakeBoxes_.size();
    wakeBoxes_.emplace_back();  // the union, filled below
    // Grown by Box2D's margin: a body that close will meet the shape when it next moves.
    const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
    for (const b2Fixture* f : fixtures)
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB box = f->GetAABB(child);
            box.lowerBound -= margin;
            box.upperBound += margin;
            wakeBoxes_.push_back(box);
        }
    if (wakeBoxes_.size() == first + 1) {
        wakeBoxes_.pop_back();
        return;
    }
    b2AABB all = wakeBoxes_[first + 1];
    for (size_t i = first + 2; i < wakeBoxes_.size(); ++i) all.Combine(wakeBoxes_[i]);
    wakeBoxes_[first] = all;
    wakeRuns_.push_back({first, wakeBoxes_.size() - first});
}

void PhysicsWorld::WakeNearNewShapes() {
    if (wakeRuns_.empty()) return;
    for (PhysicsBody* body : bodies_) {
        b2Body& b = body->body();
        if (b.GetType() == b2_staticBody || b.IsAwake() || !b.IsEnabled()) continue;
        auto near = [&](const b2AABB& box) {
            for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext())
                for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child)
                    if (b2TestOverlap(f->GetAABB(child), box)) return true;
            return false;
        };
        for (const WakeRun& run : wakeRuns_) {
            if (!near(wakeBoxes_[run.first])) continue;
            const auto boxes = std::span(wakeBoxes_).subspan(run.first + 1, run.count - 1);
            if (std::any_of(boxes.begin(), boxes.end(), near)) {
                b.SetAwake(true);
                break;
            }
        }
    }
    wakeBoxes_.clear();
    wakeRuns_.clear();
}

void PhysicsWorld::MakeRequestedJoints() {
    if (requestedJoints_.empty()) return;
    std::vector<Ref<WheelJoint2D>> requested = std::move(requestedJoints_);
    requestedJoints_.clear();
    for (auto& ref : requested)
        if (WheelJoint2D* joint = ref.Get(); joint && joint->isActiveAndEnabled()) {
            joint->Destroy();
            joint->Create();
        }
}

void PhysicsWorld::WriteBackToObjects() {
    for (PhysicsBody* body : bodies_) {
        const b2Body& b = body->body();
        if (b.GetType() == b2_staticBody || !b.IsEnabled()) continue;
        if (!b.IsAwake() && !body->awakeBeforeStep) continue;
        body->MoveObjectToBody();
        // Child colliders moved along with the body; nothing about them changed.
        for (Collider2D* collider : body->colliders())
            if (&collider->gameObject() != &body->object())
                collider->syncedVersion_ = collider->gameObject().worldVersion();
    }
}

}  // namespace engine
