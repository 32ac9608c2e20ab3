#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/ObjectSlots.h"

namespace tumblewick {

class GameScript;

/// A hook for developer builds: name tags listen to ToggleMarbleName, which nothing in the game
/// raises.
class Cheats final : public engine::Component {
public:
    /// The main camera's controller, found at start-up (empty when there is none).
    engine::Ref<GameScript> gameScript;

    /// Asks every marble's name tag to show or hide its name.
    /// @warning A process-wide event: subscribers must unsubscribe before they are destroyed.
    static engine::Event<>& ToggleMarbleName();

    void Start() override;
};

}  // namespace tumblewick
