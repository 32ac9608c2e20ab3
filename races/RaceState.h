#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace tumblewick {

/// Live race marbles, waiting or rolling.
size_t RaceMarbleCount(engine::Engine& engine);

/// The local race for the state snapshot: "pegs", "inRace", "waiting", "rolling",
/// "finished", "finish" (the listed names), "names" (the field in spawn order), "tagsShown".
nlohmann::ordered_json RaceStateJson(engine::Engine& engine);

}  // namespace tumblewick
