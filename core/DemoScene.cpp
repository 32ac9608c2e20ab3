#include "core/DemoScene.h"

#include "engine/scene/Engine.h"

namespace tumblewick {

void RegisterDemoScene(engine::Engine& engine) {
    engine.RegisterScene(kDemoSceneName, [](engine::Engine& e) { e.CreateObject("Main Camera"); });
}

}  // namespace tumblewick
