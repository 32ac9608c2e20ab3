/*
 * Stores triangles and derives their bounds and silhouette. Input is checked before the stored
 * vectors are touched, so a refused mesh or polygon changes nothing. Rebuild then works the
 * derived data out from scratch: it welds vertices by position, counts how many triangles use each
 * edge and chains the edges used once into loops. Append leaves the derived data stale, so its
 * callers must finish with Rebuild.
 */
#include "engine/graphics/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/math/EarClipper.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Vertices closer than this are one point of the outline: separate vertices per channel often
// sit on the same spot where two coloured parts meet.
constexpr float kWeldDistance = 1e-4f;

using EdgeKey = std::pair<int, int>;

// Orders the pair so that an edge has one key from either side: (5, 2) and (2, 5) both become (2,
// 5).
EdgeKey Undirected(int a, int b) {
    return a < b ? EdgeKey{a, b} : EdgeKey{b, a};
}

}  // namespace

bool Mesh::Set(std::vector<MeshVertex> vertices, std::vector<int> indices) {
    if (indices.size() % 3 != 0) {
        Log::Warning("Mesh refused: " + std::to_string(indices.size()) +
                     " indices is not a whole number of triangles");
        return false;
    }
    for (int index : indices)
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            Log::Warning("Mesh refused: index " + std::to_string(index) + " outside its " +
                         std::to_string(vertices.size()) + " vertices");
            return false;
        }
    // Rebuild rounds positions with llround, whose result is unspecified for NaN and infinity, so
    // such positions must stop here.
    for (const MeshVertex& v : vertices)
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) {
            Log::Warning("Mesh refused: a vertex position is not a finite number");
            return false;
        }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    Rebuild();
    return true;
}

bool Mesh::Append(std::span<const Vec2> outline, MeshChannel channel, Color color) {
    if (outline.size() < 3) {
        Log::Warning("Mesh polygon refused: it needs at least 3 points");
        return false;
    }
    for (Vec2 p : outline)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Log::Warning("Mesh polygon refused: a point is not a finite number");
            return false;
        }
    std::vector<int> triangles;
    EarClipper clipper;
    bool simple = clipper.Triangulate(outline, triangles);
    if (!simple) Log::Warning("Mesh polygon crosses itself or has no area; filled approximately");
    // Taken before the outline's points go in, because the clipper's indices count from the
    // outline's own start: with 4 vertices already stored, triangle 0, 1, 2 becomes 4, 5, 6.
    int base = static_cast<int>(vertices_.size());
    for (Vec2 p : outline) vertices_.push_back({p, channel, color});
    for (int index : triangles) indices_.push_back(base + index);
    return simple;
}

bool Mesh::AddPolygon(std::span<const Vec2> outline, MeshChannel channel, Color color) {
    const size_t before = vertices_.size();
    const bool good = Append(outline, channel, color);
    // Append can answer false and still have added an approximate fill, so the growth of the
    // vertex list decides, not the answer.
    if (vertices_.size() != before) Rebuild();
    return good;
}

std::optional<size_t> Mesh::AddPolygons(std::span<const MeshPolygon> polygons) {
    std::optional<size_t> firstBad;
    const size_t before = vertices_.size();
    // Append stands first in the condition so that it runs for every polygon, also once firstBad
    // is set.
    for (size_t i = 0; i < polygons.size(); ++i)
        if (!Append(polygons[i].outline, polygons[i].channel, polygons[i].color) && !firstBad)
            firstBad = i;
    if (vertices_.size() != before) Rebuild();
    return firstBad;
}

Mesh Mesh::Rectangle(Rect rect, MeshChannel channel) {
    Mesh mesh;
    Vec2 lo = rect.Min();
    Vec2 hi = rect.Max();
    // Both triangles use the diagonal 0-2, so Rebuild counts it twice and only the four sides
    // reach the silhouette.
    mesh.Set({{lo, channel}, {{hi.x, lo.y}, channel}, {hi, channel}, {{lo.x, hi.y}, channel}},
             {0, 1, 2, 0, 2, 3});
    return mesh;
}

void Mesh::Rebuild() {
    ++version_;
    bounds_ = {};
    silhouette_.clear();
    if (vertices_.empty()) return;

    Vec2 lo = vertices_[0].position;
    Vec2 hi = lo;
    for (const MeshVertex& v : vertices_) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    bounds_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};

    // Weld coincident vertices, so parts that meet share their edges.
    std::map<std::pair<long long, long long>, int> weldIndex;
    // Maps each vertex to its welded point. Positions are rounded to cells of kWeldDistance: x =
    // 1.00002 and x = 1.00004 both give 10000 and become one point.
    std::vector<int> welded(vertices_.size());
    std::vector<Vec2> points;
    for (size_t i = 0; i < vertices_.size(); ++i) {
        Vec2 p = vertices_[i].position;
        auto key =
            std::make_pair(std::llround(p.x / kWeldDistance), std::llround(p.y / kWeldDistance));
        // A key seen before keeps its old index, so the first vertex in a cell supplies the
        // position the silhouette uses.
        auto [it, added] = weldIndex.emplace(key, static_cast<int>(points.size()));
        if (added) points.push_back(p);
        welded[i] = it->second;
    }

    // Edges that only one triangle uses lie on the outline.
    std::map<EdgeKey, int> uses;
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        int a = welded[indices_[t]], b = welded[indices_[t + 1]], c = welded[indices_[t + 2]];
        // Welding can collapse a thin triangle. Its leftover edges, one of them from a point to
        // itself, would upset the counts below.
        if (a == b || b == c || c == a) continue;
        ++uses[Undirected(a, b)];
        ++uses[Undirected(b, c)];
        ++uses[Undirected(c, a)];
    }
    std::vector<std::vector<int>> neighbours(points.size());
    for (const auto& [edge, count] : uses)
        if (count == 1) {
            neighbours[edge.first].push_back(edge.second);
            neighbours[edge.second].push_back(edge.first);
        }

    // Chain the outline edges into loops.
    std::map<EdgeKey, bool> walked;
    for (size_t start = 0; start < points.size(); ++start) {
        for (int next : neighbours[start]) {
            EdgeKey first = Undirected(static_cast<int>(start), next);
            if (walked[first]) continue;
            std::vector<Vec2> loop{points[start]};
            // The undirected key marks the edge for both directions; otherwise the same loop would
            // be walked again from start's other neighbour. A square 0, 1, 2, 3 is left by edge
            // 0-1 and closed by 3-0, giving one loop of four points.
            walked[first] = true;
            int at = next;
            while (at != static_cast<int>(start)) {
                loop.push_back(points[at]);
                int step = -1;
                for (int candidate : neighbours[at])
                    if (!walked[Undirected(at, candidate)]) {
                        step = candidate;
                        break;
                    }
                if (step < 0) break;  // an open chain: the mesh has a crack; keep what we have
                walked[Undirected(at, step)] = true;
                at = step;
            }
            // One or two points enclose nothing; they remain when an open chain ends early.
            if (loop.size() >= 3) silhouette_.push_back(std::move(loop));
        }
    }
}

}  // namespace engine
