/*
 * Links the local race's pegs to the controller on the tagged script object, registering them when
 * they are created and clearing the race before they are destroyed.
 */
#include "races/RaceMarbleStarter.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "races/RaceIntegration.h"

namespace tumblewick {

namespace {

RaceIntegration* Controller(engine::Engine& engine) {
    engine::GameObject* scripts = engine.FindWithTag("scriptRepoTag");
    return scripts ? scripts->GetComponent<RaceIntegration>() : nullptr;
}

}  // namespace

void RaceMarbleStarter::Awake() {
    MarbleStarter::Awake();
    raceIntegration = Controller(engine());
    if (raceIntegration) raceIntegration->SetStarterPegs(gameObject());
}

bool RaceMarbleStarter::DeleteMe() {
    if (RaceIntegration* race = Controller(engine())) {
        // StopRace can hang new marbles, so CleanBalls must follow it to remove them.
        race->StopRace();
        race->CleanBalls();
    }
    engine().Destroy(gameObject());
    return true;
}

}  // namespace tumblewick
