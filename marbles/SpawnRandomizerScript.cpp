/*
 * Turns each change of the random-dispensing toggle into a help message, listening only while the
 * component is enabled.
 */
#include "marbles/SpawnRandomizerScript.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Toggle.h"
#include "services/HelpMessages.h"

namespace tumblewick {

void SpawnRandomizerScript::OnEnable() {
    if (spawnRandomizer)
        spawnRandomizer->onValueChanged.Subscribe([this](bool) { SpawnHelpText(); }, this);
}

// The subscription is keyed by this, so the same pointer removes it; left in place, it would
// outlive the component.
void SpawnRandomizerScript::OnDisable() {
    if (spawnRandomizer) spawnRandomizer->onValueChanged.Unsubscribe(this);
}

void SpawnRandomizerScript::SpawnHelpText() {
    if (!spawnRandomizer) return;
    engine().Service<HelpMessages>().TriggerHelp(
        spawnRandomizer->isOn() ? "Marbles dispense randomly" : "Marbles dispense normally");
}

}  // namespace tumblewick
