#include "engine/math/EarClipper.h"

#include <algorithm>

namespace engine {

float SignedArea(std::span<const Vec2> points) {
    float area = 0;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        area += Cross(points[j], points[i]);
    return area * 0.5f;
}

namespace {

// Inclusive of the edges, so a vertex touching an ear's edge blocks it: clipping such an ear
// would leave a sliver that crosses the outline.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// True when two edges that do not share a vertex properly cross.
bool HasCrossing(std::span<const Vec2> points) {
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = points[i], b = points[(i + 1) % n];
        for (size_t j = i + 2; j < n; ++j) {
            if ((j + 1) % n == i) continue;
            Vec2 c = points[j], d = points[(j + 1) % n];
            float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
            float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
            if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) &&
                ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
                return true;
        }
    }
    return false;
}

}  // namespace

bool EarClipper::IsEar(std::span<const Vec2> points, size_t at) const {
    size_t n = remaining_.size();
    Vec2 a = points[remaining_[(at + n - 1) % n]];
    Vec2 b = points[remaining_[at]];
    Vec2 c = points[remaining_[(at + 1) % n]];
    if (Cross(b - a, c - b) <= 0) return false;
    for (size_t k = 0; k < n; ++k) {
        Vec2 p = points[remaining_[k]];
        if (p == a || p == b || p == c) continue;
        if (InTriangle(p, a, b, c)) return false;
    }
    return true;
}

bool EarClipper::Triangulate(std::span<const Vec2> points, std::vector<int>& out) {
    if (points.size() < 3) return false;
    float area = SignedArea(points);
    if (area == 0) return false;
    remaining_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) remaining_[i] = static_cast<int>(i);
    if (area < 0) std::reverse(remaining_.begin(), remaining_.end());

    size_t at = 0;
    size_t misses = 0;
    while (remaining_.size() > 3) {
        size_t n = remaining_.size();
        at %= n;
        if (IsEar(points, at)) {
            out.push_back(remaining_[(at + n - 1) % n]);
            out.push_back(remaining_[at]);
            out.push_back(remaining_[(at + 1) % n]);
            remaining_.erase(remaining_.begin() + static_cast<std::ptrdiff_t>(at));
            misses = 0;
            continue;
        }
        if (++misses < n) {
            ++at;
            continue;
        }
        // A whole lap without an ear: drop a collinear vertex if there is one (it adds no
        // area), otherwise the outline crosses itself.
        auto collinear = std::find_if(remaining_.begin(), remaining_.end(), [&](int& v) {
            size_t i = static_cast<size_t>(&v - remaining_.data());
            Vec2 a = points[remaining_[(i + n - 1) % n]];
            Vec2 c = points[remaining_[(i + 1) % n]];
            return Cross(points[v] - a, c - points[v]) == 0;
        });
        if (collinear == remaining_.end()) {
            for (size_t i = 1; i + 1 < n; ++i) {
                out.push_back(remaining_[0]);
                out.push_back(remaining_[i]);
                out.push_back(remaining_[i + 1]);
            }
            return false;
        }
        remaining_.erase(collinear);
        misses = 0;
    }
    out.push_back(remaining_[0]);
    out.push_back(remaining_[1]);
    out.push_back(remaining_[2]);
    // Ear clipping can get through some crossing outlines; the caller still has to hear of it.
    return !HasCrossing(points);
}

}  // namespace engine
