/*
 * Counts the local race's live marbles and packs the race's state into JSON for the snapshot. Both
 * functions walk the scene afresh through one shared filter and store nothing, so they agree on
 * which marbles belong.
 */
#include "races/RaceState.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "races/RaceBall.h"
#include "races/RaceIntegration.h"
#include "races/TwitchBall.h"

namespace tumblewick {

namespace {

// A TwitchBall is also a RaceBall, so the second test is what keeps the Twitch race's marbles out.
// Marbles already marked for destruction are skipped.
template <class Visit>
void ForEachRaceMarble(engine::Engine& engine, Visit visit) {
    for (engine::GameObject* marble : engine.FindGameObjectsWithTag("ballTag"))
        if (marble->GetComponent<RaceBall>() && !marble->GetComponent<TwitchBall>() &&
            !marble->isBeingDestroyed())
            visit(*marble);
}

}  // namespace

size_t RaceMarbleCount(engine::Engine& engine) {
    size_t count = 0;
    ForEachRaceMarble(engine, [&count](engine::GameObject&) { ++count; });
    return count;
}

nlohmann::ordered_json RaceStateJson(engine::Engine& engine) {
    RaceIntegration* race = engine.FindObjectOfType<RaceIntegration>();
    size_t waiting = 0;
    size_t rolling = 0;
    ForEachRaceMarble(engine, [&](engine::GameObject& marble) {
        auto* body = marble.GetComponent<engine::Rigidbody2D>();
        // A marble without a body counts as waiting. With three marbles, one of them simulated,
        // this gives rolling 1 and waiting 2.
        ++(body && body->simulated() ? rolling : waiting);
    });
    const engine::GameObject* pegs = race ? race->raceStarterPegs.Get() : nullptr;
    return {
        {"pegs", pegs && !pegs->isBeingDestroyed()},
        {"inRace", race && race->inRace},
        {"waiting", waiting},
        {"rolling", rolling},
        {"finished", race ? race->finishedPlace : 0},
        {"finish", race ? race->finishers() : std::vector<std::string>{}},
        {"names", race ? race->fieldNames() : std::vector<std::string>{}},
        {"tagsShown", race ? race->tagsShown() : true},
    };
}

}  // namespace tumblewick
