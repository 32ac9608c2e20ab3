#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Drawable.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/EngineService.h"

namespace engine {

class Camera;
class Engine;
class FrameRenderer;
class Renderer;

/// The drawing service of an engine: knows the scene's cameras, renderers and drawables, the
/// sorting layers and the screen, and draws frames and off-screen pictures.
///
/// A frame, through the main camera: its background colour, then every active renderer whose
/// object layer is in the camera's culling mask and whose bounds it sees, by sorting layer,
/// order in layer, render queue and registration, then every drawable (the user interface).
/// Without a window (headless) nothing is drawn unless a screenshot or an off-screen picture is
/// asked for; those go through SDL's software renderer. Bounds and screen conversions work
/// either way.
class Graphics final : public EngineService {
public:
    /// The screen size until a front end reports one, in pixels.
    static constexpr PixelSize kDefaultScreen{1280, 720};

    /// The service of engine (made by Engine::Service<Graphics>()).
    explicit Graphics(Engine& engine);
    ~Graphics() override;
    /// One per engine: not copied.
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // --- Sorting layers -----------------------------------------------------------------------

    /// The place of a sorting layer in the draw order ("Default" 0, "SecretLoopLayer" 1, then
    /// added layers), or nullopt for an unknown name.
    std::optional<int> SortingLayerValue(std::string_view name) const;
    /// Adds a sorting layer above all others and returns its value; an existing name keeps
    /// its place.
    int AddSortingLayer(std::string name);
    /// The sorting layer names, bottom first.
    const std::vector<std::string>& sortingLayers() const { return sortingLayers_; }

    // --- What draws ---------------------------------------------------------------------------

    /// Adds a drawable that draws every frame until unregistered; registering twice is ignored.
    void Register(Drawable& drawable);
    /// Removes a drawable; unknown ones are ignored. Safe to call from OnDisable and OnDestroy.
    void Unregister(Drawable& drawable);
    /// Adds an active renderer (Renderer does this itself in OnEnable).
    void Register(Renderer& renderer);
    /// Removes a renderer (Renderer does this itself in OnDisable).
    void Unregister(Renderer& renderer);
    /// Adds an active camera (Camera does this itself in OnEnable).
    void Register(Camera& camera);
    /// Removes a camera (Camera does this itself in OnDisable).
    void Unregister(Camera& camera);
    /// Active renderers.
    size_t RendererCount() const { return renderers_.size(); }
    /// The enabled camera on an active object tagged "MainCamera" (the lowest depth if there
    /// are several), or nullptr.
    Camera* MainCamera() const;

    // --- The screen ---------------------------------------------------------------------------

    /// The window's drawable size in pixels and its pixels per window point; the front end
    /// reports it whenever it changes. Sizes below 1 pixel are ignored (minimised windows).
    void SetScreen(PixelSize pixels, float pixelScale);
    /// The screen in pixels: what pointer positions and the main camera's conversions use.
    PixelSize screenPixels() const { return screenPixels_; }
    /// Pixels per logical pixel (window point); above 1 on HiDPI screens.
    float pixelScale() const { return pixelScale_; }

    // --- Drawing ------------------------------------------------------------------------------

    /// Uses the window's frame renderer for off-screen pictures from now on; nullptr goes back
    /// to the software renderer. Textures made on the previous device are released.
    /// @warning The frame renderer must stay alive until it is detached again.
    void AttachWindowRenderer(FrameRenderer* frame);
    /// Draws one frame through the main camera into the frame renderer's screen target (the
    /// enabled off-screen cameras into their textures first) and saves a requested
    /// screenshot. Presenting is left to the caller. Returns the main pass's cost.
    const RenderStats& RenderFrame(FrameRenderer& frame);
    /// Cost of the main pass of the last frame drawn (off-screen pictures not included).
    const RenderStats& lastFrameStats() const { return stats_; }

    /// Draws camera into its target texture now and reads it back; an empty image (logged)
    /// when nothing can draw. Used by Camera::Render.
    /// @warning Not from inside a Drawable's Draw: it reuses the frame's draw list.
    Image RenderCamera(Camera& camera);
    /// The texture camera last drew into, or none.
    TextureId TargetTextureOf(const Camera& camera) const;
    /// Frees camera's target texture (Camera does this when destroyed or resized).
    void ReleaseTarget(const Camera& camera);

    /// Saves the next drawn frame as a PNG at path; headless, the frame is drawn for it by the
    /// software renderer at the end of the frame. A later request replaces an earlier one.
    void RequestScreenshot(std::string path);
    /// Whether a screenshot waits for the next frame.
    bool screenshotPending() const { return screenshotPath_.has_value(); }

    /// Headless: draws the frame for a pending screenshot.
    void EndFrame() override;

private:
    struct Target {
        const Camera* camera;
        RenderDevice* device;
        TextureId texture;
    };
    struct SortEntry {
        int layer;
        int order;
        int queue;
        uint64_t sequence;
        Renderer* renderer;
    };

    FrameRenderer* PictureRenderer();
    TextureId EnsureTarget(Camera& camera, RenderDevice& device);
    void ReleaseTargetsOn(RenderDevice& device);
    const RenderStats& DrawView(FrameRenderer& frame, const Camera* camera, PixelSize pixels,
                                float scale, bool withDrawables);

    Engine& engine_;
    std::vector<std::string> sortingLayers_;
    std::vector<Drawable*> drawables_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    uint64_t nextSequence_ = 0;
    std::vector<SortEntry> visible_;
    std::vector<Camera*> offscreen_;

    PixelSize screenPixels_ = kDefaultScreen;
    float pixelScale_ = 1;
    FrameRenderer* window_ = nullptr;
    std::unique_ptr<RenderDevice> softwareDevice_;
    std::unique_ptr<FrameRenderer> softwareFrame_;
    bool softwareFailed_ = false;
    std::vector<Target> targets_;
    std::optional<std::string> screenshotPath_;
    bool drawingDrawables_ = false;
    RenderStats stats_;  // of the last frame's main pass
};

}  // namespace engine
