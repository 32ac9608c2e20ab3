/*
 * Gathers the parts of one piece call by call, then assembles them into a template in Build, which
 * changes nothing in the builder. A wall is kept twice: as rounded collider JSON for its track
 * layer, and as the unrounded polyline the display mesh is drawn from. Decor reaches only the
 * mesh. InBlock and OutBlock must be called before Build, or null stands in their places among the
 * children.
 */
#include "tools/piecegen/PieceBuilder.h"

#include <cmath>

#include "tools/piecegen/SlideScriptHook.h"

namespace piecegen {

// Rounds in double, so 0.1f is written as 0.1 and not with the float's stray digits. A value like
// -0.0004 rounds to negative zero, which the comparison catches.
double Round3(float v) {
    const double r = std::round(static_cast<double>(v) * 1000) / 1000;
    return r == 0 ? 0.0 : r;  // no "-0" in the files
}

Json Point(Vec2 p) {
    return Json::array({Round3(p.x), Round3(p.y)});
}

Json Point3(Vec2 p) {
    return Json::array({Round3(p.x), Round3(p.y), 0});
}

Json TriggerBox(Vec2 size) {
    return Json::array({{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", Point(size)}}});
}

namespace {

// Low enough that a marble spinning the wrong way after a bounce loses little speed.
constexpr double kWallFriction = 0.2;

Json Points(const Polyline& line) {
    Json out = Json::array();
    for (Vec2 p : line) {
        // Compares points after rounding: x of 1.0001 and 1.0004 both become 1. Only neighbours
        // are compared, so a closed line keeps its repeated end point.
        Json point = Point(p);
        // Rounding can fold neighbouring samples onto one another; Box2D refuses such edges.
        if (!out.empty() && out.back() == point) continue;
        out.push_back(point);
    }
    return out;
}

Json TriggerObject(const std::string& name, Vec2 position, Vec2 size) {
    return {{"name", name},
            {"layer", kTriggerLayer},
            {"position", Point3(position)},
            {"components", TriggerBox(size)}};
}

}  // namespace

PieceBuilder::PieceBuilder(std::string templateName, Vec2 size)
    : name_(std::move(templateName)), size_(size) {}

void PieceBuilder::Wall(const Polyline& points, Surface surface, float bounciness) {
    Json edge = {
        {"type", "EdgeCollider2D"}, {"points", Points(points)}, {"friction", kWallFriction}};
    if (bounciness > 0) edge["bounciness"] = Round3(bounciness);
    (surface == Surface::Slide ? slideWalls_ : secretWalls_).push_back(std::move(edge));
    // Call order matters here: DisplayMesh looks at the walls just before and after this one to
    // find the other side of its tube.
    walls_.push_back(points);
}

void PieceBuilder::Pin(Vec2 centre, float radius, float bounciness) {
    slideWalls_.push_back({{"type", "CircleCollider2D"},
                           {"offset", Point(centre)},
                           {"radius", Round3(radius)},
                           {"bounciness", Round3(bounciness)}});
    discs_.push_back({centre, radius, true});
}

void PieceBuilder::Decor(Disc disc) {
    discs_.push_back(disc);
}

void PieceBuilder::InBlock(Vec2 position, Vec2 size, Vec2 boxOffset) {
    inJson_ = TriggerObject("InBlock", position, size);
    // Moves only the collider, the first component; the object's position, where pieces join,
    // stays put.
    if (boxOffset.x != 0 || boxOffset.y != 0)
        inJson_["components"][0]["offset"] =
            Json::array({Round3(boxOffset.x), Round3(boxOffset.y)});
}

void PieceBuilder::OutBlock(Vec2 position, Vec2 size) {
    outJson_ = TriggerObject("OutBlock", position, size);
}

Json& PieceBuilder::Region(const std::string& name, Vec2 position, Vec2 size, float rotationDeg,
                           Json components) {
    Json region = TriggerObject(name, position, size);
    if (rotationDeg != 0) region["rotation"] = Json::array({0, 0, Round3(rotationDeg)});
    // Appended after the box, which stays at index 0.
    for (auto& c : components) region["components"].push_back(c);
    return Child(std::move(region));
}

// The reference points into children_, so a later Child or Region call may invalidate it; finish
// editing before adding more.
Json& PieceBuilder::Child(Json child) {
    children_.push_back(std::move(child));
    return children_.back();
}

Json PieceBuilder::DisplayMesh() const {
    return piecegen::DisplayMesh(walls_, discs_);
}

Json PieceBuilder::Build() const {
    Json children = Json::array({inJson_, outJson_});
    children.push_back({{"name", "DragCollider"},
                        {"tag", "dragTag"},
                        {"layer", kDragLayer},
                        {"components", TriggerBox(size_)}});
    if (!slideWalls_.empty())
        children.push_back(
            {{"name", "Track"}, {"layer", kSlideLayer}, {"components", slideWalls_}});
    if (!secretWalls_.empty())
        children.push_back(
            {{"name", "SecretTrack"}, {"layer", kSecretLoopLayer}, {"components", secretWalls_}});
    for (const auto& c : children_) children.push_back(c);
    Json components = RootComponents();
    // RootMesh in Main.cpp takes the first MeshRenderer in this list for the mesh library.
    components.push_back(MeshRendererComponent(DisplayMesh()));
    return {
        {"name", name_}, {"tag", "slideTag"}, {"components", components}, {"children", children}};
}

}  // namespace piecegen
