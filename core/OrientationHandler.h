#pragma once

#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"
#include "services/GamePanels.h"

namespace engine {
class CanvasScaler;
class GameObject;
class RectTransform;
}  // namespace engine

namespace tumblewick {

class GameScript;

/// Lays the interface out for a wide window (wider than tall) or a tall one (a square counts as
/// tall), moving and resizing the panels of the main and pop-up canvases.
class OrientationHandler final : public OrientationCheck {
public:
    /// The main interface canvas; its rectangle decides the layout.
    engine::Ref<engine::GameObject> primaryCanvas;
    /// The object whose children are the pop-up windows.
    engine::Ref<engine::GameObject> popupCanvas;
    /// The side panel on the right (the selection panel).
    engine::Ref<engine::RectTransform> rightPanel;
    /// The side panel on the left (the options).
    engine::Ref<engine::RectTransform> leftPanel;
    /// The shop along the bottom.
    engine::Ref<engine::RectTransform> bottomPanel;
    /// The trash area above the open right panel.
    engine::Ref<engine::RectTransform> trashPanel;
    /// The switches above the shop, left to right; they wrap onto a second row when the screen
    /// is too narrow for one.
    std::vector<engine::Ref<engine::RectTransform>> bottomRow;
    /// The points panel.
    engine::Ref<engine::RectTransform> pointPanel;
    /// Where help messages appear.
    engine::Ref<engine::RectTransform> helpLauncher;
    /// The full-screen tutorial; the tall layout turns it a quarter, as its pages are wide.
    engine::Ref<engine::RectTransform> tutorialPanel;
    /// The game controller (found at start-up when not set).
    engine::Ref<GameScript> gameScript;
    /// The wide layout is in force.
    bool wide = true;
    /// Start-up has looked up the rectangles.
    bool initialized = false;

    void Start() override;
    void Update() override;

    /// Chooses the layout for the current shape of the main canvas.
    void DelayedOrientationCheck() override;
    /// The same, only once start-up has run.
    void EditorOrientationCheck();
    /// Applies the wide layout.
    void Wide();
    /// Applies the tall layout.
    void Tall();
    /// Re-applies the layout in force.
    void NudgeOrientation();
    /// Moves the help messages above an open pop-up (tall layout only; wide ignores it).
    void NudgeHelperPopup(bool nudge);
    /// Whether the wide layout is in force.
    bool GetWideOrTall() const { return wide; }

private:
    void PinPopUps(engine::Vec2 centre);
    void PlaceSidePanels(float leftAnchorY, float leftPivotY);
    void PlaceBottomRow(float y);
    void CloseLeftIfBothOpen();
    void TurnTutorial();

    engine::Ref<engine::RectTransform> thisRect_;
    engine::Ref<engine::CanvasScaler> primaryCScale_;
    bool nudged_ = false;
};

}  // namespace tumblewick
