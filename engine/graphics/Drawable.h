#pragma once

#include "engine/math/Vec.h"

namespace engine {

class DrawList;
class OrthoCamera;
class RenderDevice;
class TextCache;

/// What a Drawable draws with, for one frame.
struct DrawContext {
    /// Where shapes go; DrawSpace::Screen items always land over the world.
    DrawList& draw;
    /// Rasterised strings, kept while unchanged; draws into `draw`.
    TextCache& text;
    /// The main camera of this frame (world <-> screen conversions).
    const OrthoCamera& camera;
    /// Game seconds at this frame (animations such as blinking carets).
    double time = 0;
    /// Device pixels per logical pixel (above 1 on HiDPI screens).
    float pixelScale = 1;
    /// The screen in logical pixels (window points); Screen space spans (0, 0) to this.
    /// Pointer positions are device pixels: divide them by pixelScale to compare.
    Vec2 screenSize;
    /// The device drawn on, to turn images into textures (a texture belongs to one device:
    /// make it again when this changes).
    RenderDevice* device = nullptr;
};

/// Anything that draws itself each frame besides the scene's renderers, such as the user
/// interface. Register it with the Graphics service while it should draw (OnEnable) and
/// unregister it before it goes away (OnDisable). Drawables draw after every renderer, in
/// registration order; the draw list's sort keys decide what ends up on top.
class Drawable {
public:
    /// Drawables are owned by whoever made them (components, mostly).
    virtual ~Drawable() = default;
    /// Submits this frame's shapes and text. Drawables registered meanwhile draw from the next
    /// frame on at the latest; unregistered ones are skipped at once.
    virtual void Draw(DrawContext& context) = 0;
};

}  // namespace engine
