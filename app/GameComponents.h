#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tumblewick {

/// The default registry with every component type of the game in it, from the engine's own to
/// the races' (registered on first use): the one registry templates and scenes are read with.
engine::ComponentRegistry& GameComponentRegistry();

}  // namespace tumblewick
