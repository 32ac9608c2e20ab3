/*
 * Keeps raw pointers to the registered cameras, renderers and drawables and turns them into
 * frames. RenderFrame draws the enabled off-screen cameras into their textures first, then the
 * main view with the drawables on top, while RenderCamera draws a single camera and reads the
 * picture back. Both go through DrawView, which culls, sorts and submits, and both get textures
 * from EnsureTarget, which keeps one per camera. Pictures use the attached window's renderer, or
 * else a software one created on first need.
 */
#include "engine/graphics/Graphics.h"

#include <algorithm>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "engine/platform/Log.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/sdl/SdlRenderDevice.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

// Touching edges count as overlapping: a rectangle ending at x = 2 meets one starting at x = 2.
// Bounds of zero size inside the view therefore still pass.
bool Overlaps(Rect a, Rect b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
           b.y <= a.y + a.height;
}

}  // namespace

Graphics::Graphics(Engine& engine)
    : engine_(engine), sortingLayers_{"Default", "SecretLoopLayer"} {}

Graphics::~Graphics() {
    // Components normally unregister before services go; any left must not call back into us.
    for (Renderer* r : renderers_) r->graphics_ = nullptr;
    // The frame renderer was built on a reference to the device, so it goes first.
    softwareFrame_.reset();
    softwareDevice_.reset();
}

// --- Sorting layers ---------------------------------------------------------------------------

