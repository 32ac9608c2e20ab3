#include "core/GameScript.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "pieces/ButtonScript.h"
#include "pieces/Catalogue.h"

namespace tumblewick {

void GameScript::RefreshShop() {
    // The price and level strips stay in view in sandbox mode too: the price then reads
    // "Free", and the level still says how far the type is upgraded.
    for (const engine::Ref<ButtonScript>& entry : buttonScripts)
        if (entry) entry->PriceUpdate(sandboxMode);
}

engine::GameObject* GameScript::GetButton(const std::string& reqName) const {
    for (engine::GameObject* button : engine().FindGameObjectsWithTag("buttonTag"))
        if (TypeCode(button->name()) == reqName) return button;
    return nullptr;
}

}  // namespace tumblewick
