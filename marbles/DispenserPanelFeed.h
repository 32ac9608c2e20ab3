#pragma once

#include "engine/scene/EngineService.h"

namespace engine {
class Engine;
}

namespace tumblewick {

class BallSpawnerScript;

/// What a dispenser tells the game's dispenser panel and marble-cam switch above it; the game
/// core answers for the controller of the running scene.
class DispenserPanelFeed : public engine::EngineService {
public:
    /// Shows balls as the released count when dispenser is the selected one.
    virtual void UpdateSpawnedBallText(BallSpawnerScript& dispenser, int balls) = 0;
    /// A dispenser's marble cam ended: the switch goes off; the argument is not used.
    virtual void DisableBallCamButton(bool ballCamBool) = 0;
};

/// What the dispenser panel of engine's game, or nullptr when no game controller runs.
DispenserPanelFeed* FindDispenserPanelFeed(engine::Engine& engine);

}  // namespace tumblewick
