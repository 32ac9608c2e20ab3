#pragma once

#include "engine/math/Transform2D.h"
#include "engine/math/Vec.h"
#include "engine/render/Rect.h"

namespace engine {

/// An orthographic 2D camera looking down -z at the xy plane.
///
/// Screen coordinates have their origin at the BOTTOM LEFT of the viewport with y up, the same
/// convention pointer input uses, and are measured in logical pixels (window points). Only the
/// pixel transforms below flip to the top-left origin that SDL draws with.
class OrthoCamera {
public:
    /// World position; z only orders cameras and sets the depth of converted points.
    Vec3 position{0, 0, -10};
    /// Half the visible height in world units.
    float orthographicSize = 5;
    /// Viewport width in logical pixels.
    float viewportWidth = 1280;
    /// Viewport height in logical pixels.
    float viewportHeight = 720;

    /// Viewport width over height (1 for a degenerate viewport).
    float Aspect() const;
    /// Logical pixels covered by one world unit.
    float PixelsPerUnit() const;
    /// The world rectangle the camera sees.
    Rect VisibleWorldRect() const;

    /// Screen point (pixels, bottom-left origin; z = distance in front of the camera) to world.
    Vec3 ScreenToWorld(Vec3 screen) const;
    /// World point to screen (pixels, bottom-left origin; z = distance in front of the camera).
    Vec3 WorldToScreen(Vec3 world) const;

    /// World units to logical pixels with the top-left origin drawing uses.
    Transform2D WorldToPixel() const;
    /// Screen coordinates (bottom-left origin) to logical pixels with the top-left origin.
    Transform2D ScreenToPixel() const;

private:
    float SafeHeight() const;
    float SafeSize() const;
};

}  // namespace engine
