/*
 * Polls the keyboard each frame and turns it into camera steps and calls on the marble manager and
 * the controller. Update refreshes the text-field flag first and leaves while it is set, so a
 * value given through SetTextInput lasts only until the next Update.
 */
#include "core/KeyboardScript.h"

#include "core/GameScript.h"
#include "core/MarbleManager.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace tumblewick {

void KeyboardScript::Awake() {
    SceneInstance<KeyboardScript>::Take(*this);
}

void KeyboardScript::OnDestroy() {
    SceneInstance<KeyboardScript>::Leave(*this);
}

void KeyboardScript::Start() {
    if (!mainCam) mainCam = engine::Camera::Main(engine());
    // The controller is looked up on the camera's object, so the camera has to be resolved first.
    if (!gameScript && mainCam) gameScript = mainCam->gameObject().GetComponent<GameScript>();
}

void KeyboardScript::Update() {
    // The fields of this interface have no focus notifications: the event system knows which
    // one has the keyboard.
    SetTextInput(engine().Service<engine::EventSystem>().textFieldHasFocus());
    if (textInput) return;
    const engine::InputState& input = engine().Service<engine::Input>().state();
    if (mainCam) {
        float h = input.GetAxis("Horizontal");
        float v = input.GetAxis("Vertical");
        engine::GameObject& camera = mainCam->gameObject();
        engine::Vec3 p = camera.position();
        // Only the sign of an axis counts: 0.1 and 1 both move the camera by movePower.
        if (h > 0) p.x += movePower;
        if (h < 0) p.x -= movePower;
        if (v > 0) p.y += movePower;
        if (v < 0) p.y -= movePower;
        if (!(p == camera.position())) camera.SetPosition(p);
    }
    // The follow axis acts on every frame it is held, Delete and Backspace once per press.
    if (marbleManager && input.GetAxis("FollowBall") > 0) marbleManager->CastRayForBallFollow();
    if (marbleManager && input.GetKeyDown("Delete")) marbleManager->TargetedMarbleDelete();
    if (gameScript && input.GetKeyDown("Backspace")) gameScript->CastRayForDeletion();
}

}  // namespace tumblewick
