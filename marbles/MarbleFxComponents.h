#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tumblewick {

/// Registers the marble sound and effect components (sound model, sound queue, pop-ups,
/// floating text, emitter fade-out, upright overlay) for templates and scenes.
void RegisterMarbleFxComponents(engine::ComponentRegistry& registry);

}  // namespace tumblewick
