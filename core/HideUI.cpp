#include "core/HideUI.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace tumblewick {

void HideUI::Update() {
    // The game's keys stand back while a text field has the keyboard.
    const engine::InputState& input = engine().Service<engine::Input>().state();
    if (!input.GetKeyDown("F1") || input.textFieldHasKeyboard()) return;
    for (const auto* part : {&UI1, &UI2})
        if (*part) (*part)->SetActive(!UION);
    UION = !UION;
}

}  // namespace tumblewick
