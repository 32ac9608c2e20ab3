/*
 * Creates its markers once, hidden, and in each LateUpdate decides which of them show. The
 * selected piece's position controls the field outline; while that piece is being dragged, its two
 * ends are also marked and compared with the opposite ends of the other tagged pieces. The query
 * methods read the markers' active state, so they report what the last LateUpdate left on screen.
 */
#include "core/PlacementGuides.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/GameScript.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "pieces/SlideScript.h"

namespace tumblewick {

namespace {

// Over the pieces and the marbles.
constexpr int kGuideOrder = 200;
constexpr float kEdgeWidth = 0.3f;
constexpr engine::Color kEdgeColor{1, 0.42f, 0.3f, 0.85f};
constexpr float kEndDiameter = 0.45f;
constexpr engine::Color kEntranceColor{0.3f, 0.9f, 0.45f, 0.95f};
constexpr engine::Color kExitColor{1, 0.6f, 0.15f, 0.95f};
// Larger than the disc's radius of 0.225, so the ring circles the end marker with a gap instead of
// covering it.
constexpr float kJoinRadius = 0.5f;
constexpr float kJoinWidth = 0.12f;
constexpr engine::Color kJoinColor{1, 1, 0.35f, 1};
constexpr int kRingPoints = 20;

engine::Ref<engine::GameObject> Disc(engine::Engine& engine, const char* name,
                                     engine::Color color) {
    engine::GameObject& object = engine.CreateObject(name);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(engine::Sprite::Disc(kEndDiameter));
    sprite.color = color;
    // Discs draw over the field outline, and rings, one step higher, over the discs.
    sprite.sortingOrder = kGuideOrder + 1;
    object.SetActive(false);
    return &object;
}

engine::Ref<engine::GameObject> Ring(engine::Engine& engine, const char* name) {
    engine::GameObject& object = engine.CreateObject(name);
    auto& line = object.AddComponent<engine::LineRenderer>();
    std::vector<engine::Vec3> points;
    for (int i = 0; i < kRingPoints; ++i) {
        // Twenty points lie 18 degrees apart, from 0 to 342; the first is not repeated because the
        // loop setting closes the ring.
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kRingPoints;
        points.push_back({kJoinRadius * std::cos(a), kJoinRadius * std::sin(a), 0});
    }
    // The points are offsets from the object, so moving the object in Show carries the ring along;
    // in world space it would stay around the origin.
    line.SetUseWorldSpace(false);
    line.SetPositions(points);
    line.SetLoop(true);
    line.SetWidth(kJoinWidth);
    line.color = kJoinColor;
    line.sortingOrder = kGuideOrder + 2;
    object.SetActive(false);
    return &object;
}

// Moves a marker only when it is to be shown, flattened to z = 0, and touches the active state
// only on a change.
void Show(const engine::Ref<engine::GameObject>& object, bool shown, engine::Vec3 at = {}) {
    if (!object) return;
    if (shown) object->SetPosition({at.x, at.y, 0});
    if (object->activeSelf() != shown) object->SetActive(shown);
}

// Where a piece's end lies when the piece rests, or nothing when it has no such end.
bool EndOf(const SlideScript& piece, const char* end, engine::Vec3& at) {
    const engine::GameObject* child = piece.gameObject().FindChild(end);
    if (!child) return false;
    // Uses the resting offset rather than the child's current position; at is left unchanged when
    // the child is missing.
    at = piece.gameObject().position() + piece.RestingOffset(*child);
    return true;
}

bool Near(engine::Vec3 a, engine::Vec3 b) {
    // Depth is ignored. Offsets of 0.03 on both axes give about 0.042 and count as near; 0.04 on
    // both gives about 0.057 and does not.
    return engine::Vec2{a.x - b.x, a.y - b.y}.Length() < PlacementGuides::kJoinDistance;
}

}  // namespace

void PlacementGuides::Start() {
    if (!gameScript) gameScript = gameObject().GetComponent<GameScript>();
    engine::Engine& e = engine();
    engine::GameObject& edges = e.CreateObject("Field Edges");
    auto& line = edges.AddComponent<engine::LineRenderer>();
    // The boundaries are half extents around the origin: 100 and 60 make a field 200 wide and 120
    // high.
    const float x = gameScript ? gameScript->xCamBoundary : 100;
    const float y = gameScript ? gameScript->yCamBoundary : 60;
    const std::array<engine::Vec3, 4> corners{{{-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}}};
    line.SetPositions(corners);
    line.SetLoop(true);
    line.SetWidth(kEdgeWidth);
    line.color = kEdgeColor;
    line.sortingOrder = kGuideOrder;
    edges.SetActive(false);
    bounds_ = &edges;
    entrance_ = Disc(e, "Entrance Marker", kEntranceColor);
    exit_ = Disc(e, "Exit Marker", kExitColor);
    entranceJoin_ = Ring(e, "Entrance Join Marker");
    exitJoin_ = Ring(e, "Exit Join Marker");
}

void PlacementGuides::LateUpdate() {
    const SlideScript* selected = gameScript ? gameScript->selectedSlide.Get() : nullptr;
    bool nearEdge = false;
    if (selected && gameScript) {
        const engine::Vec3 p = selected->gameObject().position();
        // With a boundary of 100 the edges appear once x passes 92 on either side, and they stay
        // shown beyond the boundary.
        nearEdge = std::fabs(p.x) > gameScript->xCamBoundary - kNearEdge ||
                   std::fabs(p.y) > gameScript->yCamBoundary - kNearEdge;
    }
    Show(bounds_, nearEdge);
    // A selected piece that is not being dragged passes null, which hides the end markers and
    // rings.
    ShowEnds(selected && selected->following ? selected : nullptr);
}

void PlacementGuides::ShowEnds(const SlideScript* dragged) {
    engine::Vec3 in{}, out{};
    const bool hasIn = dragged && EndOf(*dragged, "InBlock", in);
    const bool hasOut = dragged && EndOf(*dragged, "OutBlock", out);
    bool inJoined = false, outJoined = false;
    if (hasIn || hasOut) {
        for (engine::GameObject* other : engine().FindGameObjectsWithTag("slideTag")) {
            const auto* piece = other->GetComponent<SlideScript>();
            // The dragged piece can be among the tagged objects and must not be joined to itself.
            if (!piece || piece == dragged) continue;
            engine::Vec3 end{};
            // The hasIn test comes first because in stays at the origin when there is no entrance,
            // and an exit lying there would match.
            if (hasIn && EndOf(*piece, "OutBlock", end) && Near(end, in)) inJoined = true;
            if (hasOut && EndOf(*piece, "InBlock", end) && Near(end, out)) outJoined = true;
        }
    }
    Show(entrance_, hasIn, in);
    Show(exit_, hasOut, out);
    Show(entranceJoin_, inJoined, in);
    Show(exitJoin_, outJoined, out);
}

bool PlacementGuides::BoundsShown() const {
    return bounds_ && bounds_->activeSelf();
}

bool PlacementGuides::EndsShown() const {
    // Needs both markers, so a dragged piece with a single end gives false.
    return entrance_ && exit_ && entrance_->activeSelf() && exit_->activeSelf();
}

int PlacementGuides::JoinsShown() const {
    int joins = 0;
    for (const auto* ring : {&entranceJoin_, &exitJoin_})
        if (*ring && (*ring)->activeSelf()) ++joins;
    return joins;
}

}  // namespace tumblewick
