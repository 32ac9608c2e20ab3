/*
 * Advances the tutorial by one page per mouse press or new touch: Update finds the first active
 * page, hides it and shows its successor, so the active flags themselves hold the current
 * position.
 */
#include "core/TutorialPageScript.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace tumblewick {

bool TutorialPageScript::PointerPressed() const {
    // The pointer reader's DownClick takes this over when it arrives: a mouse press or a new
    // touch.
    const engine::InputState& input = engine().Service<engine::Input>().state();
    if (input.GetMouseButtonDown(0)) return true;
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return false;
}

void TutorialPageScript::Update() {
    if (!PointerPressed()) return;
    for (size_t i = 0; i < pages.size(); ++i) {
        engine::GameObject* page = pages[i].Get();
        if (!page || !page->activeSelf()) continue;
        page->SetActive(false);
        if (i + 1 < pages.size()) {
            if (pages[i + 1]) pages[i + 1]->SetActive(true);
        } else {
            // The first page is made active before closing, so that reopening finds a page to
            // show.
            if (pages.front()) pages.front()->SetActive(true);
            gameObject().SetActive(false);
        }
        // One step per press: without this return the loop would reach the page just shown and run
        // on to the end.
        return;
    }
}

}  // namespace tumblewick
