#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class Toggle;
}

namespace tumblewick {

/// The options' beta switch: turns the multi-selection box on and off.
class BetaTestScript final : public engine::Component {
public:
    /// The message shown when the switch goes on.
    static constexpr const char* kEnabledMessage =
        "Beta Enabled!\nDouble-tap to use the selection box!";

    /// The switch in the options.
    engine::Ref<engine::Toggle> betaToggle;

    /// Whether the selection box is switched on; the selection tool reads it.
    bool selectionBoxEnabled = false;
    /// Raised with the new value each time the switch is handled.
    engine::Event<bool> selectionBoxSwitched;

    /// The handler of betaToggle: on shows the message and enables the selection box; off only
    /// disables it, silently.
    void ToggleBeta();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace tumblewick
