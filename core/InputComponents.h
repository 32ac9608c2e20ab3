#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tumblewick {

/// Registers the pointer, keyboard, camera and side-panel components for templates.
void RegisterInputComponents(engine::ComponentRegistry& registry);

}  // namespace tumblewick
