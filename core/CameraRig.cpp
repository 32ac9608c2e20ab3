#include "core/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "core/InputScript.h"
#include "core/OrientationHandler.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace tumblewick {
namespace {

// The wheel axis turns one notch into this much (the binding's scale).
constexpr float kWheelAxisPerNotch = 0.1f;
// One notch towards the player shrinks the view size to this share: the same feel at every
// zoom, and about ten notches from a wide view of the run to the closest one.
constexpr float kWheelZoomPerNotch = 0.9f;
// Zoom axes closer to rest than this are noise from a drifting trigger.
constexpr float kZoomAxisDeadZone = 0.05f;
// Past this much progress (0.5 s of a 0.1 s zoom) the zoom has settled and the grid catches up.
constexpr float kZoomSettled = 5;
// The grid's line width is this share of the view size, so lines look equally fine at any zoom.
constexpr float kGridWidthPerSize = 1.0f / 300;
// Pinch speeds: fine control when zoomed in, faster travel when zoomed out.
constexpr float kPinchSpeedZoomedIn = 50;
constexpr float kPinchSpeedRange = 40;

float ZoomEase(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

float CameraRig::WheelTarget(float from, float wheel, float inLimit, float outLimit) {
    const float notches = wheel / kWheelAxisPerNotch;
    return std::clamp(from * std::pow(kWheelZoomPerNotch, notches), inLimit, outLimit);
}

float CameraRig::PinchSpeed(float size, float inLimit, float outLimit) {
    const float h = (size - inLimit) / (outLimit - inLimit);
    return h < 0 ? kPinchSpeedZoomedIn : kPinchSpeedZoomedIn - kPinchSpeedRange * std::min(h, 1.0f);
}

float CameraRig::StartingViewSize(float aspect, float inLimit, float outLimit) {
    // On a tall screen the width is the shorter side: the view must not cut the run at the sides.
    return std::clamp(kStartingViewCells / 2 / std::min(aspect, 1.0f), inLimit, outLimit);
}

engine::Vec3 CameraRig::Bounded(engine::Vec3 p, float xBound, float yBound) {
    engine::Vec3 bounded = p;
    if (p.x > xBound) bounded = {xBound, bounded.y, kCameraZ};
    if (p.x < -xBound) bounded = {-xBound, bounded.y, kCameraZ};
    if (p.y > yBound) bounded = {bounded.x, yBound, kCameraZ};
    if (p.y < -yBound) bounded = {bounded.x, -yBound, kCameraZ};
    return bounded;
}

void CameraRig::Start() {
    engine::GameObject& self = host_.gameObject();
    if (engine::Camera* camera = self.GetComponent<engine::Camera>()) {
        mainCam = camera;
        Cam = camera;
        oldCamSize = newCamSize = camera->orthographicSize;
    } else {
        engine::Log::Error("GameScript: no camera beside it; the view cannot move or zoom");
    }
    gridRenderer_ = self.GetComponentInChildren<engine::Renderer>(true);
    ResizeGrid();
}

void CameraRig::FrameStartingView() {
    if (!Cam) return;
    const engine::PixelSize screen = Cam->pixelSize();
    if (screen.width <= 0 || screen.height <= 0) return;
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    Cam->orthographicSize = StartingViewSize(aspect, orthoZoomInLimit, orthoZoomOutLimit);
    oldCamSize = newCamSize = Cam->orthographicSize;
    ResizeGrid();
}

engine::Vec3 CameraRig::ScreenToWorld(engine::Vec3 screen) const {
    return mainCam ? mainCam->ScreenToWorldPoint(screen) : engine::Vec3{};
}

void CameraRig::BeginFrame() {
    if (Cam) oldCamSize = Cam->orthographicSize;
}

void CameraRig::ZoomStep() {
    if (!Cam) return;
    engine::Engine& scene = host_.engine();
    const engine::InputState& input = scene.Service<engine::Input>().state();
    float size = Cam->orthographicSize;
    float wheel = input.GetAxis("Mouse ScrollWheel");
    // "-" and "=" are zoom keys, and text too: a field with the keyboard takes them.
    float axis = input.textFieldHasKeyboard() ? 0 : input.GetAxis("ZoomV");
    if (wheel != 0) {
        // The shop and the panels scroll with the wheel; only the bare field zooms.
        if (!scene.Service<engine::EventSystem>().IsPointerOverGameObject()) {
            // Notches in quick succession add up from where the running zoom is heading.
            float from = camResize && zoomAboutPointer_ ? newCamSize : size;
            newCamSize = WheelTarget(from, wheel, orthoZoomInLimit, orthoZoomOutLimit);
            elapsed = 0;
            camResize = true;
            zoomAboutPointer_ = true;
        }
    } else if (axis > kZoomAxisDeadZone || axis < -kZoomAxisDeadZone) {
        newCamSize = std::clamp(size + axis * camZoomSpeed, orthoZoomInLimit, orthoZoomOutLimit);
        elapsed = 0;
        camResize = true;
        zoomAboutPointer_ = false;
    }
    if (!camResize) return;
    // Each frame covers the share s of what is left from this frame's size, which eases in and
    // out and lands exactly on the target once elapsed reaches 1.
    elapsed += scene.time().deltaTime / duration;
    float s = ZoomEase(std::clamp(elapsed, 0.0f, 1.0f));
    engine::Vec2 mouse = input.mousePosition();
    const engine::Vec3 pointer{mouse.x, mouse.y, 0};
    const engine::Vec3 before = ScreenToWorld(pointer);
    Cam->orthographicSize = s * newCamSize + (1 - s) * oldCamSize;
    if (zoomAboutPointer_) {
        // The wheel zooms about the pointer, as maps do: the field point under it stays put.
        const engine::Vec3 after = ScreenToWorld(pointer);
        engine::Vec3 p = Cam->gameObject().position();
        if (!(before == after))
            Cam->gameObject().SetPosition(
                {p.x + before.x - after.x, p.y + before.y - after.y, kCameraZ});
    }
    if (elapsed > kZoomSettled) {
        ResizeGrid();
        camResize = false;
    }
}

void CameraRig::PinchStep() {
    engine::Engine& scene = host_.engine();
    const engine::InputState& input = scene.Service<engine::Input>().state();
    if (input.touchCount() != 2 || !Cam) return;
    camZoomSpeed = PinchSpeed(Cam->orthographicSize, orthoZoomInLimit, orthoZoomOutLimit);
    engine::Touch t0 = input.GetTouch(0);
    engine::Touch t1 = input.GetTouch(1);
    float before = ((t0.position - t0.delta) - (t1.position - t1.delta)).Length();
    float now = (t0.position - t1.position).Length();
    Cam->orthographicSize = std::clamp(Cam->orthographicSize + (before - now) / camZoomSpeed,
                                       orthoZoomInLimit, orthoZoomOutLimit);
    if (pinchGraphic) {
        auto* layout = scene.FindObjectOfType<OrientationHandler>();
        bool wide = !layout || layout->wide;
        float size = Cam->orthographicSize;
        float width = wide ? 1200 - size * 25 : 500 - size * 10;
        pinchGraphic->gameObject().SetActive(true);
        pinchGraphic->SetSizeDelta({width, pinchGraphic->sizeDelta().y});
    }
    ResizeGrid();
}

void CameraRig::StartPan(engine::Vec3 screen) {
    oldMyCamInput = ScreenToWorld(screen);
}

void CameraRig::LateStep(InputScript* pointerReader) {
    if (cameraMovement && Cam && pointerReader) {
        const engine::InputState& input = host_.engine().Service<engine::Input>().state();
        engine::Vec3 pointer;
        if (input.touchCount() >= 2) {
            engine::Vec2 mid = (input.GetTouch(0).position + input.GetTouch(1).position) * 0.5f;
            pointer = {mid.x, mid.y, 0};
            touchIncrease = false;
        } else {
            pointer = pointerReader->GetInputPosition();
        }
        engine::Vec3 w = ScreenToWorld(pointer);
        float dx = oldMyCamInput.x - w.x;
        float dy = oldMyCamInput.y - w.y;
        // While a finger has just left, the remaining one would read as a jump to a new point.
        if (dx * dx + dy * dy >= 1e-10f && !touchDecrease) {
            engine::Vec3 p = Cam->gameObject().position();
            Cam->gameObject().SetPosition({p.x + dx, p.y + dy, kCameraZ});
        }
        oldMyCamInput = ScreenToWorld(pointer);
    }
    KeepCameraInBounds();
}

void CameraRig::KeepCameraInBounds() {
    if (!Cam) return;
    engine::GameObject& camera = Cam->gameObject();
    const engine::Vec3 p = camera.position();
    const engine::Vec3 bounded = Bounded(p, xCamBoundary, yCamBoundary);
    if (!(bounded == p)) camera.SetPosition(bounded);
}

void CameraRig::ResizeGrid() {
    if (gridRenderer_ && Cam)
        gridRenderer_->material().SetFloat(engine::Material::kGridThickness,
                                           Cam->orthographicSize * kGridWidthPerSize);
}

}  // namespace tumblewick
