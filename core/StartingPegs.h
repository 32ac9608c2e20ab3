#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Engine;
}

namespace tumblewick {

/// Starting pegs as the field's presses, refunds and selection see them: the races own the pegs
/// and their marbles; the field only picks them up, outlines them and, for the local race's
/// pegs, deletes them in refund mode.
class StartingPegs : public engine::Component {
public:
    /// Which race the pegs start, which decides the sub-panel their selection shows.
    enum class Race { kLocal, kTwitch };

    virtual Race race() const = 0;
    /// Starts (true) or stops following the pointer; starting also selects the pegs.
    virtual void SetFollowing(bool follow) = 0;
    /// Draws (true) or clears the selection outline.
    virtual void DrawAnts(bool draw) = 0;
    /// Refund mode's delete, for the pegs that the player may delete; false when these pegs
    /// cannot be deleted by the player.
    virtual bool DeleteMe() = 0;
};

/// Selects pegs on engine's field, outlined with their race's sub-panel (nothing without a game
/// controller).
void SelectStartingPegs(engine::Engine& engine, StartingPegs& pegs);

}  // namespace tumblewick
