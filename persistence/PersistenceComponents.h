#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tumblewick {

/// Registers the meta save component for templates and scenes.
void RegisterPersistenceComponents(engine::ComponentRegistry& registry);

}  // namespace tumblewick
