#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace tumblewick {

/// Live Twitch marbles, waiting or rolling.
size_t TwitchMarbleCount(engine::Engine& engine);

/// The Twitch race for the state snapshot: "status", "message", "players" (join order),
/// "waiting", "rolling", "finished", "finish" (the listed names), "countdown" (the countdown
/// field's text), "boosts", "unlimited". Never the token.
nlohmann::ordered_json TwitchStateJson(engine::Engine& engine);

}  // namespace tumblewick
