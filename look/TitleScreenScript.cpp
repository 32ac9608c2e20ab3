#include "look/TitleScreenScript.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace tumblewick {

namespace {

// A mouse click or a finger touching down both count as the player tapping, except on one of
// the title's buttons: a press on a link is that link's, and the game must not load under it
// before its click arrives on the release.
bool TappedThisFrame(engine::Engine& engine) {
    const engine::InputState& input = engine.Service<engine::Input>().state();
    engine::EventSystem& events = engine.Service<engine::EventSystem>();
    auto onAButton = [&events](int64_t pointerId) {
        engine::Vec2 at;
        if (!events.PointerPosition(pointerId, at)) return false;
        for (engine::GameObject* o = events.Raycast(at).gameObject; o; o = o->parent())
            if (o->GetComponent<engine::Button>()) return true;
        return false;
    };
    if (input.GetMouseButtonDown(0)) return !onAButton(engine::kMousePointerId);
    for (int i = 0; i < input.touchCount(); ++i) {
        engine::Touch touch = input.GetTouch(i);
        if (touch.phase == engine::TouchPhase::Began) return !onAButton(touch.id);
    }
    return false;
}

}  // namespace

void TitleScreenScript::Start() {
    engine().scheduler().Invoke(*this, kAutoStartSeconds, [this] { JustPlay(); });
}

void TitleScreenScript::Update() {
    // The scene-name check keeps a title object carried into another scene from ever
    // reloading the game under the player.
    if (TappedThisFrame(engine()) && engine().activeSceneName() == kTitleScene &&
        mustWait < waitTime)
        JustPlay();
    waitTime += engine().time().deltaTime;
}

void TitleScreenScript::JustPlay() {
    engine().LoadScene(kGameScene);
}

}  // namespace tumblewick
