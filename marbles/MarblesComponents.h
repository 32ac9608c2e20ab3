#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tumblewick {

/// Registers the marble, dispenser, marble sound and effect components for templates and scenes.
void RegisterMarblesComponents(engine::ComponentRegistry& registry);

}  // namespace tumblewick
