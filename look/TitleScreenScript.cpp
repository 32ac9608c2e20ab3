#include "look/TitleScreenScript.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

namespace tumblewick {

namespace {

// A mouse click or a finger touching down both count as the player tapping.
bool TappedThisFrame(const engine::InputState& input) {
    if (input.GetMouseButtonDown(0)) return true;
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return false;
}

}  // namespace

void TitleScreenScript::Start() {
    engine().scheduler().Invoke(*this, kAutoStartSeconds, [this] { JustPlay(); });
}

void TitleScreenScript::Update() {
    // The scene-name check keeps a title object carried into another scene from ever
    // reloading the game under the player.
    if (TappedThisFrame(engine().Service<engine::Input>().state()) &&
        engine().activeSceneName() == kTitleScene && mustWait < waitTime)
        JustPlay();
    waitTime += engine().time().deltaTime;
}

void TitleScreenScript::JustPlay() {
    engine().LoadScene(kGameScene);
}

}  // namespace tumblewick
