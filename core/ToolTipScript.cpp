/*
 * Shows and hides the tagged labels as one group. Start collects them, hides them and listens to
 * the toggle; ToggleToolTips() then follows the toggle's state, while the overload with a bool can
 * only close them.
 */
#include "core/ToolTipScript.h"

#include "core/PanelScript.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"

namespace tumblewick {

void ToolTipScript::Start() {
    for (engine::GameObject* tip : engine().FindGameObjectsWithTag("toolTipTag")) {
        tip->SetLayer(kUiLayer);
        toolTips.push_back(tip);
    }
    ShowAll(false);
    if (!panelScript) panelScript = gameObject().GetComponentInParent<PanelScript>();
    if (toolTipToggle)
        toolTipToggle->onValueChanged.Subscribe([this](bool) { ToggleToolTips(); }, this);
}

void ToolTipScript::OnDestroy() {
    if (toolTipToggle) toolTipToggle->onValueChanged.Unsubscribe(this);
}

void ToolTipScript::ToggleToolTips() {
    // Showing them also slides the switch's side panel out, so the labels are not covered.
    bool on = toolTipToggle && toolTipToggle->isOn();
    if (on && panelScript) panelScript->TogglePanel(true);
    ShowAll(on);
}

void ToolTipScript::ToggleToolTips(bool areOn) {
    // A false argument does nothing here; it does not show the labels.
    if (!areOn || !toolTipToggle || !toolTipToggle->isOn()) return;
    ShowAll(false);
    // Should this raise onValueChanged, the other overload merely hides the labels again.
    toolTipToggle->SetIsOn(false);
}

void ToolTipScript::ShowAll(bool shown) {
    for (const auto& tip : toolTips)
        if (tip) tip->SetActive(shown);
}

}  // namespace tumblewick
