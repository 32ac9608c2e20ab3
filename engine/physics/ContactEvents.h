#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory_resource>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

class Collider2D;
class GameObject;

/// Keeps track of which collider pairs touch and turns that into component messages.
///
/// Box2D reports contacts per shape, and a collider may have many shapes (an edge chain, a split
/// polygon), so touching shape pairs are counted per collider pair. While Box2D steps, the
/// listener only counts and remembers which pairs changed; Dispatch then compares each changed
/// pair with what was last reported, so a pair that stops and starts again within one step (a
/// shape being remade, a marble rolling from one segment onto the next) reports nothing.
/// Internal to the physics layer.
class ContactEvents final : public b2ContactListener {
public:
    ContactEvents();
    ~ContactEvents() override;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    /// Switches off, for this step, a round shape's contact with a wall segment's hidden end
    /// (`MeetsHiddenVertex`).
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    /// Switches the contacts PreSolve switched off back on. Call right after Box2D's step:
    /// Box2D would only do so as it next updates them, and until then the continuous pass
    /// would not see them, so a marble could pass a segment whose end it last touched.
    void EnableHiddenVertexContacts();
    /// A moving shape met wall during the step, ahead of any contact Box2D has seen touch: it
    /// counts as touching until EndImpacts, so the pair's enter carries the impact (point,
    /// normal out of wall, the mover's velocity before it met) even when the mover has
    /// bounced clear by the end of the step.
    void Impact(const b2Fixture& mover, const b2Fixture& wall, b2Vec2 point, b2Vec2 normal,
                b2Vec2 moverVelocity);
    /// Ends the touches of the last step's impacts; called before the next step, whose
    /// contacts then say whether the pairs still touch.
    void EndImpacts();

    /// Delivers what changed since the last call, then the trigger stays; called after a step.
    void Dispatch();
    /// Forgets every pair of a collider that is being switched off and reports the exits of its
    /// entered trigger pairs at once. bodyObject is the object of the rigidbody the collider was
    /// attached to (it may be detached by now). Call once its shapes are gone or its body is off.
    void Release(Collider2D& collider, GameObject* bodyObject);
    /// Forgets every pair of a collider without any message.
    void Forget(Collider2D& collider);

    /// Counts shapes (fixture children) that went into Box2D's list of moved shapes, which holds
    /// every shape made or moved by hand since Box2D last paired them.
    void NoteMovedShapes(int32_t count) { movedShapes_ += count; }
    /// Box2D scans that whole list for every shape it destroys, so dropping thousands of shapes
    /// after making thousands (a load replacing every piece) takes quadratic time. When the list
    /// is long, this has Box2D pair the listed shapes now, as the next step would; call it before
    /// destroying shapes. Nothing happens while the world is locked.
    void PairMovedShapes(b2World& world);
    /// Has Box2D pair every listed shape now, however short the list, so that each shape's
    /// contact list is complete before the next step; a long list (a load, a rebuild) is
    /// paired from the moving side (`PairMovedShapesFromMovingSide`). Nothing happens while the
    /// world is locked.
    void PairMovedShapesNow(b2World& world);
    /// The step paired every listed shape.
    void MovedShapesPaired() { movedShapes_ = 0; }
    /// The world's layer filter as a table (the layers each layer meets), which lets the early
    /// pairing skip searches that could find nothing to pair.
    void UseLayersMet(std::span<const uint32_t> layersMet) { layersMet_ = layersMet; }

private:
    struct Pair {
        Collider2D* a;  // the lower collider id
        Collider2D* b;
        uint64_t serial;      // tells a pair from a later pair of the same colliders
        int32_t touching;     // touching shape pairs
        uint32_t stamp;       // dispatch round in which the pair last changed
        uint32_t enterRound;  // dispatch round in which the enter was reported
        bool trigger;
        bool reported;  // the enter message went out and the exit has not yet
        bool met;       // how the pair met is recorded for this touch
        // How the solid pair met, seen from a: b's normal towards a, a's velocity relative to b.
        Vec2 normal;
        Vec2 relativeVelocity;
        Vec2 points[2];
        int pointCount;
    };
    struct PairRef {
        uint64_t key;
        uint64_t serial;
    };

    using PairMap = std::pmr::unordered_map<uint64_t, Pair>;

    // Counts one more touching shape pair for two fixtures; nullptr when one has no collider.
    Pair* Touch(const b2Fixture& fa, const b2Fixture& fb, uint64_t& key);
    // Counts one touching shape pair fewer.
    static void Untouch(Pair& pair);
    // Whether the solid pair's meeting, which the enter reports, is still to be recorded.
    static bool NeedsMeeting(const Pair& pair);
    void RecordMeeting(Pair& pair, const b2Fixture& fa, std::span<const b2Vec2> points,
                       b2Vec2 normalAToB, b2Vec2 velocityA, b2Vec2 velocityB);
    PairMap::iterator Erase(PairMap::iterator it);
    void MarkChanged(Pair& pair, uint64_t key);
    void ReportChange(uint64_t key, Pair& pair);
    void ReportEnter(uint64_t key, Pair& pair);
    void ReportStay(const Pair& pair);
    template <class F>
    void Deliver(const Pair& pair, F&& message, uint32_t only = 0);

    // Pair nodes come from a pool that keeps freed nodes, so steady play allocates nothing.
    std::pmr::unsynchronized_pool_resource pool_;
    PairMap pairs_{&pool_};
    std::vector<uint64_t> changed_;
    std::vector<uint64_t> dispatching_;
    std::vector<PairRef> stays_;
    std::vector<PairRef> impacts_;                  // pairs touching until EndImpacts
    std::vector<b2Contact*> hiddenVertexContacts_;  // switched off in this step
    // The pair whose enter or stay is being delivered: if a reaction switches one side off, its
    // exit waits until both sides have heard the enter.
    uint64_t deliveringSerial_ = 0;
    bool deliveringExit_ = false;
    uint64_t lastSerial_ = 0;
    uint32_t round_ = 1;
    int32_t movedShapes_ = 0;
    std::span<const uint32_t> layersMet_;
};

}  // namespace engine
