#include "races/TwitchBall.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "races/BadTwitchIntegration.h"

namespace tumblewick {

void TwitchBall::Start() {
    RaceBall::Start();
    // The race counts each viewer's boosts itself, so the marble never refuses one.
    spamBoost = true;
    if (engine::GameObject* scripts = engine().FindWithTag("scriptRepoTag"))
        twitchIntegration = scripts->GetComponent<BadTwitchIntegration>();
}

engine::Event<>& TwitchBall::KillEvent() const {
    return BadTwitchIntegration::KillAllBalls;
}

void TwitchBall::ReportFinished() {
    if (twitchIntegration) twitchIntegration->Finished(raceNameString);
}

}  // namespace tumblewick
