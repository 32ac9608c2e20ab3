// The shape helpers of DrawList: outlines are built in ring_ and filled with an alpha fringe.
#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

namespace engine {

namespace {

// Largest distance, in device pixels, between a true arc and its chords.
constexpr float kArcTolerancePixels = 0.2f;
// Caps the chords of one arc however large it is on screen; a full circle reaches the cap at a
// radius of about 10,600 device pixels.
constexpr int kMaxArcSegments = 512;

Vec2 LeftNormal(Vec2 d) {
    return {-d.y, d.x};
}

// Shoelace sum, positive for a counter-clockwise ring; starting j at the last point includes the
// closing edge.
float SignedArea(const std::vector<Vec2>& points) {
    float area = 0;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        area += Cross(points[j], points[i]);
    return area * 0.5f;
}

void AddTriangle(std::vector<int>& out, int a, int b, int c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// Chords needed for an arc of radius and angle to stay within tolerance at this pixel size.
int ArcSegments(float radius, float angle, float pixelSize) {
    float radiusPixels = radius / pixelSize;
    // The negated test catches NaN as well as 0.
    if (!(radiusPixels > 0)) return 1;
    // A chord spanning step strays from the arc by radius * (1 - cos(step / 2)); this solves for
    // step at the tolerance. At 10 pixels the cosine is 0.98 and step about 0.4, so a full circle
    // takes 16 chords. The clamp keeps acos defined for radii under 0.1 pixel.
    float cosine = std::clamp(1 - kArcTolerancePixels / radiusPixels, -1.0f, 1.0f);
    // For a huge radius the cosine can round to 1 and the angle to 0; the floor keeps the division
    // below finite.
    float step = std::max(2 * std::acos(cosine), 1e-3f);
    return std::clamp(static_cast<int>(std::ceil(std::fabs(angle) / step)), 1, kMaxArcSegments);
}

// Points along an arc; without the ends when they are already in place.
void AppendArc(std::vector<Vec2>& out, Vec2 center, float radius, float startAngle, float sweep,
               int segments, bool includeEnds) {
    // One segment without ends is an empty range that adds nothing; AddPolyline relies on this for
    // flat caps.
    int first = includeEnds ? 0 : 1;
    int last = includeEnds ? segments : segments - 1;
    for (int k = first; k <= last; ++k) {
        float angle = startAngle + sweep * static_cast<float>(k) / static_cast<float>(segments);
        out.push_back(center + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
}

}  // namespace

// Makes ring_ one counter-clockwise ring without repeated points; false when nothing is left
// to fill.
bool DrawList::PrepareRing() {
    auto same = [](Vec2 a, Vec2 b) { return (a - b).LengthSquared() <= 1e-12f; };
    auto end = std::unique(ring_.begin(), ring_.end(), same);
    ring_.erase(end, ring_.end());
    while (ring_.size() > 1 && same(ring_.front(), ring_.back())) ring_.pop_back();
    if (ring_.size() < 3) return false;
    float area = SignedArea(ring_);
    if (area == 0) return false;
    // EmitFilledRings takes the fill to lie left of each edge, so a clockwise ring would get its
    // fringe turned inwards. Reversing renumbers the points, so fill_ must be built after this
    // call.
    if (area < 0) std::reverse(ring_.begin(), ring_.end());
    ringSizes_.assign(1, static_cast<int>(ring_.size()));
    return true;
}

void DrawList::FillConvexRing(const DrawParams& params, Color color) {
    if (!PrepareRing()) return;
    fill_.clear();
    // A fan from point 0 covers the shape only because it is convex; five points give (0,1,2),
    // (0,2,3), (0,3,4).
    for (int i = 1; i + 1 < static_cast<int>(ring_.size()); ++i) AddTriangle(fill_, 0, i, i + 1);
    EmitFilledRings(params, color);
}

// Every ring point becomes two vertices half a device pixel inside and outside the outline:
// the fill covers the inner ones and a fringe fades to transparent at the outer ones.
void DrawList::EmitFilledRings(const DrawParams& params, Color color) {
    float half = LocalPixelSize(params) * 0.5f;
    Vec2 lo = ring_[0], hi = ring_[0];
    for (Vec2 p : ring_) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vec2 extent = hi - lo;
    auto uvOf = [&](Vec2 p) {
        // v runs down from the top edge while y runs up. A flat extent gives 0 instead of a
        // division by zero, and outer fringe points land slightly outside 0..1.
        return Vec2{extent.x > 0 ? (p.x - lo.x) / extent.x : 0,
                    extent.y > 0 ? (hi.y - p.y) / extent.y : 0};
    };

    normals_.resize(ring_.size());
    int offset = 0;
    for (int size : ringSizes_) {
        for (int i = 0; i < size; ++i) {
            Vec2 prev = ring_[offset + (i + size - 1) % size];
            Vec2 here = ring_[offset + i];
            Vec2 next = ring_[offset + (i + 1) % size];
            Vec2 e0 = (here - prev).Normalized();
            Vec2 e1 = (next - here).Normalized();
            // Outward normals of the two edges (fill on the left), averaged into a miter that
            // keeps the fringe one pixel wide along both edges; very sharp corners are capped.
            Vec2 miter = (Vec2{e0.y, -e0.x} + Vec2{e1.y, -e1.x}) * 0.5f;
            float len2 = miter.LengthSquared();
            // The averaged normal has length cos(h), h being half the turn, and dividing by its
            // square makes that 1 / cos(h). At a right angle len2 is 0.5, so the miter is doubled
            // to a length of about 1.41. The cap of 100 limits the length to 10; where the outline
            // folds back on itself the near-zero sum stays unscaled.
            if (len2 > 1e-6f) miter *= std::min(1 / len2, 100.0f);
            normals_[offset + i] = miter;
        }
        offset += size;
    }

    BeginItem(params);
    Color clear = color.WithAlpha(0);
    for (size_t i = 0; i < ring_.size(); ++i) {
        Vec2 inner = ring_[i] - normals_[i] * half;
        Vec2 outer = ring_[i] + normals_[i] * half;
        PushVertex(params, inner, color, uvOf(inner));
        PushVertex(params, outer, clear, uvOf(outer));
    }
    // Ring point i owns vertices 2i (inner) and 2i + 1 (outer), so doubling a fill index picks the
    // inner one.
    for (int i : fill_) indices_.push_back(2 * i);
    offset = 0;
    for (int size : ringSizes_) {
        for (int i = 0; i < size; ++i) {
            // Two triangles per edge bridge inner to outer. The last edge of a four-point ring
            // wraps to a = 6, b = 0, giving (6,0,1) and (6,1,7).
            int a = 2 * (offset + i);
            int b = 2 * (offset + (i + 1) % size);
            AddTriangle(indices_, a, b, b + 1);
            AddTriangle(indices_, a, b + 1, a + 1);
        }
        offset += size;
    }
    EndItem();
}

void DrawList::AddConvexPolygon(const DrawParams& params, std::span<const Vec2> points,
                                Color color) {
    ring_.assign(points.begin(), points.end());
    FillConvexRing(params, color);
}

bool DrawList::AddPolygon(const DrawParams& params, std::span<const Vec2> points, Color color) {
    ring_.assign(points.begin(), points.end());
    if (!PrepareRing()) return false;
    fill_.clear();
    // The indices refer to ring_ as PrepareRing left it, so ring_ must not change before
    // EmitFilledRings has run.
    bool simple = clipper_.Triangulate(ring_, fill_);
    EmitFilledRings(params, color);
    return simple;
}

void DrawList::AddCircle(const DrawParams& params, Vec2 center, float radius, Color color) {
    if (!(radius > 0)) return;
    // The tolerance alone would give a circle of 1 pixel radius only 5 sides, hence the minimum of
    // 8.
    int segments = std::max(8, ArcSegments(radius, 2 * kPi, LocalPixelSize(params)));
    ring_.clear();
    // Angles 0 and 2 pi are the same point, so both ends are left out and that point is added once
    // below.
    AppendArc(ring_, center, radius, 0, 2 * kPi, segments, false);
    ring_.push_back(center + Vec2{radius, 0});
    FillConvexRing(params, color);
}

void DrawList::AddRoundedRect(const DrawParams& params, Rect rect, float radius, Color color) {
    if (!(rect.width > 0 && rect.height > 0)) return;
    // With r = 0 each corner arc yields the same point twice; PrepareRing drops the repeats and
    // leaves a plain four-point rectangle.
    float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    int segments = ArcSegments(r, kPi / 2, LocalPixelSize(params));
    Vec2 lo = rect.Min() + Vec2{r, r};
    Vec2 hi = rect.Max() - Vec2{r, r};
    ring_.clear();
    // The four corners follow counter-clockwise from the bottom right; the straight sides are
    // simply the edges between one arc's end and the next one's start.
    AppendArc(ring_, {hi.x, lo.y}, r, -kPi / 2, kPi / 2, segments, true);
    AppendArc(ring_, hi, r, 0, kPi / 2, segments, true);
    AppendArc(ring_, {lo.x, hi.y}, r, kPi / 2, kPi / 2, segments, true);
    AppendArc(ring_, lo, r, kPi, kPi / 2, segments, true);
    FillConvexRing(params, color);
}

void DrawList::AddPolyline(const DrawParams& params, std::span<const Vec2> points, float width,
                           Color color, PolylineOptions options) {
    if (!(width > 0)) return;
    float pixel = LocalPixelSize(params);
    // Squared, so points closer than a hundredth of a device pixel merge; a zero-length segment
    // would have no direction to build normals from.
    float minStep2 = pixel * pixel * 1e-4f;
    path_.clear();
    for (Vec2 p : points)
        if (path_.empty() || (p - path_.back()).LengthSquared() > minStep2) path_.push_back(p);
    bool closed = options.closed;
    if (closed && path_.size() > 2 && (path_.back() - path_.front()).LengthSquared() <= minStep2)
        path_.pop_back();
    if (path_.size() < 2) return;
    if (path_.size() < 3) closed = false;
    // Lines thinner than a pixel keep a pixel's width and fade instead, so they do not flicker.
    if (width < pixel) {
        color.a *= width / pixel;
        width = pixel;
    }
    float hw = width * 0.5f;
    size_t n = path_.size();
    auto direction = [&](size_t s) { return (path_[(s + 1) % n] - path_[s]).Normalized(); };
    auto length = [&](size_t s) { return (path_[(s + 1) % n] - path_[s]).Length(); };

    left_.clear();
    right_.clear();
    sections_.clear();
    // Pairs the newest right and left points, so it must be called after they are pushed.
    auto section = [&] {
        sections_.push_back(static_cast<int>(right_.size()) - 1);
        sections_.push_back(static_cast<int>(left_.size()) - 1);
    };
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = path_[i];
        if (!closed && (i == 0 || i == n - 1)) {
            Vec2 normal = LeftNormal(direction(i == 0 ? 0 : n - 2));
            right_.push_back(p - normal * hw);
            left_.push_back(p + normal * hw);
            section();
            continue;
        }
        size_t before = (i + n - 1) % n;
        Vec2 da = direction(before);
        Vec2 db = direction(i);
        Vec2 na = LeftNormal(da);
        Vec2 nb = LeftNormal(db);
        // Signed turn between the segments: positive to the left, negative to the right.
        float turn = std::atan2(Cross(da, db), Dot(da, db));
        int segments = ArcSegments(hw, turn, pixel);
        Vec2 miter = (na + nb).Normalized();
        // The inner corner is the miter point, held back on short segments so it cannot cross
        // to the far side of a neighbouring segment.
        float cosHalf = Dot(miter, na);
        float reach = std::sqrt(hw * hw + std::pow(std::min(length(before), length(i)), 2.0f));
        // With hw 5 and a right-angle turn the miter is 5 / 0.707 = 7.07, but a neighbouring
        // segment only 3 long holds it to sqrt(25 + 9) = 5.83. When the line doubles back, cosHalf
        // nears 0 and the corner falls on the point itself.
        float miterLength = cosHalf > 1e-4f ? std::min(hw / cosHalf, reach) : 0;
        if (segments <= 1) {
            right_.push_back(p - miter * miterLength);
            left_.push_back(p + miter * miterLength);
            section();
        } else if (turn > 0) {
            // A left turn has its inner corner on the left: one left point is shared by all the
            // join's sections while the right side walks an arc around p.
            left_.push_back(p + miter * miterLength);
            float start = std::atan2(-na.y, -na.x);
            for (int k = 0; k <= segments; ++k) {
                float angle = start + turn * static_cast<float>(k) / static_cast<float>(segments);
                right_.push_back(p + Vec2{std::cos(angle), std::sin(angle)} * hw);
                section();
            }
        } else {
            // Mirror case; turn is negative here, so the same formula sweeps the left arc
            // clockwise.
            right_.push_back(p - miter * miterLength);
            float start = std::atan2(na.y, na.x);
            for (int k = 0; k <= segments; ++k) {
                float angle = start + turn * static_cast<float>(k) / static_cast<float>(segments);
                left_.push_back(p + Vec2{std::cos(angle), std::sin(angle)} * hw);
                section();
            }
        }
    }

    int rightCount = static_cast<int>(right_.size());
    int leftCount = static_cast<int>(left_.size());
    // ring_ is laid out as right points forward, end cap, left points backward, start cap, which
    // keeps the fill on the left of every edge.
    ring_.assign(right_.begin(), right_.end());
    fill_.clear();
    int capSegments = options.roundCaps && !closed ? ArcSegments(hw, kPi, pixel) : 1;
    if (!closed) {
        Vec2 endNormal = LeftNormal(direction(n - 2));
        AppendArc(ring_, path_[n - 1], hw, std::atan2(-endNormal.y, -endNormal.x), kPi, capSegments,
                  false);
    }
    // Must be counted before the left points are appended.
    int endCap = static_cast<int>(ring_.size()) - rightCount;
    ring_.insert(ring_.end(), left_.rbegin(), left_.rend());
    if (!closed) {
        Vec2 startNormal = LeftNormal(direction(0));
        AppendArc(ring_, path_[0], hw, std::atan2(startNormal.y, startNormal.x), kPi, capSegments,
                  false);
    }
    // Undoes the reversal of the left side: with 3 right points, 2 cap points and 3 left points,
    // left 0 is at index 7 and left 2 at index 5.
    auto leftIndex = [&](int k) { return rightCount + endCap + (leftCount - 1 - k); };

    int sectionCount = static_cast<int>(sections_.size() / 2);
    int joins = closed ? sectionCount : sectionCount - 1;
    for (int s = 0; s < joins; ++s) {
        int t = (s + 1) % sectionCount;
        int r0 = sections_[2 * s], l0 = leftIndex(sections_[2 * s + 1]);
        int r1 = sections_[2 * t], l1 = leftIndex(sections_[2 * t + 1]);
        // The quad between two sections splits along r0-l1. Within a round join one side does not
        // move, so its half would have no area and is skipped.
        if (r0 != r1) AddTriangle(fill_, r0, r1, l0 != l1 ? l1 : l0);
        if (l0 != l1) AddTriangle(fill_, r0, l1, l0);
    }
    if (closed) {
        // A closed line has an outer and an inner outline, each needing its own fringe, so they
        // stay separate rings.
        ringSizes_.assign({rightCount, leftCount});
    } else {
        // Caps are fans over the cap's ring points between the two boundaries.
        for (int k = 0; k < endCap; ++k)
            AddTriangle(fill_, rightCount - 1, rightCount + k, rightCount + k + 1);
        // The first left point, after which the start cap's points follow; the modulo ends the fan
        // at index 0, the first right point. A flat cap adds no triangles.
        int startFirst = leftIndex(0);
        int total = static_cast<int>(ring_.size());
        for (int k = startFirst + 1; k < total; ++k)
            AddTriangle(fill_, startFirst, k, (k + 1) % total);
        ringSizes_.assign(1, total);
    }
    // PrepareRing is not used here: removing or reversing points would invalidate the indices
    // already in fill_.
    EmitFilledRings(params, color);
}

}  // namespace engine
