#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tumblewick {

/// Registers the game core's component types (GameScript, the save manager, help text, tips,
/// tutorial) for templates and scenes.
void RegisterCoreComponents(engine::ComponentRegistry& registry);

}  // namespace tumblewick
