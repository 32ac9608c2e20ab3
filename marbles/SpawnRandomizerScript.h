#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class Toggle;
}

namespace tumblewick {

/// Beside the dispenser panel's random-dispensing toggle: tells the player what the toggle's
/// new state means whenever it changes.
class SpawnRandomizerScript final : public engine::Component {
public:
    /// The panel's random-dispensing toggle.
    engine::Ref<engine::Toggle> spawnRandomizer;

    /// Shows "Marbles dispense randomly" or "Marbles dispense normally" after the toggle's state.
    void SpawnHelpText();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tumblewick
