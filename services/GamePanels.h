#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/EngineService.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace tumblewick {

/// The pop-up panels' rules, kept by the game core.
class GamePanels : public engine::EngineService {
public:
    /// Opens (toggle true) or closes one pop-up panel and applies its name's rule.
    virtual void PopUpPanel(engine::GameObject& panel, bool toggle) = 0;
    /// Hides every pop-up panel at once.
    virtual void CloseAllPanels() = 0;
    /// The dispenser panel re-checks whether its marble-limit upgrade is affordable.
    virtual void CheckMaxBallUpgradeAffordance() = 0;
};

/// The panels of engine's game, or nullptr when no game controller runs.
GamePanels* FindGamePanels(engine::Engine& engine);

/// A panel that slides in from a screen edge (the shop, the side panels); the game core's panel
/// component is one.
class SlidingPanel : public engine::Component {
public:
    /// Whether the panel is slid in.
    virtual bool GetPanelState() const = 0;
    /// Slides the panel in or out.
    virtual void TogglePanel() = 0;
    /// Shows the fun pieces' page (the shop).
    virtual void EnableFun() = 0;
};

/// What re-lays the interface for the screen's orientation; the game core's orientation
/// handler is one.
class OrientationCheck : public engine::Component {
public:
    /// Checks the orientation again after the interface has settled.
    virtual void DelayedOrientationCheck() = 0;
};

}  // namespace tumblewick
