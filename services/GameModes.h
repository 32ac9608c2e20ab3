#pragma once

#include <string>

#include "engine/scene/EngineService.h"
#include "engine/scene/Event.h"

namespace engine {
class Engine;
}

namespace tumblewick {

/// The game's global modes and switches as pieces, marbles, the wallet and the races read them.
/// The game core answers for the controller of the running scene.
class GameModes : public engine::EngineService {
public:
    virtual bool GetSandboxMode() const = 0;
    /// True when sound effects are on.
    virtual bool GetSFXMute() const = 0;
    /// Whether earning pop-ups are shown.
    virtual bool GetPopUpToggle() const = 0;
    /// Whether marbles may get stuck.
    virtual bool GetStuckToggle() const = 0;
    /// Whether pieces snap to the grid.
    virtual bool GetSnap() const = 0;
    /// Half-width and half-height of the field.
    virtual float GetXCamBoundary() const = 0;
    virtual float GetYCamBoundary() const = 0;
    /// "adBoost", "goldBoost" and "adTimeBoost" give their factor; any other text gives 1.
    virtual int GetEventBoost(const std::string& boostType) const = 0;
    /// The marble theme ("xmas" or the default look).
    virtual const std::string& GetMarbleColors() const = 0;
    /// Whether a piece is being dragged; pieces and shop buttons set it.
    virtual bool GetDragging() const = 0;
    virtual void SetDragging(bool isDragging) = 0;
    /// Whether a multi-selection is being moved together.
    virtual bool GetMultiSlideMoving() const = 0;
};

/// The modes of engine's game, or nullptr when no game controller runs (the title screen, a
/// bare test field).
GameModes* FindGameModes(engine::Engine& engine);

/// The game-wide announcements the core raises and the leaf folders listen to.
struct GameEvents {
    /// The snap state changed (true: pieces snap).
    engine::Event<bool>& SnapSwapper;
    /// Earning pop-ups switched on or off.
    engine::Event<bool>& PopUpToggler;
    /// Sound effects switched on (true) or off.
    engine::Event<bool>& SFXMuter;
    /// Every marble goes (the player cleared them, or the mode changed).
    engine::Event<>& KillAllBalls;
    /// Dispensers start their countdown again.
    engine::Event<>& BallRestart;
    /// Refund mode switched on or off.
    engine::Event<bool>& DeleteToggler;
    /// Marbles may (true) or may not get stuck.
    engine::Event<bool>& BallsCanStuck;
    /// Every marble goes before a loaded save is applied.
    engine::Event<>& KillAllBallsForLoad;
};

/// The game's events (they live as long as the program).
const GameEvents& TheGameEvents();

}  // namespace tumblewick
