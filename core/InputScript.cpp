/*
 * Answers each question from the engine's current input state, fetched anew per call, so no answer
 * depends on an earlier one. The click methods look at the number of touches first and turn to the
 * mouse or "Submit" only for the counts they don't settle by touch. The axis readers share one
 * dead zone.
 */
#include "core/InputScript.h"

#include <cmath>

#include "core/GameScript.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace tumblewick {
namespace {

constexpr float kAxisDeadZone = 0.01f;

// Cuts without rescaling: 0.01 gives 0, while -0.3 stays -0.3.
float Filtered(float value) {
    return std::fabs(value) > kAxisDeadZone ? value : 0;
}

bool AnyTouchIn(const engine::InputState& input, engine::TouchPhase phase) {
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.GetTouch(i).phase == phase) return true;
    return false;
}

}  // namespace

void InputScript::Start() {
    if (!gameScript) gameScript = gameObject().GetComponent<GameScript>();
}

const engine::InputState& InputScript::input() const {
    return engine().Service<engine::Input>().state();
}

bool InputScript::DownClick() const {
    const engine::InputState& in = input();
    if (in.touchCount() == 1) return in.GetTouch(0).phase == engine::TouchPhase::Began;
    return in.GetMouseButtonDown(0) || in.GetButtonDown("Submit");
}

// A lifted finger is still counted in the frame its phase is Ended, which is why a count of one
// can report a release.
bool InputScript::UpClick() const {
    const engine::InputState& in = input();
    int count = in.touchCount();
    if (count == 1) return in.GetTouch(0).phase == engine::TouchPhase::Ended;
    if (count == 0) return in.GetMouseButtonUp(0) || in.GetButtonUp("Submit");
    // Two or more touches: one Ended and one still moving gives false, so the release waits for a
    // frame in which all have ended.
    for (int i = 0; i < count; ++i)
        if (in.GetTouch(i).phase != engine::TouchPhase::Ended) return false;
    return true;
}

// Ignores the touch's phase, so it also holds in the frames where DownClick or UpClick does.
// "Submit" is not asked here: holding it gives a down and an up but no middle.
bool InputScript::MidClick() const {
    const engine::InputState& in = input();
    if (in.touchCount() == 1) return true;
    return in.GetMouseButton(0);
}

bool InputScript::TwoFingersDown() const {
    const engine::InputState& in = input();
    return in.touchCount() > 1 && AnyTouchIn(in, engine::TouchPhase::Began);
}

// Differs from TwoFingersDown only in the threshold: a first lone finger counts here and not
// there.
bool InputScript::TouchCountIncrease() const {
    const engine::InputState& in = input();
    return in.touchCount() > 0 && AnyTouchIn(in, engine::TouchPhase::Began);
}

// Lifting the last lone finger gives false, since the count is then one.
bool InputScript::TouchCountDecrease() const {
    const engine::InputState& in = input();
    return in.touchCount() > 1 && AnyTouchIn(in, engine::TouchPhase::Ended);
}

bool InputScript::DoubleTapOverNothing() const {
    const engine::InputState& in = input();
    if (in.touchCount() == 0) return false;
    return engine().Service<engine::EventSystem>().IsPointerOverGameObject(in.GetTouch(0).id);
}

engine::Vec3 InputScript::GetInputPosition() const {
    const engine::InputState& in = input();
    if (in.touchCount() > 0) {
        engine::Vec2 p = in.GetTouch(0).position;
        return {p.x, p.y, 0};
    }
    // If the cursor object or its RectTransform is absent, control falls through to the mouse
    // position.
    if (controller && virtualCursor) {
        // The cursor lives in the interface's logical pixels; the pointer speaks in the input
        // layer's pixels.
        if (auto* cursor = virtualCursor->GetComponent<engine::RectTransform>()) {
            engine::Vec2 p =
                engine().Service<engine::EventSystem>().ToInputPixels(cursor->ScreenCenter());
            return {p.x, p.y, 0};
        }
    }
    engine::Vec2 p = in.mousePosition();
    return {p.x, p.y, 0};
}

float InputScript::GetJoyHAxis() const {
    return Filtered(input().GetAxis("PadHorizontal"));
}

float InputScript::GetJoyVAxis() const {
    return Filtered(input().GetAxis("PadVertical"));
}

float InputScript::GetScrollHAxis() const {
    return Filtered(input().GetAxis("ScrollbarH"));
}

}  // namespace tumblewick
