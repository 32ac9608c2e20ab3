#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class Toggle;
}

namespace tumblewick {

class PanelScript;

/// The interface's labels that the player switches on and off: every object tagged
/// "toolTipTag" when the scene starts.
class ToolTipScript final : public engine::Component {
public:
    /// The layer of the user interface, which the tooltips are moved to.
    static constexpr int kUiLayer = 5;

    /// The switch; a change calls ToggleToolTips().
    engine::Ref<engine::Toggle> toolTipToggle;
    /// The tooltips, found at start.
    std::vector<engine::Ref<engine::GameObject>> toolTips;
    /// The side panel the switch sits in, found at start; it slides out to uncover the tooltips.
    engine::Ref<PanelScript> panelScript;

    /// Control: shows the tooltips while the switch is on, hides them while it is off.
    void ToggleToolTips();
    /// Control: with areOn and the switch on, hides the tooltips and switches the switch off.
    void ToggleToolTips(bool areOn);

    void Start() override;
    void OnDestroy() override;

private:
    void ShowAll(bool shown);
};

}  // namespace tumblewick
