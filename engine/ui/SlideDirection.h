#pragma once

#include "engine/math/Vec.h"

namespace engine {

class RectTransform;

/// Which way a slider or scroll bar grows from its minimum to its maximum.
enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// 0 for the horizontal directions, 1 for the vertical ones.
constexpr int AxisOf(SlideDirection direction) {
    return direction == SlideDirection::LeftToRight || direction == SlideDirection::RightToLeft ? 0
                                                                                                : 1;
}

/// Whether the direction runs against the axis (right to left, top to bottom).
constexpr bool IsReversed(SlideDirection direction) {
    return direction == SlideDirection::RightToLeft || direction == SlideDirection::TopToBottom;
}

/// How far along area a screen point lies in the direction: 0 at its start, 1 at its end,
/// beyond that outside. 0 for an area of no length.
float FractionAlong(const RectTransform& area, Vec2 screen, SlideDirection direction);

/// Anchors rect along the direction's axis to span [from, to] of its parent in the direction,
/// leaving the other axis as it is.
void SetAnchorsAlong(RectTransform& rect, SlideDirection direction, float from, float to);

}  // namespace engine
