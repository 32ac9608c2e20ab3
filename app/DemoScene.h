#pragma once

namespace engine {
class Engine;
}

namespace tumblewick {

/// The name of the stand-in scene: marbles pouring over a field of slanted edges.
inline constexpr const char* kDemoSceneName = "Demo Field";

/// Registers the stand-in scene with the engine.
void RegisterDemoScene(engine::Engine& engine);

}  // namespace tumblewick
