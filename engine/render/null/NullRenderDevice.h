#pragma once

#include <unordered_map>

#include "engine/render/RenderDevice.h"

namespace engine {

/// A render device that draws nothing: for headless runs and tests. Textures keep only their
/// size, so everything built on a device (draw lists, text, previews) runs unchanged.
class NullRenderDevice : public RenderDevice {
public:
    /// A device whose screen is width x height device pixels at the given pixel scale.
    explicit NullRenderDevice(int width = 1280, int height = 720, float pixelScale = 1);

    float PixelScale() const override;
    PixelSize TargetSize() const override;
    TextureId CreateTexture(int width, int height, std::span<const uint8_t> rgba) override;
    bool UpdateTexture(TextureId texture, std::span<const uint8_t> rgba) override;
    TextureId CreateRenderTarget(int width, int height) override;
    void DestroyTexture(TextureId texture) override;
    PixelSize TextureSize(TextureId texture) const override;
    bool SetRenderTarget(TextureId target) override;
    void Clear(Color color) override;
    void DrawGeometry(TextureId texture, std::span<const DeviceVertex> vertices,
                      std::span<const int> indices) override;
    /// A transparent image of the current target's size.
    Image ReadPixels() override;
    void Present() override;

    /// Number of live textures (for leak checks in tests).
    size_t TextureCount() const { return sizes_.size(); }

private:
    PixelSize screen_;
    float pixelScale_;
    std::unordered_map<uint32_t, PixelSize> sizes_;
    uint32_t nextId_ = 1;
    TextureId target_;
};

}  // namespace engine
