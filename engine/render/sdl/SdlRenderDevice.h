#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/TextureAtlas.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

/// A render device on an SDL_Renderer: a window's renderer, or SDL's software renderer drawing
/// into an off-screen surface (headless screenshots and tests; needs no video driver). Small
/// textures are packed into shared pages (TextureAtlas); render targets never are.
class SdlRenderDevice final : public RenderDevice {
public:
    /// A device drawing into the window (hardware accelerated when available, else software);
    /// nullptr with a logged reason on failure. The window must outlive the device.
    static std::unique_ptr<SdlRenderDevice> CreateForWindow(SDL_Window* window, bool vsync = true);
    /// A software device drawing into an off-screen RGBA surface of width x height device pixels,
    /// with pixelScale device pixels per logical pixel; nullptr with a logged reason on failure.
    static std::unique_ptr<SdlRenderDevice> CreateOffscreen(int width, int height,
                                                            float pixelScale = 1);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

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
    Image ReadPixels() override;
    void Present() override;

private:
    SdlRenderDevice(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface,
                    float pixelScale);
    SDL_Texture* Find(TextureId texture) const;
    TextureId Register(SDL_Texture* texture);
    TextureId Pack(int width, int height, std::span<const uint8_t> rgba);
    bool Upload(const AtlasSlot& slot, std::span<const uint8_t> rgba);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // owned; only for off-screen devices
    float offscreenScale_;
    std::unordered_map<uint32_t, SDL_Texture*> textures_;
    uint32_t nextId_ = 1;
    TextureId target_;
    bool warnedUnknownTexture_ = false;
    TextureAtlas atlas_;
    std::vector<uint8_t> upload_;       // a packed texture's pixels with their gutter
    std::vector<DeviceVertex> mapped_;  // vertices moved onto a page, for direct draws
};

}  // namespace engine
