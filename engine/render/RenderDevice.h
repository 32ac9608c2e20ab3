#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Image.h"

namespace engine {

/// A texture owned by a render device. The default value means "no texture".
struct TextureId {
    uint32_t value = 0;

    constexpr bool operator==(const TextureId&) const = default;
    /// True for a texture, false for "none".
    constexpr explicit operator bool() const { return value != 0; }
};

/// A size in whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;

    constexpr bool operator==(const PixelSize&) const = default;
};

/// One vertex as the device draws it: device pixels with a top-left origin, colour bytes and
/// texture coordinates (0..1, v down). Laid out like SDL_Vertex so a batch is passed as is.
struct DeviceVertex {
    float x = 0;
    float y = 0;
    Color32 color;
    float u = 0;
    float v = 0;
};

/// Where a texture's pixels are: a texture of its own, all of it, or part of a page the device
/// packs small textures into (texture coordinates 0..1, v down).
struct TextureRegion {
    /// The texture that holds the pixels.
    TextureId texture;
    /// The part of it, in its texture coordinates.
    float u0 = 0;
    float v0 = 0;
    float u1 = 1;
    float v1 = 1;
    /// Size of the holding texture in texels.
    float textureWidth = 1;
    float textureHeight = 1;
};

/// Moves a vertex's texture coordinates over a whole texture into region, clamped to it as a
/// texture of its own clamps at its edges.
inline void MapIntoRegion(const TextureRegion& region, DeviceVertex& vertex) {
    // Worked out in texels. A renderer that truncates coordinates to texels (SDL's software
    // one) must land on the texel it would pick in a texture of its own; adding the region's
    // offset could round a position a hair below a texel's edge up onto the next texel, so
    // such a position is moved into the middle of the texel below first.
    auto map = [](float t, float from, float to, float texels) {
        const float offset = from * texels;
        const float at = (t < 0 ? 0.0f : (t > 1 ? 1.0f : t)) * (to - from) * texels;
        const float whole = static_cast<float>(static_cast<int>(at));
        const float inside = at - whole > 0.999f ? whole + 0.5f : at;
        return (offset + inside) / texels;
    };
    vertex.u = map(vertex.u, region.u0, region.u1, region.textureWidth);
    vertex.v = map(vertex.v, region.v0, region.v1, region.textureHeight);
}

/// The drawing backend: textures, render targets, triangle batches and pixel read-back.
/// Game code draws through a DrawList; only the DrawList and the text cache talk to a device.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    /// Device pixels per logical pixel for the current target: above 1 on HiDPI windows, 1 when
    /// drawing into a texture.
    virtual float PixelScale() const = 0;
    /// Size of the current target in device pixels.
    virtual PixelSize TargetSize() const = 0;

    /// A new texture from width x height RGBA bytes (rows top down); none (logged) on bad input.
    virtual TextureId CreateTexture(int width, int height, std::span<const uint8_t> rgba) = 0;
    /// Replaces all pixels of a texture; rgba must hold exactly width x height x 4 bytes.
    virtual bool UpdateTexture(TextureId texture, std::span<const uint8_t> rgba) = 0;
    /// A texture that can also be drawn into with SetRenderTarget; cleared to transparent.
    virtual TextureId CreateRenderTarget(int width, int height) = 0;
    /// Frees a texture; unknown ids and "none" are ignored.
    virtual void DestroyTexture(TextureId texture) = 0;
    /// Size of a texture, or 0 x 0 for an unknown id.
    virtual PixelSize TextureSize(TextureId texture) const = 0;
    /// Loads an image file into a new texture; none (logged) on failure.
    TextureId LoadTexture(const std::string& path);
    /// Where a texture's pixels are. Devices may pack small textures into shared pages; a
    /// draw list batches by the region's texture, so draws with different small textures can
    /// share a geometry call. The texture itself, whole, when it is not packed.
    virtual TextureRegion RegionOf(TextureId texture) const { return {texture}; }

    /// Draws into a render-target texture from now on; "none" returns to the screen.
    virtual bool SetRenderTarget(TextureId target) = 0;
    /// Fills the current target with one colour.
    virtual void Clear(Color color) = 0;
    /// Draws indexed triangles (three indices each) with one texture, or untextured for "none".
    /// Vertex colours multiply the texture; everything is alpha blended. Texture coordinates
    /// are taken within 0..1 (a packed texture is drawn from its page).
    virtual void DrawGeometry(TextureId texture, std::span<const DeviceVertex> vertices,
                              std::span<const int> indices) = 0;
    /// The current target's pixels as RGBA, rows top down.
    virtual Image ReadPixels() = 0;
    /// Shows the finished frame (windowed devices only).
    virtual void Present() = 0;
};

}  // namespace engine
