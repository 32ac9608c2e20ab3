/*
 * Answers the button that makes the race pegs. Start finds and subscribes to the button, and
 * MakeRace creates pegs at the origin unless a live set exists, then brings them into view and
 * selects them. The racePegs reference is what keeps repeated clicks from making a second set.
 */
#include "races/RaceScript.h"

#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "races/MarbleStarter.h"
#include "races/RaceCore.h"
#include "races/RaceIntegration.h"
#include "services/GameContent.h"

namespace tumblewick {

void RaceScript::Start() {
    // Looked up in Start because RaceIntegration, on the same object, makes its controls in Awake.
    if (!makeRaceButton)
        if (auto* race = gameObject().GetComponent<RaceIntegration>(); race && race->controls)
            if (engine::GameObject* button = race->controls->FindDescendant("MakeRace"))
                makeRaceButton = button->GetComponent<engine::Button>();
    if (makeRaceButton) makeRaceButton->onClick.Subscribe(this, &RaceScript::MakeRace);
}

void RaceScript::OnDestroy() {
    if (makeRaceButton) makeRaceButton->onClick.Unsubscribe(this);
}

void RaceScript::MakeRace() {
    const RaceCore core(engine());
    engine::GameObject* pegs = racePegs.Get();
    // Pegs already being destroyed count as gone, so a click right after deleting them makes a new
    // set.
    if (!pegs || pegs->isBeingDestroyed()) {
        auto tmpl = engine().Service<GameContent>().resources().Load(pegsTemplate);
        if (!tmpl) {
            engine::Log::Error("RaceScript: no race pegs: " + tmpl.error());
        } else {
            engine::GameObject& made = engine::Instantiate(engine(), **tmpl, {0, 0, 0}, 0);
            racePegs = &made;
            core.CentreCamera({0, 0});
            if (auto* starter = made.GetComponent<MarbleStarter>()) core.Select(*starter);
            core.OpenRightPanel();
            core.ShowHelp("Race Pegs Created. Enter Number Of Marbles To Race!");
        }
    }
    // Runs in every case, even when pegs already exist or the template fails to load.
    core.CloseAllPopUps();
}

}  // namespace tumblewick
