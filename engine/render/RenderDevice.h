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

    /// Draws into a render-target texture from now on; "none" returns to the screen.
    virtual bool SetRenderTarget(TextureId target) = 0;
    /// Fills the current target with one colour.
    virtual void Clear(Color color) = 0;
    /// Draws indexed triangles (three indices each) with one texture, or untextured for "none".
    /// Vertex colours multiply the texture; everything is alpha blended.
    virtual void DrawGeometry(TextureId texture, std::span<const DeviceVertex> vertices,
                              std::span<const int> indices) = 0;
    /// The current target's pixels as RGBA, rows top down.
    virtual Image ReadPixels() = 0;
    /// Shows the finished frame (windowed devices only).
    virtual void Present() = 0;
};

}  // namespace engine
