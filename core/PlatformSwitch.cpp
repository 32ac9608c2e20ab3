#include "core/PlatformSwitch.h"

#include "core/GameScript.h"
#include "core/Shown.h"
#include "engine/app/Application.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace tumblewick {
namespace {

constexpr engine::Vec2 kDesktopReference{1920, 1080};
// The Twitch controller shares this object; it is looked up by its registered name so the
// switch works in scenes without one.
constexpr const char* kTwitchController = "BadTwitchIntegration";

}  // namespace

void PlatformSwitch::Start() {
    if (!gameScript) gameScript = engine().FindObjectOfType<GameScript>();
}

void PlatformSwitch::Update() {
    // The first frame: every other component has started, so the zoom limit set here is the
    // one the camera keeps.
    if (applied_) return;
    applied_ = true;
    if (engine().Service<engine::Application>().platform() == engine::PlatformKind::Mobile) {
        isDesktop = false;
        SetEnabled(false);
        return;
    }
    if (isDesktop) ApplyDesktop();
    SetEnabled(false);
}

void PlatformSwitch::ApplyDesktop() {
    SetShown(mobileNews, false);
    SetShown(desktopNews, true);
    SetShown(mobileScreenSettings, false);
    for (auto* scaler : {&primaryCanvas, &popUpCanvas, &sideCanvas})
        if (*scaler) (*scaler)->referenceResolution = kDesktopReference;
    if (sideCanvas) sideCanvas->matchWidthOrHeight = 1;
    if (gameScript) gameScript->cameraRig.orthoZoomOutLimit = kDesktopZoomOutLimit;
    bool twitch = false;
    gameObject().ForEachComponent([&twitch](engine::Component& component) {
        if (component.typeName() != kTwitchController) return;
        component.SetEnabled(true);
        twitch = true;
    });
    // The Twitch set-up button is only offered once there is a controller to set up.
    SetShown(twitchIntegrationButton, twitch);
}

}  // namespace tumblewick
