/*
 * Answers the races' requests by looking up the engine's services, the main camera and tagged
 * objects afresh on each call. Only the engine reference is held, so a RaceCore is cheap to make
 * on the spot and has no cached pointer that could go stale. Lookups that may find nothing are
 * checked, and the caller then gets a neutral answer or no action.
 */
#include "races/RaceCore.h"

#include "core/StartingPegs.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "services/GameModes.h"
#include "services/GamePanels.h"
#include "services/HelpMessages.h"
#include "services/PointerInput.h"
#include "services/UiSounds.h"

namespace tumblewick {

namespace {

engine::Camera* MainCamera(engine::Engine& engine) {
    return engine.Service<engine::Graphics>().MainCamera();
}

// The pointer component sits on the main camera's own object, so a scene without a main camera has
// no pointer input either.
PointerInput* Pointer(engine::Engine& engine) {
    engine::Camera* camera = MainCamera(engine);
    return camera ? camera->gameObject().GetComponent<PointerInput>() : nullptr;
}

}  // namespace

// Without a camera or pointer the result is the origin, which a caller can't tell from a real
// pointer at (0, 0).
engine::Vec3 RaceCore::PointerWorld() const {
    engine::Camera* camera = MainCamera(engine_);
    PointerInput* input = Pointer(engine_);
    if (!camera || !input) return {};
    const engine::Vec3 world = camera->ScreenToWorldPoint(input->GetInputPosition());
    return {world.x, world.y, 0};
}

bool RaceCore::PointerPressed() const {
    PointerInput* input = Pointer(engine_);
    return input && input->DownClick();
}

bool RaceCore::PointerReleased() const {
    PointerInput* input = Pointer(engine_);
    return input && input->UpClick();
}

// Without game modes, snapping counts as on.
bool RaceCore::SnapOn() const {
    const GameModes* modes = FindGameModes(engine_);
    return !modes || modes->GetSnap();
}

engine::Vec2 RaceCore::DragBounds() const {
    const GameModes* modes = FindGameModes(engine_);
    // Fallback limits used when there are no game modes: 100 across and 60 up.
    if (!modes) return {100, 60};
    return {modes->GetXCamBoundary(), modes->GetYCamBoundary()};
}

void RaceCore::Select(StartingPegs& pegs) const {
    SelectStartingPegs(engine_, pegs);
}

void RaceCore::PlaySound(const std::string& name) const {
    AudioCall(engine_, name);
}

void RaceCore::ShowHelp(const std::string& text) const {
    engine_.Service<HelpMessages>().TriggerHelp(text);
}

void RaceCore::CentreCamera(engine::Vec2 at) const {
    if (engine::Camera* camera = MainCamera(engine_)) {
        engine::GameObject& object = camera->gameObject();
        // The camera's own z is kept, because only the view's centre should move and not its
        // depth.
        object.SetPosition({at.x, at.y, object.position().z});
    }
}

void RaceCore::OpenRightPanel() const {
    engine::GameObject* panel = engine_.FindWithTag("rightPanelTag");
    auto* slider = panel ? panel->GetComponent<SlidingPanel>() : nullptr;
    // TogglePanel flips the state, so calling it on a panel that is already in would slide it out.
    if (slider && !slider->GetPanelState()) slider->TogglePanel();
}

void RaceCore::CloseAllPopUps() const {
    if (GamePanels* panels = FindGamePanels(engine_)) panels->CloseAllPanels();
}

engine::Event<bool>& RaceCore::SnapSwitched() {
    return TheGameEvents().SnapSwapper;
}

}  // namespace tumblewick
