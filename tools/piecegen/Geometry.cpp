/*
 * Builds polylines from arcs and rounded corners, shifts them sideways and measures or cuts them
 * by distance along the line. RoundedPath gets its corners from Arc and joins the parts with
 * Append, which avoids doubled points at the joints. PointAt, DirectionAt and Slice all count
 * distance from the first point.
 */
#include "tools/piecegen/Geometry.h"

#include <algorithm>
#include <cmath>

namespace piecegen {

namespace {

constexpr float kPi = 3.14159265f;

Vec2 LeftNormal(Vec2 d) {
    return {-d.y, d.x};
}

}  // namespace

// Includes both ends and rounds the step count up, so no step exceeds kArcStepDegrees. A toDeg
// below fromDeg runs clockwise.
Polyline Arc(Vec2 centre, float radius, float fromDeg, float toDeg) {
    const int steps =
        std::max(1, static_cast<int>(std::ceil(std::fabs(toDeg - fromDeg) / kArcStepDegrees)));
    Polyline points;
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / steps) * kPi / 180;
        points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return points;
}

Polyline RoundedPath(const std::vector<Vec2>& waypoints, float radius) {
    Polyline out;
    if (waypoints.empty()) return out;
    out.push_back(waypoints.front());
    const size_t last = waypoints.size() - 1;
    for (size_t i = 1; i < last; ++i) {
        const Vec2 v = waypoints[i];
        const Vec2 in = v - waypoints[i - 1];
        const Vec2 outSeg = waypoints[i + 1] - v;
        const Vec2 d1 = in.Normalized();
        const Vec2 d2 = outSeg.Normalized();
        // Rounding can push the dot product slightly past 1, where acos would return NaN.
        const float turn = std::acos(std::clamp(Dot(d1, d2), -1.0f, 1.0f));
        // A nearly straight corner keeps its waypoint, because the radius below is divided by a
        // tangent close to zero.
        if (turn < 1e-3f) {
            out.push_back(v);
            continue;
        }
        // End segments may give their whole length to the curve, inner ones half of it.
        const float inRoom = in.Length() * (i == 1 ? 0.95f : 0.5f);
        const float outRoom = outSeg.Length() * (i + 1 == last ? 0.95f : 0.5f);
        // Shrinks the curve to the room available. For a 90 degree turn tan(turn / 2) is 1, so
        // radius 2 with room 1.5 gives tangent and r of 1.5, and the arc still touches both
        // segments.
        const float tangent = std::min({radius * std::tan(turn / 2), inRoom, outRoom});
        const float r = tangent / std::tan(turn / 2);
        // Positive for a left turn, which puts the centre on the left and makes the arc run
        // counterclockwise.
        const float side = Cross(d1, d2) > 0 ? 1.0f : -1.0f;
        const Vec2 start = v - d1 * tangent;
        const Vec2 centre = start + LeftNormal(d1) * (r * side);
        const Vec2 from = start - centre;
        const float fromDeg = std::atan2(from.y, from.x) * 180 / kPi;
        const float turnDeg = turn * 180 / kPi * side;
        Append(out, Arc(centre, r, fromDeg, fromDeg + turnDeg));
    }
    if (last > 0) Append(out, {waypoints.back()});
    return out;
}

// A positive distance shifts to the left of the direction of travel. End points use the normal of
// their only segment.
Polyline Offset(const Polyline& line, float distance) {
    Polyline out;
    const size_t n = line.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 before = i > 0 ? (line[i] - line[i - 1]).Normalized() : Vec2{};
        const Vec2 after = i + 1 < n ? (line[i + 1] - line[i]).Normalized() : Vec2{};
        const Vec2 n1 = i > 0 ? LeftNormal(before) : LeftNormal(after);
        const Vec2 n2 = i + 1 < n ? LeftNormal(after) : LeftNormal(before);
        const Vec2 mid = (n1 + n2).Normalized();
        // Moving a corner by distance / c keeps both segments at the full distance: at 90 degrees
        // c is about 0.707 and the point moves 1.41 times as far. The floor of 0.3 limits spikes
        // at sharp corners to about 3.3 times.
        const float c = std::max(0.3f, Dot(mid, n1));
        out.push_back(line[i] + mid * (distance / c));
    }
    return out;
}

void Append(Polyline& a, const Polyline& b) {
    for (size_t i = 0; i < b.size(); ++i) {
        // Only the first point of b is tested against the end of a.
        if (i == 0 && !a.empty() && (a.back() - b[0]).Length() < 1e-4f) continue;
        a.push_back(b[i]);
    }
}

float Length(const Polyline& line) {
    float total = 0;
    for (size_t i = 1; i < line.size(); ++i) total += (line[i] - line[i - 1]).Length();
    return total;
}

// Needs at least one point. A distance beyond the end gives the last point, and zero-length
// segments are skipped to avoid dividing by zero.
Vec2 PointAt(const Polyline& line, float s) {
    for (size_t i = 1; i < line.size(); ++i) {
        const float seg = (line[i] - line[i - 1]).Length();
        if (s <= seg && seg > 0) return line[i - 1] + (line[i] - line[i - 1]) * (s / seg);
        s -= seg;
    }
    return line.back();
}

// Exactly on a joint the incoming segment decides. With fewer than two points the result is
// straight down.
Vec2 DirectionAt(const Polyline& line, float s) {
    for (size_t i = 1; i < line.size(); ++i) {
        const float seg = (line[i] - line[i - 1]).Length();
        if (s <= seg || i + 1 == line.size()) return (line[i] - line[i - 1]).Normalized();
        s -= seg;
    }
    return {0, -1};
}

Polyline Slice(const Polyline& line, float from, float to) {
    Polyline out{PointAt(line, from)};
    float s = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        s += (line[i] - line[i - 1]).Length();
        // Strict on both sides because PointAt supplies the ends: cutting points at 0, 1, 2 and 3
        // from 0.5 to 2.5 yields 0.5, 1, 2 and 2.5.
        if (s > from && s < to) Append(out, {line[i]});
    }
    Append(out, {PointAt(line, to)});
    return out;
}

}  // namespace piecegen
