/*
 * Connects a camera component to the Graphics service: enabling registers it, disabling removes
 * it, and destruction frees the texture the service keeps for it. The camera stores only settings,
 * so pictures and target textures come from the service. Each point conversion builds a fresh view
 * from the current position and pixel size, so nothing cached can go stale.
 */
#include "engine/graphics/Camera.h"

#include <string>

#include "engine/graphics/Graphics.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Camera::SetTargetSize(PixelSize size) {
    // 0 x 0 passes because it means back to the screen; 0 x 64 or -1 x -1 is refused and the
    // previous size stays.
    bool none = size.width == 0 && size.height == 0;
    if (!none && (size.width <= 0 || size.height <= 0)) {
        Log::Warning("Camera target size " + std::to_string(size.width) + " x " +
                     std::to_string(size.height) + " refused on '" + gameObject().name() + "'");
        return;
    }
    if (size == targetSize_) return;
    targetSize_ = size;
    // The old texture no longer fits; targetTexture() returns none until the next drawing makes a
    // new one.
    engine().Service<Graphics>().ReleaseTarget(*this);
}

TextureId Camera::targetTexture() const {
    return engine().Service<Graphics>().TargetTextureOf(*this);
}

PixelSize Camera::pixelSize() const {
    return IsOffscreen() ? targetSize_ : engine().Service<Graphics>().screenPixels();
}

OrthoCamera Camera::View(Vec2 viewport) const {
    OrthoCamera view;
    view.position = gameObject().position();
    view.orthographicSize = orthographicSize;
    view.viewportWidth = viewport.x;
    view.viewportHeight = viewport.y;
    return view;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return View(ToVec(pixelSize())).ScreenToWorld(screen);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return View(ToVec(pixelSize())).WorldToScreen(world);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    Vec2 size = ToVec(pixelSize());
    // On a 1280 x 720 screen, viewport (0.5, 0.5) becomes pixel (640, 360); z is a distance and
    // stays unscaled.
    return ScreenToWorldPoint({viewport.x * size.x, viewport.y * size.y, viewport.z});
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec2 size = ToVec(pixelSize());
    Vec3 screen = WorldToScreenPoint(world);
    return {screen.x / size.x, screen.y / size.y, screen.z};
}

Image Camera::Render() {
    return engine().Service<Graphics>().RenderCamera(*this);
}

Camera* Camera::Main(Engine& engine) {
    Graphics* graphics = engine.FindService<Graphics>();
    return graphics ? graphics->MainCamera() : nullptr;
}

void Camera::OnEnable() {
    engine().Service<Graphics>().Register(*this);
}

void Camera::OnDisable() {
    if (Graphics* graphics = engine().FindService<Graphics>()) graphics->Unregister(*this);
}

void Camera::OnDestroy() {
    // Targets are keyed by the camera's address, so the entry has to go before the camera does.
    // Disabling keeps it, since Render() also works on a disabled camera.
    if (Graphics* graphics = engine().FindService<Graphics>()) graphics->ReleaseTarget(*this);
}

}  // namespace engine