std::optional<int> Graphics::SortingLayerValue(std::string_view name) const {
    for (size_t i = 0; i < sortingLayers_.size(); ++i)
        if (sortingLayers_[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

int Graphics::AddSortingLayer(std::string name) {
    if (std::optional<int> existing = SortingLayerValue(name)) return *existing;
    sortingLayers_.push_back(std::move(name));
    return static_cast<int>(sortingLayers_.size()) - 1;
}

// --- Registration -----------------------------------------------------------------------------

void Graphics::Register(Drawable& drawable) {
    if (std::find(drawables_.begin(), drawables_.end(), &drawable) == drawables_.end())
        drawables_.push_back(&drawable);
}

void Graphics::Unregister(Drawable& drawable) {
    auto it = std::find(drawables_.begin(), drawables_.end(), &drawable);
    if (it == drawables_.end()) return;
    // Erasing during the loop would shift later entries down and make the loop skip one, so the
    // slot is only emptied.
    if (drawingDrawables_)
        *it = nullptr;  // compacted after the drawing loop
    else
        drawables_.erase(it);
}

void Graphics::Register(Renderer& renderer) {
    if (renderer.graphics_ == this) return;
    renderer.graphics_ = this;
    renderer.graphicsIndex_ = static_cast<int>(renderers_.size());
    // The sequence number breaks sorting ties. A renderer that is disabled and enabled again gets
    // a new one and moves behind its equals.
    renderer.graphicsSequence_ = nextSequence_++;
    renderers_.push_back(&renderer);
    renderer.ResolveSortingLayer();
}

void Graphics::Unregister(Renderer& renderer) {
    if (renderer.graphics_ != this) return;
    // Swap-remove: draw order comes from the sort keys, not from the list.
    int index = renderer.graphicsIndex_;
    // With A, B, C registered, removing A leaves C, B and gives C index 0. When the last entry is
    // removed it is copied onto itself, so its own index must be reset after this step, not
    // before.
    renderers_[index] = renderers_.back();
    renderers_[index]->graphicsIndex_ = index;
    renderers_.pop_back();
    renderer.graphics_ = nullptr;
    renderer.graphicsIndex_ = -1;
}

void Graphics::Register(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
        cameras_.push_back(&camera);
}

void Graphics::Unregister(Camera& camera) {
    std::erase(cameras_, &camera);
}

Camera* Graphics::MainCamera() const {
    Camera* best = nullptr;
    // The strict comparison lets the camera registered first win when depths are equal.
    for (Camera* c : cameras_)
        if (c->gameObject().CompareTag("MainCamera") && (!best || c->depth < best->depth)) best = c;
    return best;
}

// --- Screen and devices -----------------------------------------------------------------------

void Graphics::SetScreen(PixelSize pixels, float pixelScale) {
    if (pixels.width < 1 || pixels.height < 1) return;
    screenPixels_ = pixels;
    // DrawView divides by the scale, so zero or a negative value falls back to 1.
    pixelScale_ = pixelScale > 0 ? pixelScale : 1;
}

void Graphics::AttachWindowRenderer(FrameRenderer* frame) {
    if (window_ == frame) return;
    // Targets hold a raw pointer to their device, so the previous window's device must still be
    // alive here.
    if (window_) ReleaseTargetsOn(window_->Device());
    window_ = frame;
}

FrameRenderer* Graphics::PictureRenderer() {
    if (window_) return window_;
    // The software device has a fixed size, so a changed screen size calls for a new one. After
    // one failed creation softwareFailed_ stops further attempts, and callers get nullptr.
    const bool resized = softwareFrame_ && softwareDevice_->TargetSize() != screenPixels_;
    if ((!softwareFrame_ || resized) && !softwareFailed_) {
        // The new device is made before the old one goes, so the two never share an address:
        // drawables tell devices apart by it, to make their textures again on a new one.
        std::unique_ptr<RenderDevice> fresh = SdlRenderDevice::CreateOffscreen(
            screenPixels_.width, screenPixels_.height, pixelScale_);
        if (resized) {
            // Target textures and the frame renderer both depend on the old device, so they go
            // before the assignment below destroys it.
            ReleaseTargetsOn(*softwareDevice_);
            softwareFrame_.reset();
        }
        softwareDevice_ = std::move(fresh);
        if (softwareDevice_) {
            softwareFrame_ = std::make_unique<FrameRenderer>(*softwareDevice_);
        } else {
            Log::Error("No software renderer: off-screen pictures and screenshots stay empty");
            softwareFailed_ = true;
        }
    }
    return softwareFrame_.get();
}

TextureId Graphics::EnsureTarget(Camera& camera, RenderDevice& device) {
    PixelSize size = camera.renderSize();
    for (Target& t : targets_)
        if (t.camera == &camera) {
            // The texture is reused only while both device and size match; otherwise the camera's
            // single entry is refilled in place.
            if (t.device == &device && device.TextureSize(t.texture) == size) return t.texture;
            if (t.device == &device) device.DestroyTexture(t.texture);
            t.device = &device;
            t.texture = device.CreateRenderTarget(size.width, size.height);
            return t.texture;
        }
    TextureId texture = device.CreateRenderTarget(size.width, size.height);
    targets_.push_back({&camera, &device, texture});
    return texture;
}

TextureId Graphics::TargetTextureOf(const Camera& camera) const {
    for (const Target& t : targets_)
        if (t.camera == &camera) return t.texture;
    return {};
}

void Graphics::ReleaseTarget(const Camera& camera) {
    std::erase_if(targets_, [&](const Target& t) {
        if (t.camera != &camera) return false;
        t.device->DestroyTexture(t.texture);
        return true;
    });
}

void Graphics::ReleaseTargetsOn(RenderDevice& device) {
    std::erase_if(targets_, [&](const Target& t) {
        if (t.device != &device) return false;
        device.DestroyTexture(t.texture);
        return true;
    });
}

// --- Drawing ----------------------------------------------------------------------------------

const RenderStats& Graphics::DrawView(FrameRenderer& frame, const Camera* camera, PixelSize pixels,
                                      float scale, bool withDrawables) {
    // A screen of 2560 x 1440 pixels at scale 2 is laid out as 1280 x 720 logical units.
    // Off-screen views pass scale 1, so there both sizes agree.
    Vec2 logical{pixels.width / scale, pixels.height / scale};
    OrthoCamera view = camera ? camera->View(logical) : OrthoCamera{};
    if (!camera) {
        view.viewportWidth = logical.x;
        view.viewportHeight = logical.y;
    }
    double now = engine_.time().time;
    frame.BeginFrame(view, now);
    frame.Device().Clear(camera ? camera->backgroundColor : colors::kBlack);
    DrawContext context{frame.Draw(), frame.Text(), view, now, scale, logical, &frame.Device()};

    if (camera) {
        Rect visible = view.VisibleWorldRect();
        visible_.clear();
        for (Renderer* r : renderers_) {
            // An object on layer 3 tests the mask bit with value 8.
            if (!(camera->cullingMask & (1u << r->gameObject().layer()))) continue;
            if (!Overlaps(r->bounds(), visible)) continue;
            visible_.push_back({r->sortingLayerValue_, r->sortingOrder, r->renderQueue(),
                                r->graphicsSequence_, r});
        }
        // std::sort does not keep equal elements in order, so the unique sequence number makes the
        // result the same each frame and avoids flicker between equal renderers.
        std::sort(visible_.begin(), visible_.end(), [](const SortEntry& a, const SortEntry& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.queue != b.queue) return a.queue < b.queue;
            return a.sequence < b.sequence;
        });
        for (SortEntry& e : visible_) e.renderer->Render(context);
    }

    if (withDrawables) {
        drawingDrawables_ = true;
        // Draw may register drawables, which can reallocate the vector, so the loop uses an index
        // and reads the size again on each pass. Emptied slots are skipped.
        for (size_t i = 0; i < drawables_.size(); ++i)
            if (Drawable* d = drawables_[i]) d->Draw(context);
        drawingDrawables_ = false;
        std::erase(drawables_, nullptr);
    }
    return frame.EndFrame();
}

const RenderStats& Graphics::RenderFrame(FrameRenderer& frame) {
    RenderDevice& device = frame.Device();
    Camera* main = MainCamera();
    offscreen_.clear();
    for (Camera* c : cameras_)
        if (c != main && c->IsOffscreen()) offscreen_.push_back(c);
    std::sort(offscreen_.begin(), offscreen_.end(),
              [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* c : offscreen_) {
        TextureId target = EnsureTarget(*c, device);
        // A camera without a usable texture is skipped; the others and the main pass still draw.
        if (!target || !device.SetRenderTarget(target)) continue;
        DrawView(frame, c, c->renderSize(), 1, false);
    }
    // The empty id selects the device's own target again. Without it the main pass would land in
    // the last camera's texture.
    device.SetRenderTarget({});

    stats_ = DrawView(frame, main, device.TargetSize(), device.PixelScale(), true);
    if (screenshotPath_) {
        Image shot = device.ReadPixels();
        if (SavePng(shot, *screenshotPath_)) Log::Info("Screenshot saved to " + *screenshotPath_);
        // The request is dropped even when saving fails, so a bad path is not retried every frame.
        screenshotPath_.reset();
    }
    return stats_;
}

Image Graphics::RenderCamera(Camera& camera) {
    FrameRenderer* frame = PictureRenderer();
    if (!frame) return {};
    RenderDevice& device = frame->Device();
    TextureId target = EnsureTarget(camera, device);
    if (!target || !device.SetRenderTarget(target)) {
        Log::Warning("Cannot draw camera '" + camera.gameObject().name() + "' into its texture");
        return {};
    }
    DrawView(*frame, &camera, camera.renderSize(), 1, false);
    // The pixels must be read while the camera's texture is still the target, before the reset
    // below.
    Image picture = device.ReadPixels();
    device.SetRenderTarget({});
    return picture;
}

void Graphics::RequestScreenshot(std::string path) {
    screenshotPath_ = std::move(path);
}

void Graphics::EndFrame() {
    // With a window attached, the request stays pending until RenderFrame is next called for it.
    if (!screenshotPath_ || window_) return;
    FrameRenderer* frame = PictureRenderer();
    if (!frame) {
        Log::Warning("Screenshot " + *screenshotPath_ + " not taken: nothing can draw");
        screenshotPath_.reset();
        return;
    }
    // RenderFrame clears the request, so headless drawing costs one frame per screenshot.
    RenderFrame(*frame);
}

}  // namespace engine
