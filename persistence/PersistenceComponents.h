#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tumblewick {

/// Registers the save manager and meta save components for templates and scenes.
void RegisterPersistenceComponents(engine::ComponentRegistry& registry);

}  // namespace tumblewick
