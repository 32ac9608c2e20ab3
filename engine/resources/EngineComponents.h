#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the engine's own component types (physics today; drawing, sound and widgets as they
/// join) with their template fields.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
