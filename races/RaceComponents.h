#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tumblewick {

/// Registers the race controller, race marbles, name tags and pegs for templates and scenes.
void RegisterRaceComponents(engine::ComponentRegistry& registry);

}  // namespace tumblewick
