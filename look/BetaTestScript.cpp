/*
 * Follows a toggle from start to destruction: each change copies its state into a flag, requests a
 * help message when it is on, and then raises an event.
 */
#include "look/BetaTestScript.h"

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "services/HelpMessages.h"

namespace tumblewick {

void BetaTestScript::Start() {
    if (betaToggle)
        betaToggle->onValueChanged.Subscribe([this](bool) { ToggleBeta(); }, this);
    else
        engine::Log::Error("BetaTestScript on " + gameObject().name() + ": no betaToggle");
}

void BetaTestScript::OnDestroy() {
    if (betaToggle) betaToggle->onValueChanged.Unsubscribe(this);
}

void BetaTestScript::ToggleBeta() {
    // Read from the toggle, not from the event's argument, so a direct call works too; no toggle
    // means off.
    selectionBoxEnabled = betaToggle && betaToggle->isOn();
    if (selectionBoxEnabled) engine().Service<HelpMessages>().TriggerHelp(kEnabledMessage);
    selectionBoxSwitched.Raise(selectionBoxEnabled);
}

}  // namespace tumblewick
