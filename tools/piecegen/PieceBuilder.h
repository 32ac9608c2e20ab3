#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/piecegen/Geometry.h"
#include "tools/piecegen/PieceLook.h"

namespace piecegen {

using Json = nlohmann::ordered_json;

/// Layers of the piece content; they match content/Physics/Layers.json.
constexpr int kSlideLayer = 9;
constexpr int kTriggerLayer = 10;
constexpr int kSecretLoopLayer = 12;
constexpr int kDragLayer = 13;

/// Half the inner width of a tube: a marble of radius 0.25 rolls with room to spare.
constexpr float kTubeHalfWidth = 0.4f;
/// How far a tube's funnel mouth opens on each side, and how far it rises above the InBlock.
constexpr float kMouthHalfWidth = 0.7f;
constexpr float kMouthRise = 0.35f;
/// Width of regions across a tube: narrower than the tube, so a marble outside it never
/// reaches in.
constexpr float kRegionWidth = 0.6f;
/// Where the centre line starts below the InBlock and ends above the OutBlock.
constexpr float kMouthDepth = 0.2f;
constexpr float kExitLip = 0.3f;

/// A number as templates show it: three decimals.
double Round3(float v);
/// [x, y] rounded; [x, y, 0] with z.
Json Point(Vec2 p);
Json Point3(Vec2 p);

/// Which of the two track layers a wall is on.
enum class Surface { Slide, SecretLoop };

/// Builds one piece template: the root with its tag, the InBlock / OutBlock triggers, the pick-up
/// collider, the walls (one child per track layer, so the piece stays one static body) and any
/// regions or role children.
class PieceBuilder {
public:
    PieceBuilder(std::string templateName, Vec2 size);

    /// A two-sided wall along points.
    void Wall(const Polyline& points, Surface surface = Surface::Slide, float bounciness = 0);
    /// A solid round pin.
    void Pin(Vec2 centre, float radius, float bounciness = 0.2f);
    /// The entrance and exit triggers. Chaining joins pieces at the triggers' positions; the
    /// entrance's box may sit boxOffset away from that point.
    void InBlock(Vec2 position, Vec2 size = {0.8f, 0.8f}, Vec2 boxOffset = {});
    void OutBlock(Vec2 position, Vec2 size = {0.8f, 0.8f});
    /// A trigger region; components are added to its box collider.
    Json& Region(const std::string& name, Vec2 position, Vec2 size, float rotationDeg = 0,
                 Json components = Json::array());
    /// A round part of the look with no collider of its own (the bumper's face, a wheel's
    /// housing).
    void Decor(Disc disc);
    /// Adds a child object as it is.
    Json& Child(Json child);
    /// The display mesh: the walls, pins and decor as they look.
    Json DisplayMesh() const;
    /// The finished template; its root shows the display mesh as the piece's first renderer.
    Json Build() const;

private:
    std::string name_;
    Vec2 size_;
    Json inJson_;
    Json outJson_;
    Json slideWalls_ = Json::array();
    Json secretWalls_ = Json::array();
    Json children_ = Json::array();
    std::vector<Polyline> walls_;
    std::vector<Disc> discs_;
};

/// Components of a trigger box of this size.
Json TriggerBox(Vec2 size);

}  // namespace piecegen
