#pragma once

#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Image.h"
#include "engine/render/OrthoCamera.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Component.h"

namespace engine {

class Engine;

/// An orthographic camera looking along +z from its object's position (z = -10 for the main
/// camera). The main camera is the enabled camera on an object tagged "MainCamera"; a camera
/// with a target size draws into a texture instead of the screen.
///
/// Screen points are pixels with the origin at the bottom left (as pointer input reports
/// them) and z the distance in front of the camera; viewport points run from (0, 0) at the
/// bottom left to (1, 1) at the top right. The object's rotation is ignored.
class Camera final : public Component {
public:
    /// Size of a picture from Render() for a camera without a target size.
    static constexpr PixelSize kDefaultRenderSize{512, 512};

    /// Half the visible height in world units; at most 0 is treated as a tiny positive size.
    float orthographicSize = 5;
    /// What the view is cleared to before anything draws.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    /// Object layers the camera sees: bit n set shows layer n.
    uint32_t cullingMask = ~0u;
    /// Among several main cameras the lowest depth wins; off-screen cameras draw in depth order.
    float depth = 0;

    /// Draws into a texture of this size every frame instead of the screen; 0 x 0 goes back to
    /// the screen. Sizes with one side at most 0 (but not both) are logged and ignored.
    void SetTargetSize(PixelSize size);
    /// The texture size set, or 0 x 0 for a screen camera.
    PixelSize targetSize() const { return targetSize_; }
    /// Whether the camera draws into a texture.
    bool IsOffscreen() const { return targetSize_.width > 0; }
    /// The size of a picture: the target size, or kDefaultRenderSize for a screen camera.
    PixelSize renderSize() const { return IsOffscreen() ? targetSize_ : kDefaultRenderSize; }
    /// The texture the camera last drew into (to show it in the interface), or none.
    TextureId targetTexture() const;

    /// Pixels of what the camera shows: the screen, or its target.
    PixelSize pixelSize() const;
    /// The camera as the draw list uses it, for a viewport of the given size (any unit).
    OrthoCamera View(Vec2 viewport) const;
    /// The world rectangle the camera shows.
    Rect VisibleWorldRect() const { return View(ToVec(pixelSize())).VisibleWorldRect(); }

    /// Screen pixels (bottom-left origin; z = distance in front) to a world point.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// A world point to screen pixels (bottom-left origin; z = distance in front).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Viewport coordinates (0..1 from the bottom left; z = distance in front) to world.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    /// A world point to viewport coordinates (0..1 from the bottom left; z = distance).
    Vec3 WorldToViewportPoint(Vec3 world) const;

    /// Draws the camera's view now, even when disabled, and returns it as an RGBA image of
    /// renderSize(); empty (logged) when nothing can draw. Works headless through the software
    /// renderer.
    /// @warning Not from inside a Drawable's Draw.
    Image Render();

    /// The main camera of engine, or nullptr.
    static Camera* Main(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static Vec2 ToVec(PixelSize size) {
        return {static_cast<float>(size.width), static_cast<float>(size.height)};
    }

    PixelSize targetSize_;
};

}  // namespace engine
