#include "core/GameScript.h"

#include "engine/scene/GameObject.h"
#include "pieces/ButtonScript.h"

namespace tumblewick {

void GameScript::RefreshShop() {
    // The price and level strips stay in view in sandbox mode too: the price then reads
    // "Free", and the level still says how far the type is upgraded.
    for (const engine::Ref<ButtonScript>& entry : buttonScripts)
        if (entry) entry->PriceUpdate(sandboxMode);
}

}  // namespace tumblewick
