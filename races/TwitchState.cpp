/*
 * Reports the Twitch race for the state snapshot by combining three sources: the marbles found in
 * the scene, the race rules and the chat client. The scene is searched on each call and nothing is
 * changed or kept. Either the controller or its client may be absent, and both cases still give a
 * valid object.
 */
#include "races/TwitchState.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "races/BadTwitchIntegration.h"
#include "races/TwitchBall.h"

namespace tumblewick {

namespace {

// The tag is shared with other marbles, so the TwitchBall component decides. Marbles being
// destroyed are left out, so the count drops as soon as they are marked.
template <class Visit>
void ForEachTwitchMarble(engine::Engine& engine, Visit visit) {
    for (engine::GameObject* marble : engine.FindGameObjectsWithTag("ballTag"))
        if (marble->GetComponent<TwitchBall>() && !marble->isBeingDestroyed()) visit(*marble);
}

const char* StatusName(const TwitchChatClient* client) {
    using Status = TwitchChatClient::Status;
    // No client reads the same as an idle one.
    switch (client ? client->CurrentStatus() : Status::Idle) {
        case Status::Idle:
            return "idle";
        case Status::Connecting:
            return "connecting";
        case Status::Joining:
            return "joining";
        case Status::Connected:
            return "connected";
        case Status::Error:
            return "error";
    }
    return "idle";
}

}  // namespace

size_t TwitchMarbleCount(engine::Engine& engine) {
    size_t count = 0;
    ForEachTwitchMarble(engine, [&count](engine::GameObject&) { ++count; });
    return count;
}

nlohmann::ordered_json TwitchStateJson(engine::Engine& engine) {
    const BadTwitchIntegration* twitch = engine.FindObjectOfType<BadTwitchIntegration>();
    size_t waiting = 0;
    size_t rolling = 0;
    ForEachTwitchMarble(engine, [&](engine::GameObject& marble) {
        auto* body = marble.GetComponent<engine::Rigidbody2D>();
        // A marble with no body counts as waiting, as does one whose body is not simulated yet.
        ++(body && body->simulated() ? rolling : waiting);
    });
    // Without a controller only these three keys exist, so readers must not rely on the others.
    // Marbles are still counted.
    if (!twitch) return {{"status", "idle"}, {"waiting", waiting}, {"rolling", rolling}};
    const TwitchRace& race = twitch->race();
    const TwitchChatClient* client = twitch->client();
    return {
        {"status", StatusName(client)}, {"message", client ? client->Message() : std::string()},
        {"players", race.Players()},    {"waiting", waiting},
        {"rolling", rolling},           {"finished", race.FinishedPlace()},
        {"finish", race.FinishNames()}, {"countdown", race.countdownText},
        {"boosts", race.BoostsOn()},    {"unlimited", race.SpamBoost()},
    };
}

}  // namespace tumblewick
