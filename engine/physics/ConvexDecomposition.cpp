#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

#include "engine/math/EarClipper.h"

namespace engine {

namespace {

enum class Turn { Concave, Flat, Corner };

// A vertex within weld of the line through its neighbours is flat: it adds no corner.
Turn TurnAt(Vec2 a, Vec2 b, Vec2 c, float weld) {
    float cross = Cross(b - a, c - b);
    float tolerance = weld * (c - a).Length();
    if (cross > tolerance) return Turn::Corner;
    return cross < -tolerance ? Turn::Concave : Turn::Flat;
}

void Clean(std::span<const Vec2> outline, float weld, std::vector<Vec2>& out) {
    out.clear();
    for (Vec2 p : outline)
        if (out.empty() || (p - out.back()).LengthSquared() > weld * weld) out.push_back(p);
    while (out.size() > 1 && (out.front() - out.back()).LengthSquared() <= weld * weld)
        out.pop_back();
    for (bool dropped = true; dropped && out.size() >= 3;) {
        dropped = false;
        for (size_t i = 0, n = out.size(); i < n; ++i) {
            Vec2 a = out[(i + n - 1) % n];
            Vec2 c = out[(i + 1) % n];
            // Twice the triangle's area over its base is the point's distance from the base.
            if (std::abs(Cross(out[i] - a, c - a)) <= weld * (c - a).Length()) {
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                dropped = true;
                break;
            }
        }
    }
}

// Corners of a counter-clockwise loop of point indices, or -1 if the loop is not convex.
int CountCorners(const std::vector<int>& loop, std::span<const Vec2> points, float weld) {
    int corners = 0;
    for (size_t i = 0, n = loop.size(); i < n; ++i) {
        Turn t =
            TurnAt(points[loop[(i + n - 1) % n]], points[loop[i]], points[loop[(i + 1) % n]], weld);
        if (t == Turn::Concave) return -1;
        corners += t == Turn::Corner ? 1 : 0;
    }
    return corners;
}

// Joins two counter-clockwise loops across an edge they share (u->v in p, v->u in q) when the
// result is convex and small enough.
bool TryMerge(const std::vector<int>& p, const std::vector<int>& q, std::span<const Vec2> points,
              size_t maxCorners, float weld, std::vector<int>& merged) {
    size_t np = p.size();
    size_t nq = q.size();
    for (size_t i = 0; i < np; ++i) {
        int u = p[i];
        int v = p[(i + 1) % np];
        for (size_t j = 0; j < nq; ++j) {
            if (q[j] != v || q[(j + 1) % nq] != u) continue;
            merged.clear();
            for (size_t k = 0; k < np; ++k) merged.push_back(p[(i + 1 + k) % np]);  // v ... u
            for (size_t k = 2; k < nq; ++k)
                merged.push_back(q[(j + k) % nq]);  // after u ... before v
            int corners = CountCorners(merged, points, weld);
            return corners >= 3 && static_cast<size_t>(corners) <= maxCorners;
        }
    }
    return false;
}

}  // namespace

bool DecomposeConvex(std::span<const Vec2> outline, size_t maxCorners, float weld,
                     std::vector<std::vector<Vec2>>& pieces) {
    pieces.clear();
    std::vector<Vec2> points;
    Clean(outline, weld, points);
    if (points.size() < 3 || std::abs(SignedArea(points)) <= weld * weld) return false;
    if (SignedArea(points) < 0) std::reverse(points.begin(), points.end());

    std::vector<int> triangles;
    EarClipper clipper;
    if (!clipper.Triangulate(points, triangles)) return false;

    // Hertel-Mehlhorn: start from the triangles and drop every diagonal whose removal keeps the
    // piece convex, which leaves at most four times the fewest possible pieces.
    std::vector<std::vector<int>> loops;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        loops.push_back({triangles[t], triangles[t + 1], triangles[t + 2]});
    std::vector<int> merged;
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < loops.size(); ++i)
            for (size_t j = i + 1; j < loops.size();) {
                if (!TryMerge(loops[i], loops[j], points, maxCorners, weld, merged)) {
                    ++j;
                    continue;
                }
                loops[i] = merged;
                loops.erase(loops.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
    }

    for (auto& loop : loops) {
        std::vector<Vec2> piece;
        for (size_t i = 0, n = loop.size(); i < n; ++i)
            if (TurnAt(points[loop[(i + n - 1) % n]], points[loop[i]], points[loop[(i + 1) % n]],
                       weld) == Turn::Corner)
                piece.push_back(points[loop[i]]);
        if (piece.size() >= 3) pieces.push_back(std::move(piece));
    }
    return !pieces.empty();
}

}  // namespace engine
