// The camera work of GameScript: wheel, axis and pinch zoom, panning with its bounds, the grid's
// line width and the marble cam switch.
#include <algorithm>
#include <cmath>

#include "core/GameScript.h"
#include "core/InputScript.h"
#include "core/OrientationHandler.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "look/MeldedBackground.h"
#include "marbles/BallSpawnerScript.h"
#include "pieces/Catalogue.h"
#include "pieces/SlideScript.h"

namespace tumblewick {
namespace {

// The camera looks along z from here; every correction puts it back.
constexpr float kCameraZ = -10;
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

float Smoothstep(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

void GameScript::FrameStartingView() {
    if (!Cam) return;
    const engine::PixelSize screen = Cam->pixelSize();
    if (screen.width <= 0 || screen.height <= 0) return;
    // On a tall screen the width is the shorter side: the view must not cut the run at the sides.
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const float size = kStartingViewCells / 2 / std::min(aspect, 1.0f);
    Cam->orthographicSize = std::clamp(size, orthoZoomInLimit, orthoZoomOutLimit);
    oldCamSize = newCamSize = Cam->orthographicSize;
    ResizeGrid();
}

void GameScript::StartPointerAndCamera() {
    engine::GameObject& self = gameObject();
    if (engine::Camera* camera = self.GetComponent<engine::Camera>()) {
        mainCam = camera;
        Cam = camera;
        oldCamSize = newCamSize = camera->orthographicSize;
    } else {
        engine::Log::Error("GameScript: no camera beside it; the view cannot move or zoom");
    }
    inputScript_ = self.GetComponent<InputScript>();
    if (!inputScript_) engine::Log::Error("GameScript: no InputScript beside it; no pointer input");
    thisClickTime = lastClickTime = static_cast<float>(engine().time().time);
    gridRenderer_ = self.GetComponentInChildren<engine::Renderer>(true);
    if (ballCamButton)
        ballCamButton->onValueChanged.Subscribe([this](bool) { ballCamClicked(); }, this);
    ResizeGrid();
}

engine::Vec3 GameScript::ScreenToWorld(engine::Vec3 screen) const {
    return mainCam ? mainCam->ScreenToWorldPoint(screen) : engine::Vec3{};
}

void GameScript::ZoomStep() {
    if (!Cam) return;
    const engine::InputState& input = engine().Service<engine::Input>().state();
    float size = Cam->orthographicSize;
    float wheel = input.GetAxis("Mouse ScrollWheel");
    // "-" and "=" are zoom keys, and text too: a field with the keyboard takes them.
    float axis = input.textFieldHasKeyboard() ? 0 : input.GetAxis("ZoomV");
    if (wheel != 0) {
        // The shop and the panels scroll with the wheel; only the bare field zooms.
        if (!engine().Service<engine::EventSystem>().IsPointerOverGameObject()) {
            // Notches in quick succession add up from where the running zoom is heading.
            float from = camResize && zoomAboutPointer_ ? newCamSize : size;
            float notches = wheel / kWheelAxisPerNotch;
            newCamSize = std::clamp(from * std::pow(kWheelZoomPerNotch, notches), orthoZoomInLimit,
                                    orthoZoomOutLimit);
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
    elapsed += engine().time().deltaTime / duration;
    float s = Smoothstep(std::clamp(elapsed, 0.0f, 1.0f));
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

void GameScript::PinchStep() {
    const engine::InputState& input = engine().Service<engine::Input>().state();
    if (input.touchCount() != 2 || !Cam) return;
    float range = orthoZoomOutLimit - orthoZoomInLimit;
    float h = (Cam->orthographicSize - orthoZoomInLimit) / range;
    camZoomSpeed =
        h < 0 ? kPinchSpeedZoomedIn : kPinchSpeedZoomedIn - kPinchSpeedRange * std::min(h, 1.0f);
    engine::Touch t0 = input.GetTouch(0);
    engine::Touch t1 = input.GetTouch(1);
    float before = ((t0.position - t0.delta) - (t1.position - t1.delta)).Length();
    float now = (t0.position - t1.position).Length();
    Cam->orthographicSize = std::clamp(Cam->orthographicSize + (before - now) / camZoomSpeed,
                                       orthoZoomInLimit, orthoZoomOutLimit);
    if (pinchGraphic) {
        auto* layout = engine().FindObjectOfType<OrientationHandler>();
        bool wide = !layout || layout->wide;
        float size = Cam->orthographicSize;
        float width = wide ? 1200 - size * 25 : 500 - size * 10;
        pinchGraphic->gameObject().SetActive(true);
        pinchGraphic->SetSizeDelta({width, pinchGraphic->sizeDelta().y});
    }
    ResizeGrid();
}

void GameScript::StartPan(engine::Vec3 screen) {
    oldMyCamInput = ScreenToWorld(screen);
}

void GameScript::CameraLateStep() {
    if (cameraMovement && Cam && inputScript_) {
        const engine::InputState& input = engine().Service<engine::Input>().state();
        engine::Vec3 pointer;
        if (input.touchCount() >= 2) {
            engine::Vec2 mid = (input.GetTouch(0).position + input.GetTouch(1).position) * 0.5f;
            pointer = {mid.x, mid.y, 0};
            touchIncrease = false;
        } else {
            pointer = inputScript_->GetInputPosition();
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

void GameScript::KeepCameraInBounds() {
    if (!Cam) return;
    engine::GameObject& camera = Cam->gameObject();
    engine::Vec3 p = camera.position();
    engine::Vec3 bounded = p;
    if (p.x > xCamBoundary) bounded = {xCamBoundary, bounded.y, kCameraZ};
    if (p.x < -xCamBoundary) bounded = {-xCamBoundary, bounded.y, kCameraZ};
    if (p.y > yCamBoundary) bounded = {bounded.x, yCamBoundary, kCameraZ};
    if (p.y < -yCamBoundary) bounded = {bounded.x, -yCamBoundary, kCameraZ};
    if (!(bounded == p)) camera.SetPosition(bounded);
}

void GameScript::ResizeGrid() {
    if (gridRenderer_ && Cam)
        gridRenderer_->material().SetFloat(engine::Material::kGridThickness,
                                           Cam->orthographicSize * kGridWidthPerSize);
}

void GameScript::ballCamClicked() {
    if (!ballCamButton || !ballCamButton->isOn()) return;
    if (!lastSpawnSelected) {
        for (engine::GameObject* piece : engine().FindGameObjectsWithTag("slideTag")) {
            if (PieceTypeOf(*piece) != kDispenserCode) continue;
            if (auto* spawner = piece->GetComponentInChildren<BallSpawnerScript>())
                spawner->BallCamOn();
            lastSpawnSelected = piece;
            ShowHelp("Marble Cam On");
            SwitchMusicLater(music2);
            PlayButtonPush();
            return;
        }
        ShowHelp("Place Marble Dispenser For Marble Cam");
        PlayButtonPush();
        ballCamButton->SetIsOn(false);
        return;
    }
    if (auto* spawner = lastSpawnSelected->GetComponentInChildren<BallSpawnerScript>())
        spawner->BallCamOn();
    ShowHelp("Marble Cam On. Double-Tap To Disable.");
    PlayButtonPush();
    SwitchMusicLater(music2);
}

void GameScript::DisableBallCamButton(bool /*ballCamBool*/) {
    if (ballCamButton) ballCamButton->SetIsOn(false);
    ShowHelp("Marble Cam Off");
    // The holiday theme has its own main track; the background knows the theme.
    SwitchMusicLater(HolidayTheme() ? music3 : music1);
}

void GameScript::SwitchMusicLater(const std::string& track) {
    if (!theSong_) return;
    engine::AudioClipPtr clip = engine().Service<engine::Audio>().clips().Get(track);
    if (!clip) return;
    theSong_->Stop();
    theSong_->SetClip(clip);
    theSong_->PlayDelayed(1);
}

bool GameScript::HolidayTheme() const {
    engine::GameObject* repo = engine().FindWithTag("scriptRepoTag");
    auto* background = repo ? repo->GetComponent<MeldedBackground>() : nullptr;
    return background && background->GetTheme() == "xmas";
}

void GameScript::PressOnBallCam(engine::Vec2 screen) {
    auto* rect =
        ballCamButton ? ballCamButton->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (rect && ballCamButton->isOn() && rect->ContainsScreenPoint(screen))
        lastDownClickWasCam = true;
}

void GameScript::ReleaseOnBallCam(engine::Vec2 screen) {
    if (!lastDownClickWasCam) return;
    auto* rect =
        ballCamButton ? ballCamButton->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !rect->ContainsScreenPoint(screen)) return;
    if (lastSpawnSelected)
        engine().scheduler().StartRoutine(*this, EndBallCamAfterClick(lastSpawnSelected));
    lastDownClickWasCam = false;
}

engine::Routine GameScript::EndBallCamAfterClick(engine::Ref<engine::GameObject> dispenser) {
    // The switch takes this release as its own click at the end of the frame and goes off;
    // switching it off here first would have that click turn it on again.
    co_await engine::NextFrame{};
    if (!dispenser) co_return;
    if (auto* spawner = dispenser->GetComponentInChildren<BallSpawnerScript>())
        spawner->DisableBallCam();
}

}  // namespace tumblewick
