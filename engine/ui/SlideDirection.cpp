/*
 * Converts screen points to fractions along a directed axis, and fractions to anchors, so callers
 * need no case for each direction.
 */
#include "engine/ui/SlideDirection.h"

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

float& Along(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

float FractionAlong(const RectTransform& area, Vec2 screen, SlideDirection direction) {
    Vec2 local = area.ScreenToLocal(screen);
    Rect r = area.rect();
    int axis = AxisOf(direction);
    float start = axis == 0 ? r.x : r.y;
    float length = axis == 0 ? r.width : r.height;
    // The negated test also catches a NaN length before the division.
    if (!(length > 0)) return 0;
    float fraction = (Along(local, axis) - start) / length;
    return IsReversed(direction) ? 1 - fraction : fraction;
}

void SetAnchorsAlong(RectTransform& rect, SlideDirection direction, float from, float to) {
    int axis = AxisOf(direction);
    if (IsReversed(direction)) {
        // Mirrors the span and swaps its ends, keeping their order: 0 to 0.25 becomes 0.75 to 1.
        float lo = 1 - to;
        to = 1 - from;
        from = lo;
    }
    Vec2 lo = rect.anchorMin(), hi = rect.anchorMax();
    Along(lo, axis) = from;
    Along(hi, axis) = to;
    if (!(lo == rect.anchorMin())) rect.SetAnchorMin(lo);
    if (!(hi == rect.anchorMax())) rect.SetAnchorMax(hi);
}

}  // namespace engine
