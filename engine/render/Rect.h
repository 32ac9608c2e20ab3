#pragma once

#include "engine/math/Vec.h"

namespace engine {

/// An axis-aligned rectangle with y up: (x, y) is the bottom-left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr bool operator==(const Rect&) const = default;

    /// The bottom-left corner.
    constexpr Vec2 Min() const { return {x, y}; }
    /// The top-right corner.
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    /// The centre point.
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// True when p lies inside or on the border.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
};

}  // namespace engine
