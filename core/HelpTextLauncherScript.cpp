/*
 * Shows one help message at a time: a new request removes the message before it, then builds a
 * popup from a template unless help is off or an open panel already says the same. Between Awake
 * and OnDestroy the launcher is attached to the HelpMessages service. TriggerHelp keeps the
 * popup's object and its script in two references, and shownText reads the text through the
 * second.
 */
#include "core/HelpTextLauncherScript.h"

#include <vector>

#include "core/HelpTextPopupScript.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "services/GameContent.h"

namespace tumblewick {

void HelpTextLauncherScript::Awake() {
    engine().Service<HelpMessages>().Attach(*this);
}

void HelpTextLauncherScript::OnDestroy() {
    engine().Service<HelpMessages>().Detach(*this);
}

void HelpTextLauncherScript::Update() {
    // An "n" typed into a text field is the player's text.
    const engine::InputState& input = engine().Service<engine::Input>().state();
    if (input.GetKeyDown("n") && !input.textFieldHasKeyboard()) ToggleHelp();
}

// Null also covers a popup that is already being destroyed but still exists until the step ends.
const std::string* HelpTextLauncherScript::shownText() const {
    HelpTextPopupScript* popped = poppedText.Get();
    if (!popped || popped->gameObject().isBeingDestroyed() || !popped->textMesh) return nullptr;
    return &popped->textMesh->text;
}

// A label counts when it contains the message anywhere, so "Tip: press N" covers "press N". Empty
// text would be found in any label and is refused first.
bool HelpTextLauncherScript::SaidByOpenPanel(const std::string& helpText) const {
    engine::GameObject* canvas = popUpPanels.Get();
    if (!canvas || helpText.empty()) return false;
    std::vector<engine::Text*> labels;
    for (engine::GameObject* panel : canvas->children()) {
        if (!panel->activeInHierarchy()) continue;
        labels.clear();
        panel->GetComponentsInChildren<engine::Text>(labels);
        for (const engine::Text* label : labels)
            if (label->text.find(helpText) != std::string::npos) return true;
    }
    return false;
}

void HelpTextLauncherScript::TriggerHelp(const std::string& helpText) {
    if (engine::GameObject* shown = poppedHelp.Get()) {
        // Removed from view at once; the object itself goes at the end of the step.
        shown->SetActive(false);
        engine().Destroy(*shown);
    }
    poppedHelp = nullptr;
    poppedText = nullptr;
    // Tested after the removal above, so even a request that shows nothing clears the old message.
    if (!helpToggle || SaidByOpenPanel(helpText)) return;
    auto popUp = engine().Service<GameContent>().resources().Load(kPopUpPath);
    if (!popUp) {
        engine::Log::Error("Help message not shown: " + popUp.error());
        return;
    }
    engine::GameObject& message = engine::Instantiate(engine(), **popUp, &gameObject());
    poppedHelp = message;
    poppedText = message.GetComponent<HelpTextPopupScript>();
    if (!poppedText) {
        engine::Log::Error(std::string(kPopUpPath) + " has no HelpTextPopupScript");
        return;
    }
    poppedText->SetText(helpText);
}

}  // namespace tumblewick
