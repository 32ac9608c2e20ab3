#pragma once

#include "engine/scene/Component.h"

namespace tumblewick {

/// The push of a "Booster…" or "Elevator…" region. At start it turns the push to the region's
/// orientation: BoostX follows the region's x axis, BoostY only its steepness (never downward),
/// so a flat region pushes sideways and an upright one straight up. Marbles read the result.
class BoosterScript final : public engine::Component {
public:
    /// Sideways push, units per second (turned at start).
    float BoostX = 5;
    /// Upward push, units per second (turned at start).
    float BoostY = 5;

    /// Render queue the region's own look draws in, above the tubes.
    static constexpr int kRenderQueue = 550;

    void Start() override;
};

}  // namespace tumblewick
