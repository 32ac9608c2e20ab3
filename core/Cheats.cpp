/*
 * Hands out one shared event, created on first use, and looks up the main camera's controller once
 * at start-up.
 */
#include "core/Cheats.h"

#include "core/GameScript.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"

namespace tumblewick {

engine::Event<>& Cheats::ToggleMarbleName() {
    static engine::Event<> event;
    return event;
}

void Cheats::Start() {
    engine::Camera* main = engine::Camera::Main(engine());
    gameScript = main ? main->gameObject().GetComponent<GameScript>() : nullptr;
}

}  // namespace tumblewick
