#include "tools/piecegen/PieceLook.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/EarClipper.h"
#include "tools/piecegen/PieceBuilder.h"

namespace piecegen {

namespace {

constexpr float kPi = 3.14159265f;

// Widths across a wall, from the tube's inside outwards: the body reaches the tube's centre
// line, so the two walls of a tube fill it between them; the inner wall is in shade, darkest
// at the wall, like the inside of a round tube lit from the front; the rim is the wall itself.
constexpr float kBodyWidth = kTubeHalfWidth;
constexpr float kInnerWallWidth = 0.14f;
constexpr float kRimWidth = 0.08f;
// The inner wall's bands from the wall inwards, and how much of the shade colour each shows.
constexpr float kInnerWallShading[] = {0.62f, 0.82f};
// A disc's rim (pins, knobs).
constexpr float kShadeWidth = 0.1f;
// Round parts are sampled on one grid of angles, so neighbouring parts share their corners.
constexpr int kDiscSteps = 36;

Json Colour(float r, float g, float b, float a = 1) {
    return Json::array({Round3(r), Round3(g), Round3(b), Round3(a)});
}

Vec2 Rounded(Vec2 p) {
    return {static_cast<float>(Round3(p.x)), static_cast<float>(Round3(p.y))};
}

// The outline as written: rounded, without repeated corners.
Polyline Cleaned(const Polyline& outline) {
    Polyline points;
    for (Vec2 p : outline) {
        const Vec2 r = Rounded(p);
        if (!points.empty() && (points.back() == r || points.front() == r)) continue;
        points.push_back(r);
    }
    return points;
}

bool IsSimple(const Polyline& outline) {
    std::vector<int> triangles;
    return engine::EarClipper().Triangulate(outline, triangles);
}

Json Polygon(const char* channel, const Polyline& outline, float shading = 1) {
    Json points = Json::array();
    for (Vec2 p : Cleaned(outline)) points.push_back(Point(p));
    Json polygon = {{"channel", channel}, {"points", points}};
    if (shading != 1) polygon["color"] = Colour(shading, shading, shading);
    return polygon;
}

// The strip between the wall shifted by from and by to (positive: left of its direction), over
// the wall's points first to last. Where a tight bend folds the strip over itself it is cut
// into pieces that do not, and a lone fold is left out.
void AddStrip(Json& polygons, const char* channel, float shading, const Polyline& near,
              const Polyline& far, size_t first, size_t last) {
    Polyline outline(near.begin() + first, near.begin() + last + 1);
    outline.insert(outline.end(), far.rbegin() + (far.size() - 1 - last),
                   far.rbegin() + (far.size() - first));
    if (IsSimple(Cleaned(outline))) {
        polygons.push_back(Polygon(channel, outline, shading));
        return;
    }
    if (last - first < 2) return;
    const size_t mid = (first + last) / 2;
    AddStrip(polygons, channel, shading, near, far, first, mid);
    AddStrip(polygons, channel, shading, near, far, mid, last);
}

void AddStrip(Json& polygons, const char* channel, const Polyline& wall, float from, float to,
              float shading = 1) {
    const Polyline near = Offset(wall, from);
    const Polyline far = Offset(wall, to);
    if (near.size() != far.size() || near.size() < 2) return;
    AddStrip(polygons, channel, shading, near, far, 0, near.size() - 1);
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = Dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
    return (p - (a + ab * t)).Length();
}

float DistanceToOthers(Vec2 p, const std::vector<Polyline>& walls, size_t self) {
    float best = std::numeric_limits<float>::max();
    for (size_t w = 0; w < walls.size(); ++w) {
        if (w == self) continue;
        for (size_t i = 1; i < walls[w].size(); ++i)
            best = std::min(best, DistanceToSegment(p, walls[w][i - 1], walls[w][i]));
    }
    return best;
}

// +1 when the tube's inside is left of the wall's direction, -1 when right: the side where
// another wall faces it closest, segment by segment. A wall alone is a floor, open upwards.
float InsideOf(const std::vector<Polyline>& walls, size_t index) {
    const Polyline& wall = walls[index];
    const float probe = kTubeHalfWidth / 2;
    const float reach = 2.5f * kTubeHalfWidth;
    float votes = 0;
    float upward = 0;
    for (size_t i = 1; i < wall.size(); ++i) {
        const Vec2 d = wall[i] - wall[i - 1];
        const float length = d.Length();
        if (length <= 0) continue;
        const Vec2 left{-d.y / length, d.x / length};
        upward += left.y * length;
        const Vec2 mid = (wall[i] + wall[i - 1]) * 0.5f;
        const float toLeft = std::min(reach, DistanceToOthers(mid + left * probe, walls, index));
        const float toRight = std::min(reach, DistanceToOthers(mid - left * probe, walls, index));
        votes += (toRight - toLeft) * length;
    }
    if (std::fabs(votes) > 1e-3f) return votes > 0 ? 1.0f : -1.0f;
    return upward >= 0 ? 1.0f : -1.0f;
}

Vec2 OnCircle(Vec2 centre, float radius, int step) {
    const float a = 2 * kPi * static_cast<float>(step) / kDiscSteps;
    return centre + Vec2{std::cos(a), std::sin(a)} * radius;
}

// The ring sector between radii inner and outer from grid step first to last.
Polyline Sector(Vec2 centre, float inner, float outer, int first, int last) {
    Polyline outline;
    for (int s = first; s <= last; ++s) outline.push_back(OnCircle(centre, outer, s));
    for (int s = last; s >= first; --s) outline.push_back(OnCircle(centre, inner, s));
    return outline;
}

Polyline Circle(Vec2 centre, float radius) {
    Polyline outline;
    for (int s = 0; s < kDiscSteps; ++s) outline.push_back(OnCircle(centre, radius, s));
    return outline;
}

void AddDisc(Json& polygons, const Disc& disc) {
    const float rim = std::min(kShadeWidth, disc.radius * 0.35f);
    const float inner = disc.radius - rim;
    const int half = kDiscSteps / 2;
    polygons.push_back(Polygon(disc.solid ? "Shade" : "Main", Circle(disc.centre, inner)));
    // Lit from above: the upper half of the rim catches the light.
    polygons.push_back(Polygon("Highlight", Sector(disc.centre, inner, disc.radius, 0, half)));
    polygons.push_back(Polygon("Shade", Sector(disc.centre, inner, disc.radius, half, kDiscSteps)));
}

}  // namespace

Json PieceMaterial() {
    return {{"kind", "Piece"},
            {"properties",
             {{"_ColorMain", Colour(1.0f, 0.72f, 0.3f)},
              {"_ColorHighlight", Colour(1.0f, 0.95f, 0.8f)},
              {"_ColorShade", Colour(0.78f, 0.36f, 0.16f)},
              {"_HighlightVisibility", 0},
              {"_SelectionHighlightColor", Colour(1.0f, 0.82f, 0.25f)},
              {"_SelectionHighlightWidth", 0.0013},
              {"_SelectionHighlightGlowIntensity", 1},
              {"_MarchingAntsColor", Colour(1, 1, 1)},
              {"_XRay", 0.71}}}};
}

// The side of a that b runs along at a tube's width, when the two are the walls of one tube
// (offsets of one centre line, as TubeWalls makes them); 0 otherwise.
float PairedSide(const Polyline& a, const Polyline& b) {
    if (a.size() != b.size() || a.size() < 3) return 0;
    float side = 0;
    for (size_t k = 1; k + 1 < a.size(); ++k) {
        const Vec2 across = b[k] - a[k];
        if (std::fabs(across.Length() - 2 * kTubeHalfWidth) > 0.02f) return 0;
        const float s = Cross(a[k + 1] - a[k - 1], across) > 0 ? 1.0f : -1.0f;
        if (side != 0 && s != side) return 0;
        side = s;
    }
    return side;
}

Json DisplayMesh(const std::vector<Polyline>& walls, const std::vector<Disc>& discs) {
    Json polygons = Json::array();
    for (size_t i = 0; i < walls.size(); ++i) {
        if (walls[i].size() < 2) continue;
        // The two walls of one tube come one after the other; other walls find their inside.
        float inside = i + 1 < walls.size() ? PairedSide(walls[i], walls[i + 1]) : 0;
        if (inside == 0 && i > 0) inside = PairedSide(walls[i], walls[i - 1]);
        if (inside == 0) inside = InsideOf(walls, i);
        AddStrip(polygons, "Main", walls[i], inside * kBodyWidth, inside * kInnerWallWidth);
        constexpr int kBands = std::size(kInnerWallShading);
        const float band = kInnerWallWidth / kBands;
        for (int b = 0; b < kBands; ++b)
            AddStrip(polygons, "Shade", walls[i], inside * band * static_cast<float>(b + 1),
                     inside * band * static_cast<float>(b), kInnerWallShading[b]);
        AddStrip(polygons, "Highlight", walls[i], 0, -inside * kRimWidth);
    }
    for (const Disc& disc : discs) AddDisc(polygons, disc);
    return {{"polygons", polygons}};
}

Json WheelMesh(float radius) {
    const Vec2 c{0, 0};
    const float tyre = radius * 0.8f;
    const float hub = radius * 0.18f;
    Json polygons = Json::array();
    polygons.push_back(Polygon("Shade", Circle(c, hub)));
    // Six spokes one grid step wide, glass between them.
    const int spoke = kDiscSteps / 6;
    for (int k = 0; k < 6; ++k) {
        polygons.push_back(Polygon("Highlight", Sector(c, hub, tyre, k * spoke, k * spoke + 1)));
        polygons.push_back(Polygon("Main", Sector(c, hub, tyre, k * spoke + 1, (k + 1) * spoke)));
    }
    const int half = kDiscSteps / 2;
    polygons.push_back(Polygon("Shade", Sector(c, tyre, radius, 0, half)));
    polygons.push_back(Polygon("Shade", Sector(c, tyre, radius, half, kDiscSteps)));
    return {{"polygons", polygons}};
}

Json MeshRendererComponent(Json mesh) {
    return {{"type", "MeshRenderer"}, {"mesh", std::move(mesh)}, {"material", PieceMaterial()}};
}

}  // namespace piecegen
