// The pointer gestures of GameScript's frame step: presses and releases handed to the selection
// logic, double taps, the tap distance rules, finger-count changes and the start of a pan.
#include "core/GameScript.h"
#include "core/InputScript.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "pieces/SlideScript.h"

namespace tumblewick {
namespace {

// A release this close to its press is a tap on the piece the press found.
constexpr float kTapOnPiecePixels = 10;
// A release this close to its press on the bare field is a tap that deselects.
constexpr float kTapOnFieldPixels = 25;

engine::Vec3 Midpoint(const engine::InputState& input) {
    engine::Vec2 mid = (input.GetTouch(0).position + input.GetTouch(1).position) * 0.5f;
    return {mid.x, mid.y, 0};
}

float Distance2D(engine::Vec3 a, engine::Vec3 b) {
    return engine::Vec2{a.x - b.x, a.y - b.y}.Length();
}

}  // namespace

engine::Vec2 GameScript::InterfacePoint(engine::Vec3 screen) const {
    float scale = engine().Service<engine::EventSystem>().pixelScale();
    return {screen.x / scale, screen.y / scale};
}

bool GameScript::VirtualCursorClick(engine::Vec3 screen) {
    // The event system follows the mouse and the fingers only; the cursor's "Submit" press
    // clicks the control under it here, the first one in drawing order that takes a click.
    std::vector<engine::RaycastResult> hits;
    engine().Service<engine::EventSystem>().RaycastAll(InterfacePoint(screen), hits);
    for (const engine::RaycastResult& hit : hits) {
        for (engine::GameObject* target = hit.gameObject; target; target = target->parent()) {
            bool clicked = false;
            target->ForEachComponent([&](engine::Component& component) {
                auto* handler = dynamic_cast<engine::IPointerClickHandler*>(&component);
                if (clicked || !handler || !component.isActiveAndEnabled()) return;
                engine::PointerEventData data;
                data.position = InterfacePoint(screen);
                data.pressPosition = data.position;
                handler->OnPointerClick(data);
                clicked = true;
            });
            if (clicked) return true;
        }
    }
    return false;
}

bool GameScript::PointerStep() {
    cameraRig.BeginFrame();
    InputScript* pointer = inputScript_.Get();
    const engine::InputState& input = engine().Service<engine::Input>().state();
    if (input.GetButtonUp("MultiSelect") && !selection.multiSlide.empty()) {
        for (const auto& piece : selection.multiSlide)
            if (piece) piece->SetMultiFollowing();
        selection.multiSlideMoving = true;
    }
    cameraRig.ZoomStep();
    if (!pointer) return true;

    if (pointer->DownClick() && !PressStep(*pointer)) return false;

    if (pointer->TouchCountDecrease()) {
        cameraRig.touchDecrease = true;
        cameraRig.touchIncrease = false;
    }
    if (pointer->TouchCountIncrease()) {
        cameraRig.touchDecrease = false;
        cameraRig.touchIncrease = true;
    }
    if (pointer->TwoFingersDown()) {
        oldMyInput = Midpoint(input);
        cameraRig.cameraMovement = true;
        cameraRig.StartPan(oldMyInput);
    }

    engine::Vec2 mouse = input.mousePosition();
    if (input.GetMouseButtonDown(1)) {
        // A right click that ends a group move does only that.
        if (!selection.multiSlideMoving) CastRayForFlip(false);
        selection.startMultiSelectPos = {mouse.x, mouse.y, 0};
    }
    if (input.GetMouseButtonUp(1) && selection.multiSlideMoving &&
        Distance2D({mouse.x, mouse.y, 0}, selection.startMultiSelectPos) < kTapOnPiecePixels) {
        selection.EndDrags();
        DeSelectSlide(false);
    }
    if (input.GetMouseButtonDown(2)) CastRayForDeletion();

    if (pointer->UpClick()) ReleaseStep(*pointer, input);
    cameraRig.PinchStep();
    return true;
}

bool GameScript::PressStep(InputScript& pointer) {
    engine::Vec3 at = pointer.GetInputPosition();
    if (usingVCursor && VirtualCursorClick(at)) return true;
    popUps.ClosePanelTappedOutside();
    PressOnBallCam(InterfacePoint(at));
    // A refund ends the frame step: the piece is gone and nothing else should act on it.
    if (selection.deleteMode && CastRayForDeletion()) return false;
    oldMyInput = at;
    // The group follows the pointer: this press neither picks a piece up nor pans, and its
    // release decides whether the group is put down.
    pressInGroupMove_ = selection.multiSlideMoving;
    if (selection.multiSlideMoving) return true;
    CastRayForDownClick();
    if (cameraRig.cameraMovement) cameraRig.StartPan(at);
    return true;
}

void GameScript::ReleaseStep(InputScript& pointer, const engine::InputState& input) {
    cameraRig.cameraMovement = false;
    engine::Vec3 at = pointer.GetInputPosition();
    thisClickTime = static_cast<float>(engine().time().time);
    // Both must say so: a finger's answer alone is stale once the mouse has moved on.
    engine::EventSystem& events = engine().Service<engine::EventSystem>();
    bool touchOverUi =
        input.touchCount() > 0 && events.IsPointerOverGameObject(input.GetTouch(0).id);
    bool overUi = touchOverUi && events.IsPointerOverGameObject();
    float d = Distance2D(at, oldMyInput);
    bool tap = d < kTapOnPiecePixels;
    if (selection.multiSlideMoving) {
        // A tap anywhere, on a piece of the group too, puts the group down; the release of the
        // press that picked the last piece up, before the group set off, does not.
        if (tap && pressInGroupMove_) {
            selection.EndDrags();
            DeSelectSlide(false);
        }
    } else {
        // A release after a pan, or a tap on another piece, is no second tap.
        engine::GameObject* target = tap ? selection.DragTargetUnderPointer() : nullptr;
        if (target && target == lastTapTarget_.Get() &&
            thisClickTime - lastClickTime < clickDelay && input.touchCount() <= 1 && !overUi)
            CastRayForFlip(true);
        lastTapTarget_ = target;
        if (tap) lastClickTime = thisClickTime;
        if (tap && !selection.hitNothing && selection.theSlide) SelectSlide(*selection.theSlide);
        if (d < kTapOnFieldPixels && selection.hitNothing) DeSelectSlide(false);
    }
    ReleaseOnBallCam(InterfacePoint(at));
}

}  // namespace tumblewick
