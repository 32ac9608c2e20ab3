#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectSlots.h"

namespace tumblewick {

/// Shows or hides an object the scene may not supply.
inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace tumblewick
