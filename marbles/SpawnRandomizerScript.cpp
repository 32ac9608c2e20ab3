/*
 * Turns each change of the toggle into a help message. The subscription lives only while the
 * component is enabled, and the launcher is looked up again on demand if it is not there yet.
 */
#include "marbles/SpawnRandomizerScript.h"

#include "core/HelpTextLauncherScript.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Toggle.h"

namespace tumblewick {

void SpawnRandomizerScript::Start() {
    TakeHelpText();
}

void SpawnRandomizerScript::TakeHelpText() {
    if (engine::GameObject* launcher = engine().FindWithTag("helpTextTag"))
        helpText = launcher->GetComponent<HelpTextLauncherScript>();
}

void SpawnRandomizerScript::OnEnable() {
    // The event's own value is ignored, as SpawnHelpText reads the toggle itself. Passing this as
    // the owner is what lets OnDisable find and remove the subscription.
    if (spawnRandomizer)
        spawnRandomizer->onValueChanged.Subscribe([this](bool) { SpawnHelpText(); }, this);
}

void SpawnRandomizerScript::OnDisable() {
    if (spawnRandomizer) spawnRandomizer->onValueChanged.Unsubscribe(this);
}

void SpawnRandomizerScript::SpawnHelpText() {
    // A click can reach the toggle in the frame the panel first shows, before start-up ran.
    if (!helpText) TakeHelpText();
    if (!helpText || !spawnRandomizer) return;
    helpText->TriggerHelp(spawnRandomizer->isOn() ? "Marbles dispense randomly"
                                                  : "Marbles dispense normally");
}

}  // namespace tumblewick
