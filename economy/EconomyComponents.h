#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tumblewick {

/// Registers the wallet, offline earnings and boost components for templates and scenes.
void RegisterEconomyComponents(engine::ComponentRegistry& registry);

}  // namespace tumblewick
