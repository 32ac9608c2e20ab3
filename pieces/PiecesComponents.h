#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tumblewick {

/// Registers the piece behaviours templates may carry (WheelScript, NubScript, …) with their
/// template fields.
void RegisterPiecesComponents(engine::ComponentRegistry& registry);

}  // namespace tumblewick
