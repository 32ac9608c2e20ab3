#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace tumblewick {

/// A JSON snapshot of the running game for play scripts (`state FILE`): scene, time, points,
/// sandbox, placed pieces, marbles, help message, open pop-up panels, selection, camera, Jacks and
/// the average income. Values a part of the game that is not built yet would hold are present
/// with empty or zero values.
std::string GameStateJson(engine::Engine& engine);

}  // namespace tumblewick
