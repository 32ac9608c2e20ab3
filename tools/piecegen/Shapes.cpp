/*
 * Turns a centre line and a few positions into the walls, layer switches and wheel of a piece. A
 * path is first built between two block positions, then offset to both sides to make walls, which
 * go to the PieceBuilder. Where the centre line crosses itself, the arc lengths of the crossing's
 * two passes decide where the tube is sliced and which layer each slice gets. Wall cutting and the
 * wheel's JSON stand apart from that flow, and nothing here keeps state between calls.
 */
#include "tools/piecegen/Shapes.h"

#include <algorithm>
#include <cmath>

#include "tools/piecegen/PieceLook.h"

namespace piecegen {

namespace {

// How far past the crossing the layer switches happen, along the path, and how much the two
// layers' walls overlap there so a marble is held whichever layer it is on.
constexpr float kSwitchDistance = 1.5f;
// Added to both slices at a switch, so 1.0 of arc length there has walls on both layers.
constexpr float kWallOverlap = 0.5f;

// Solves a + t*r = c + u*s, so t and u are fractions along each segment and end points count as
// hits. Parallel segments, even overlapping ones, give false and leave t and u unset.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float& t, float& u) {
    const Vec2 r = b - a;
    const Vec2 s = d - c;
    const float den = Cross(r, s);
    if (std::fabs(den) < 1e-9f) return false;
    t = Cross(c - a, s) / den;
    u = Cross(c - a, r) / den;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

}  // namespace

// The path starts kMouthDepth below in, so the first waypoint must share in's x for the marble to
// drop vertically; the last must likewise share out's x.
Polyline TubePath(Vec2 in, const std::vector<Vec2>& waypoints, Vec2 out, float radius) {
    std::vector<Vec2> points{in + Vec2{0, -kMouthDepth}};
    points.insert(points.end(), waypoints.begin(), waypoints.end());
    points.push_back(out + Vec2{0, kExitLip});
    return RoundedPath(points, radius);
}

std::vector<Polyline> TubeWalls(const Polyline& centre, bool mouth) {
    std::vector<Polyline> walls;
    for (float side : {1.0f, -1.0f}) {
        Polyline wall = Offset(centre, side * kTubeHalfWidth);
        if (mouth) {
            const Vec2 start = centre.front();
            // Scaling the sideways offset widens it to kMouthHalfWidth. Adding kMouthDepth undoes
            // the drop TubePath made, so the funnel's rim ends kMouthRise above the InBlock.
            const Vec2 flare = start + (wall.front() - start) * (kMouthHalfWidth / kTubeHalfWidth) +
                               Vec2{0, kMouthRise + kMouthDepth};
            wall.insert(wall.begin(), flare);
        }
        walls.push_back(std::move(wall));
    }
    return walls;
}

void SimpleTube(PieceBuilder& b, Vec2 in, Vec2 out, const Polyline& centre) {
    b.InBlock(in);
    b.OutBlock(out);
    for (const Polyline& wall : TubeWalls(centre)) b.Wall(wall);
}

// Tests each segment against the later ones, with si and sj the arc lengths where they start. With
// unit segments, i = 2, t = 0.5 and j = 6, u = 0.25 give 1.5 and 5.25.
bool FindCrossing(const Polyline& line, float& first, float& second) {
    float si = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        const float li = (line[i] - line[i - 1]).Length();
        float sj = si + li;
        for (size_t j = i + 1; j < line.size(); ++j) {
            const float lj = (line[j] - line[j - 1]).Length();
            float t = 0, u = 0;
            // Near neighbours are skipped, since adjacent segments share a point and would count
            // as a crossing.
            if (j > i + 2 && SegmentsCross(line[i - 1], line[i], line[j - 1], line[j], t, u)) {
                first = si + t * li;
                second = sj + u * lj;
                return true;
            }
            sj += lj;
        }
        si += li;
    }
    return false;
}

// With passes at 4 and 12 and enterAt 9, the switches sit at 9 and 13.5 and the slices are 0 to
// 9.5, 8.5 to 14 and 13 to the end. enterAt must stay well short of the second pass, or ordinary
// walls would block the first.
void LoopTube(PieceBuilder& b, Vec2 in, Vec2 out, const Polyline& centre, float enterAt) {
    b.InBlock(in);
    b.OutBlock(out);
    float first = 0, second = 0;
    if (!FindCrossing(centre, first, second)) {
        for (const Polyline& wall : TubeWalls(centre)) b.Wall(wall);
        return;
    }
    const float total = Length(centre);
    const float enter = std::max(first + kSwitchDistance, enterAt);
    const float leave = second + kSwitchDistance;
    for (const Polyline& wall : TubeWalls(Slice(centre, 0, enter + kWallOverlap))) b.Wall(wall);
    // No mouth on this slice or the next: they start inside the tube, where a flare would stick
    // out.
    for (const Polyline& wall :
         TubeWalls(Slice(centre, enter - kWallOverlap, leave + kWallOverlap), false))
        b.Wall(wall, Surface::SecretLoop);
    for (const Polyline& wall : TubeWalls(Slice(centre, leave - kWallOverlap, total), false))
        b.Wall(wall);
    for (auto [name, s] :
         {std::pair{"SecretLoopEntrance", enter}, std::pair{"SecretLoopExit", leave}}) {
        // Turning the region to the path's direction keeps its 0.6 side along the tube and its
        // wide side across it.
        const Vec2 d = DirectionAt(centre, s);
        b.Region(name, PointAt(centre, s), {0.6f, kRegionWidth},
                 std::atan2(d.y, d.x) * 180 / 3.14159265f);
    }
}

// Drops whole points and adds none at the circle's edge, so the gap follows the wall's spacing.
// Points at x = 0 to 6 cut at 3 with radius 1.5 leave 0 to 1 and 5 to 6.
std::vector<Polyline> CutWall(const Polyline& wall, Vec2 centre, float radius) {
    std::vector<Polyline> parts(1);
    for (Vec2 p : wall) {
        if ((p - centre).Length() < radius) {
            // A run of dropped points opens just one new part.
            if (!parts.back().empty()) parts.emplace_back();
            continue;
        }
        parts.back().push_back(p);
    }
    std::vector<Polyline> kept;
    for (auto& part : parts)
        if (part.size() >= 2) kept.push_back(std::move(part));
    return kept;
}

Json WheelObject(const std::string& name, Vec2 centre, float radius, float motorSpeed) {
    return {
        {"name", name},
        {"layer", kSlideLayer},
        {"position", Point3(centre)},
        {"components",
         Json::array({{{"type", "Rigidbody2D"}, {"bodyType", "Dynamic"}, {"mass", 0.2}},
                      {{"type", "CircleCollider2D"}, {"radius", Round3(radius)}, {"friction", 0.8}},
                      {{"type", "WheelJoint2D"},
                       {"frequency", 0},
                       {"useMotor", false},
                       {"motorSpeed", Round3(motorSpeed)},
                       {"maxMotorTorque", 50}},
                      {{"type", "WheelScript"}},
                      MeshRendererComponent(WheelMesh(radius))})}};
}

}  // namespace piecegen
