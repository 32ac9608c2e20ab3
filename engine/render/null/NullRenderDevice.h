#pragma once

#include <unordered_map>

#include "engine/render/RenderDevice.h"
#include "engine/render/TextureAtlas.h"

namespace engine {

/// A render device that draws nothing: for headless runs and tests. Textures keep only their
/// size, so everything built on a device (draw lists, text, previews) runs unchanged. Small
/// textures are packed into pages as a drawing device packs them, so batches come out the same.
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
    TextureRegion RegionOf(TextureId texture) const override;
    bool SetRenderTarget(TextureId target) override;
    void Clear(Color color) override;
    void DrawGeometry(TextureId texture, std::span<const DeviceVertex> vertices,
                      std::span<const int> indices) override;
    /// A transparent image of the current target's size.
    Image ReadPixels() override;
    void Present() override;

    /// Number of live textures, packed ones included and their pages not (for leak checks in
    /// tests).
    size_t TextureCount() const { return sizes_.size() - pages_ + atlas_.Count(); }
    /// Pages holding packed textures.
    int PageCount() const { return atlas_.PageCount(); }

private:
    PixelSize screen_;
    float pixelScale_;
    std::unordered_map<uint32_t, PixelSize> sizes_;
    uint32_t nextId_ = 1;
    TextureId target_;
    TextureAtlas atlas_;
    size_t pages_ = 0;  // page textures among sizes_
};

}  // namespace engine
