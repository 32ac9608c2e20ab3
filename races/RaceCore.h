#pragma once

#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Event.h"

namespace engine {
class Engine;
}

namespace tumblewick {

class StartingPegs;

/// What races need of the game's core, and nothing more: the pointer, the field's settings,
/// the selection, messages, sounds and panels. Races reach the central controller only through
/// here, so they stay apart from how it is built.
class RaceCore {
public:
    explicit RaceCore(engine::Engine& engine) : engine_(engine) {}

    /// The pointer in world coordinates (z 0), and whether it went down or up this frame.
    engine::Vec3 PointerWorld() const;
    bool PointerPressed() const;
    bool PointerReleased() const;

    /// Whether pieces snap to the grid now.
    bool SnapOn() const;
    /// How far from the origin (x, y) pieces may be dragged.
    engine::Vec2 DragBounds() const;

    /// Selects the pegs as the field's selection does, showing their sub-panel.
    void Select(StartingPegs& pegs) const;
    /// Plays one of the controller's short sounds ("blip", "bloop", "refund").
    void PlaySound(const std::string& name) const;
    /// Shows the transient help message.
    void ShowHelp(const std::string& text) const;
    /// Moves the main camera to (x, y), keeping its depth.
    void CentreCamera(engine::Vec2 at) const;
    /// Slides the right-hand side panel in, if it is not in already.
    void OpenRightPanel() const;
    /// Hides every pop-up panel.
    void CloseAllPopUps() const;

    /// The event raised when snapping is switched, with the new setting.
    static engine::Event<bool>& SnapSwitched();

private:
    engine::Engine& engine_;
};

}  // namespace tumblewick
