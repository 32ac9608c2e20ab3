/*
 * Converts between world units, bottom-left screen coordinates and top-left drawing pixels. Every
 * conversion rests on one scale, viewport height over visible world height, so both axes scale
 * equally and the width only decides how much is seen sideways.
 */
#include "engine/render/OrthoCamera.h"

namespace engine {

// A camera can briefly hold a zero viewport (a minimised window) or size; conversions stay finite.
float OrthoCamera::SafeHeight() const {
    return viewportHeight > 0 ? viewportHeight : 1;
}
float OrthoCamera::SafeSize() const {
    return orthographicSize > 0 ? orthographicSize : 1e-6f;
}

float OrthoCamera::Aspect() const {
    return viewportWidth > 0 && viewportHeight > 0 ? viewportWidth / viewportHeight : 1;
}

// With the default 720 pixel height and size 5, this is 720 / 10 = 72 pixels per unit.
float OrthoCamera::PixelsPerUnit() const {
    return SafeHeight() / (2 * SafeSize());
}

Rect OrthoCamera::VisibleWorldRect() const {
    float halfH = SafeSize();
    float halfW = halfH * Aspect();
    return {position.x - halfW, position.y - halfH, 2 * halfW, 2 * halfH};
}

Vec3 OrthoCamera::ScreenToWorld(Vec3 screen) const {
    float ppu = PixelsPerUnit();
    return {position.x + (screen.x - viewportWidth * 0.5f) / ppu,
            position.y + (screen.y - viewportHeight * 0.5f) / ppu, position.z + screen.z};
}

Vec3 OrthoCamera::WorldToScreen(Vec3 world) const {
    float ppu = PixelsPerUnit();
    return {(world.x - position.x) * ppu + viewportWidth * 0.5f,
            (world.y - position.y) * ppu + viewportHeight * 0.5f, world.z - position.z};
}

Transform2D OrthoCamera::WorldToPixel() const {
    float ppu = PixelsPerUnit();
    Transform2D toScreen;
    toScreen.a = ppu;
    toScreen.d = ppu;
    toScreen.tx = viewportWidth * 0.5f - position.x * ppu;
    toScreen.ty = viewportHeight * 0.5f - position.y * ppu;
    // Scales and centres first, then flips. With the defaults, world (0, 1) lands at screen y 360
    // + 72 = 432, which becomes pixel y 720 - 432 = 288.
    return ScreenToPixel() * toScreen;
}

Transform2D OrthoCamera::ScreenToPixel() const {
    // The one place where y flips: SDL's pixel rows grow downwards.
    Transform2D flip;
    flip.d = -1;
    flip.ty = viewportHeight;
    return flip;
}

}  // namespace engine
