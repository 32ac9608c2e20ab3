/*
 * Switches both interface parts on one key press, with UION as their shared state.
 */
#include "core/HideUI.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace tumblewick {

void HideUI::Update() {
    if (!engine().Service<engine::Input>().state().GetKeyDown("F1")) return;
    for (const auto* part : {&UI1, &UI2})
        if (*part) (*part)->SetActive(!UION);
    // Flipped last, since the loop reads the old value.
    UION = !UION;
}

}  // namespace tumblewick
