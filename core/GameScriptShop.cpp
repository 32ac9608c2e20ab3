/*
 * Brings the shop buttons in line with the current mode: price and level texts are hidden in
 * sandbox mode and shown otherwise, and each entry then updates its price.
 */
#include "core/GameScript.h"

#include "engine/scene/GameObject.h"
#include "pieces/ButtonScript.h"

namespace tumblewick {

void GameScript::RefreshShop() {
    for (const engine::Ref<ButtonScript>& entry : buttonScripts) {
        if (!entry) continue;
        // Nothing to read on a button while everything is free.
        engine::GameObject& button = entry->gameObject();
        // The price text decides for both: a button without it keeps its level text as it is, but
        // still gets its price update.
        if (button.FindChild("Purchaser/PurchasePriceText")) {
            for (const char* text : {"Purchaser/PurchasePriceText", "Purchaser/PieceLevelText"})
                if (engine::GameObject* shown = button.FindChild(text))
                    shown->SetActive(!sandboxMode);
        }
        entry->PriceUpdate(sandboxMode);
    }
}

}  // namespace tumblewick
