/*
 * Thins a polyline by recursive splitting: it measures the turn at each point once, marks the
 * points to keep in a shared flag array, then copies those out in their original order. A stretch
 * loses its inner points only if they lie close to its chord and also turn little in total. Both
 * ends are marked before the recursion starts.
 */
#include "tools/piecegen/Simplify.h"

#include <algorithm>
#include <cmath>

namespace piecegen {

namespace {

// Turns at least this large, summed over a stretch, make it part of a curve.
constexpr float kCurveTurnDegrees = kArcStepDegrees / 2;

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    // On a closed line the first chord has zero length, so t is 0 and this becomes the distance to
    // the start point.
    const Vec2 ab = b - a;
    const float length2 = Dot(ab, ab);
    const float t = length2 > 0 ? std::clamp(Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

// Degrees the line turns at each point (0 at the ends).
std::vector<float> Turns(const Polyline& line) {
    std::vector<float> turns(line.size(), 0.0f);
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        const Vec2 in = (line[i] - line[i - 1]).Normalized();
        const Vec2 out = (line[i + 1] - line[i]).Normalized();
        // The angle is unsigned, so left and right bends add up in a stretch instead of
        // cancelling.
        turns[i] = std::atan2(std::fabs(Cross(in, out)), Dot(in, out)) * 180 / 3.14159265f;
    }
    return turns;
}

void Keep(const Polyline& line, const std::vector<float>& turns, size_t from, size_t to,
          float tolerance, std::vector<bool>& kept) {
    if (to <= from + 1) return;
    size_t farthest = from + 1;
    float distance = -1;
    size_t sharpest = from + 1;
    float turned = 0;
    for (size_t i = from + 1; i < to; ++i) {
        const float d = DistanceToSegment(line[i], line[from], line[to]);
        if (d > distance) distance = d, farthest = i;
        if (turns[i] > turns[sharpest]) sharpest = i;
        turned += turns[i];
    }
    // Being near the chord is not enough: a shallow curve within tolerance still splits, at its
    // sharpest point.
    if (distance <= tolerance && turned < kCurveTurnDegrees) return;
    const size_t split = distance > tolerance ? farthest : sharpest;
    // The split lies strictly between from and to, so both halves are shorter and the recursion
    // ends. Its own turn counts in neither half.
    kept[split] = true;
    Keep(line, turns, from, split, tolerance, kept);
    Keep(line, turns, split, to, tolerance, kept);
}

}  // namespace

Polyline Simplified(const Polyline& line, float tolerance) {
    // Also keeps an empty line away from front() and size() - 1 below.
    if (line.size() < 3) return line;
    const std::vector<float> turns = Turns(line);
    std::vector<bool> kept(line.size(), false);
    kept.front() = kept.back() = true;
    Keep(line, turns, 0, line.size() - 1, tolerance, kept);
    Polyline out;
    for (size_t i = 0; i < line.size(); ++i)
        if (kept[i]) out.push_back(line[i]);
    return out;
}

}  // namespace piecegen
