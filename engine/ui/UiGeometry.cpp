/*
 * Stateless rectangle and transform arithmetic, in which a Rect is a minimum corner plus a size.
 */
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect BoundsOf(const Transform2D& toScreen, const Rect& local) {
    const Vec2 corners[4] = {local.Min(),
                             {local.x + local.width, local.y},
                             local.Max(),
                             {local.x, local.y + local.height}};
    // Starts from a real corner; under rotation any corner can become an extreme, so the loop
    // tests all four.
    Vec2 lo = toScreen.Apply(corners[0]).xy(), hi = lo;
    for (Vec2 c : corners) {
        Vec2 p = toScreen.Apply(c).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    // Spans 0 to 10 and 15 to 20 give 10 - 15 = -5, clamped to width 0 at x 15.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Stretching 2 by 8 gives sqrt(16) = 4; fabs admits mirroring maps, whose determinant is negative.
float UniformScale(const Transform2D& map) {
    return std::sqrt(std::fabs(map.Determinant()));
}

}  // namespace engine
