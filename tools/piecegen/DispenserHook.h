#pragma once

#include <nlohmann/json.hpp>

namespace piecegen {

/// The components of a dispenser's outlet "BallSpawningChild": the controller that releases the
/// marbles, copying the marble template found at this content path.
inline nlohmann::ordered_json DispenserComponents() {
    return nlohmann::ordered_json::array(
        {{{"type", "BallSpawnerScript"}, {"theBall", "Marbles/TheBall"}}});
}

}  // namespace piecegen
