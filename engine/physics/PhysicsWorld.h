#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/ObjectSlots.h"

class b2Body;
class b2Fixture;
class b2World;
struct b2AABB;

namespace engine {

class Collider2D;
class ContactEvents;
class Engine;
class GameObject;
class JointWatcher;
class LayerFilter;
class PhysicsBody;
class Rigidbody2D;
class WheelJoint2D;

/// Number of physics layers: a layer is 0 to kLayerCount - 1, a layer mask has one bit per layer.
constexpr int kLayerCount = 32;
/// The mask with every layer.
constexpr uint32_t kAllLayers = 0xffff'ffffu;

/// The 2D physics of one engine: a Box2D world, the layer collision matrix and layer names, ray
/// and overlap queries, and the fixed step that moves the bodies and reports contacts.
///
/// Contacts are collected while Box2D steps and reported to components right after it, in the
/// order the contacts changed, so reactions may destroy objects, switch colliders or change
/// layers. Trigger pairs get OnTriggerEnter2D in the step they start to overlap, OnTriggerStay2D
/// in every later step while they overlap, and OnTriggerExit2D when they stop; a collider that
/// is disabled, deactivated, destroyed or whose body stops being simulated reports its exits at
/// once. Solid pairs get OnCollisionEnter2D once when they start touching. Both respect the
/// layer collision matrix. Messages go to the enabled components of both colliders' objects and
/// of their rigidbodies' objects where those differ; an object already being destroyed gets no
/// new enter or stay messages.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Settings -----------------------------------------------------------------------------

    /// Gravity in units per second squared; (0, -9.81) at start.
    Vec2 gravity() const;
    /// Changes gravity and wakes every body so resting ones feel it.
    void SetGravity(Vec2 gravity);
    /// Solver velocity iterations per step (8 at start).
    int velocityIterations() const { return velocityIterations_; }
    /// Solver position iterations per step (3 at start).
    int positionIterations() const { return positionIterations_; }
    /// Sets both iteration counts; each must be at least 1.
    void SetIterations(int velocity, int position);
    /// Whether ray and overlap queries report trigger colliders (true at start).
    bool queriesHitTriggers = true;

    // --- Layers -------------------------------------------------------------------------------

    /// Lets colliders on layers a and b meet (or stops them), in both directions. Every layer
    /// meets every layer at start.
    void SetLayerCollision(int a, int b, bool collide);
    /// Whether colliders on layers a and b meet.
    bool LayersCollide(int a, int b) const;
    /// Names a layer ("Slide Layer"); layer 0 is "Default" at start.
    void SetLayerName(int layer, std::string name);
    /// The layer's name; empty for an unnamed or invalid layer.
    const std::string& LayerToName(int layer) const;
    /// The layer with this name, or -1.
    int NameToLayer(std::string_view name) const;
    /// The mask of the named layers; an unknown name adds nothing and is logged.
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    // --- Queries ------------------------------------------------------------------------------
    // Queries see bodies where the last step left them: an object moved by game code is found
    // at its new place after the next step. Colliders switched on or changed count at once.

    /// Every collider the ray meets within distance on the masked layers, nearest first (ties by
    /// collider creation order), one hit per collider at the point where the ray first meets it.
    /// A ray that starts inside a collider does not report that collider. A zero direction
    /// meets nothing.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                         float distance = std::numeric_limits<float>::infinity(),
                                         uint32_t layerMask = kAllLayers) const;
    /// The nearest hit of the same ray, without building a list.
    std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction,
                                        float distance = std::numeric_limits<float>::infinity(),
                                        uint32_t layerMask = kAllLayers) const;
    /// The masked layers (one bit each, as in the mask) on which a ray from body's position
    /// meets a collider body can collide with or trigger, never body's own. It looks only at the
    /// shapes the broad phase has paired with body's, which is far cheaper than Raycast in a
    /// crowded world and finds the same colliders while the ray stays within the pairing margin
    /// (0.1 units) around body's shapes. A longer ray is cast through the whole world, on the
    /// same layers. One call answers for several layers at once, as a ground probe needs.
    uint32_t LayersHitFromBody(const Rigidbody2D& body, Vec2 direction, float distance,
                               uint32_t layerMask) const;
    /// Every collider on the masked layers whose area contains the point, in creation order.
    /// Edges have no area and never contain a point.
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers) const;
    /// Every collider on the masked layers that overlaps the circle, in creation order.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                              uint32_t layerMask = kAllLayers) const;

    // --- Engine hooks -------------------------------------------------------------------------

    /// One fixed step: moves bodies whose objects game code moved, simulates dt seconds, writes
    /// the moving bodies' poses back into their objects and reports the contacts.
    /// @warning Called by the engine; calling it from a physics message is refused.
    void Step(float dt);
    /// Applies an object's new layer to its colliders at once.
    void ObjectLayerChanged(GameObject& object);
    /// A root object on its way out takes its static colliders out of the simulation at once:
    /// they stop meeting anything and queries stop finding them, while its components live on
    /// until the end of the frame. Replacing every piece then does not pair the new pieces'
    /// shapes with the old ones lying in the same places.
    void ObjectBeingDestroyed(GameObject& object);
    /// The Box2D world underneath, to read only (the benchmarks copy it into a bare baseline).
    /// @warning Its bodies, fixtures and joints belong to the components: never change them.
    const b2World& box2dWorld() const { return *world_; }

private:
    friend class Collider2D;
    friend class ContactEvents;
    friend class PhysicsBody;
    friend class Rigidbody2D;
    friend class WheelJoint2D;

    b2World& world() const { return *world_; }
    ContactEvents& events() const { return *events_; }
    b2Body& ground() const { return *ground_; }
    uint32_t NextColliderId() { return ++lastColliderId_; }
    // The mask of the layers that colliders on layer meet.
    uint32_t LayersMetBy(int layer) const;

    // Attachment of colliders to bodies.
    void AttachCollider(Collider2D& collider);
    void DetachCollider(Collider2D& collider);
    PhysicsBody& AttachTarget(Collider2D& collider);
    void AddBody(PhysicsBody& body);
    void RemoveBody(PhysicsBody& body);
    void RefilterAll();
    // Joints are made at the start of the next step, once every body they name exists.
    void RequestJoint(WheelJoint2D& joint);

    // Sleeping bodies near shapes that appeared or moved since the last step are woken as the
    // step begins, all at once: a search of the broad phase per new collider would walk every
    // wall segment near it, and a load makes thousands.
    void WakeNear(std::span<b2Fixture* const> fixtures);
    void WakeNearNewShapes();

    // The parts of a step.
    void SyncFromObjects();
    void MakeRequestedJoints();
    void WriteBackToObjects();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<LayerFilter> filter_;
    std::unique_ptr<ContactEvents> events_;
    std::unique_ptr<JointWatcher> jointWatcher_;
    b2Body* ground_ = nullptr;
    std::vector<PhysicsBody*> bodies_;
    std::unordered_map<const GameObject*, std::unique_ptr<PhysicsBody>> rootBodies_;
    std::vector<Collider2D*> movedColliders_;
    // Broad-phase boxes of the shapes to wake near, one run per collider after its union.
    struct WakeRun {
        size_t first;
        size_t count;
    };
    std::vector<b2AABB> wakeBoxes_;
    std::vector<WakeRun> wakeRuns_;
    std::vector<Ref<WheelJoint2D>> requestedJoints_;
    std::array<std::string, kLayerCount> layerNames_;
    uint32_t lastColliderId_ = 0;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    bool stepping_ = false;
};

}  // namespace engine
