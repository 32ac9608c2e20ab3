/*
 * Shows or hides a panel object on a button press. No open flag is stored: the panel object's own
 * active state is the only record.
 */
#include "core/PanelTab.h"

#include "core/GlobalSoundManagerScript.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace tumblewick {

void PanelTab::Awake() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.Subscribe(this, &PanelTab::Toggle);
}

void PanelTab::OnDestroy() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.Unsubscribe(this);
}

bool PanelTab::isOpen() const {
    return panel && panel->activeSelf();
}

void PanelTab::Toggle() {
    if (!panel) return;
    panel->SetActive(!panel->activeSelf());
    if (auto* sound = engine().FindObjectOfType<GlobalSoundManagerScript>())
        sound->PlayButtonPush();
}

void PanelTab::Open() {
    // Goes through Toggle for its button sound; a panel already open stays as it is, silently.
    if (!isOpen()) Toggle();
}

}  // namespace tumblewick
