#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tumblewick {

/// Registers the look-and-feel component types (title screen, link buttons, beta switch,
/// developer cheats) for templates and scenes.
void RegisterLookComponents(engine::ComponentRegistry& registry);

}  // namespace tumblewick
