#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/ObjectSlots.h"
#include "engine/scene/Routine.h"

namespace engine {
class Button;
class Collider2D;
class GameObject;
class Renderer;
class Toggle;
}  // namespace engine

namespace tumblewick {

class GameScript;
class SlideScript;
class StartingPegs;

/// What the player's presses do to the pieces of the field: which piece a press picks up or
/// selects, when it pans the camera instead, flips, turns and refunds, the multi-selection and
/// its group move, refund mode, where a newly bought piece goes, and the top-right panel's
/// sub-panel for the selection. The central controller owns one and hands it every press.
class Selection {
public:
    /// The modes, the camera, the registry and the sounds come from game.
    explicit Selection(GameScript& game) : game_(game) {}

    /// The piece found by the latest press that found one; later presses do not clear it.
    engine::Ref<SlideScript> theSlide;
    /// The selected piece.
    engine::Ref<SlideScript> selectedSlide;
    /// The piece selected before the current selection replaced it.
    engine::Ref<SlideScript> lastSelectedSlide;
    /// The multi-selection.
    std::vector<engine::Ref<SlideScript>> multiSlide;
    /// The multi-selection or a box selection follows the pointer.
    bool multiSlideMoving = false;
    /// Where the right mouse button went down, in screen pixels.
    engine::Vec3 startMultiSelectPos;
    /// The latest press met the bare field.
    bool hitNothing = false;
    /// Refund mode: presses delete and nothing can be selected.
    bool deleteMode = false;
    /// The first renderer of the selected piece; the colour tools paint its material.
    engine::Ref<engine::Renderer> shady;

    /// The top-right panel and its six sub-panels.
    engine::Ref<engine::GameObject> rightTopPanel;
    engine::Ref<engine::GameObject> rightTopSpawnSubPanel;
    engine::Ref<engine::GameObject> rightTopPieceSubPanel;
    engine::Ref<engine::GameObject> rightTopColorSubPanel;
    engine::Ref<engine::GameObject> rightTopEmptySubPanel;
    engine::Ref<engine::GameObject> rightTopTwitchStarterSubPanel;
    engine::Ref<engine::GameObject> rightTopRaceStarterSubPanel;
    /// The selected piece's preview window.
    engine::Ref<engine::GameObject> pieceWindow;
    /// The floating wheel motor toggle beside the selection.
    engine::Ref<engine::GameObject> gearRotateToggle;
    /// The refund-mode switch.
    engine::Ref<engine::Toggle> DeleteModeButton;
    /// The piece tab of the right-hand panel.
    engine::Ref<engine::Button> pieceTab;
    /// The side panels refund mode hides, and the trash panel shown beside the right one.
    engine::Ref<engine::GameObject> leftPanel;
    engine::Ref<engine::GameObject> bottomPanel;
    engine::Ref<engine::GameObject> rightPanel;
    engine::Ref<engine::GameObject> trashPanel;

    /// Subscribes to the piece tab and the refund-mode switch.
    void Wire();
    /// A press on the field: pick up, select, pan or hint.
    void CastRayForDownClick();
    /// Flips the piece under the pointer.
    void CastRayForFlip();
    /// Turns the piece under the pointer by 90 degrees (not recorded).
    void CastRayForRotate();
    /// Refunds the piece (or race peg) under the pointer; true if one was removed.
    bool CastRayForDeletion();
    /// Whether a pick-up collider is under the pointer.
    bool CastRayForPiece();
    /// The pick-up collider under the pointer, or nullptr.
    engine::GameObject* DragTargetUnderPointer();
    /// Puts down every piece that follows the pointer and ends the group move.
    void EndDrags();
    /// Selects a placed piece and shows its sub-panel.
    void SelectSlide(SlideScript& selection);
    /// Selects starting pegs: outlined, with their race's sub-panel; selectedSlide stays empty.
    void SelectSlide(StartingPegs& pegs);
    /// Clears the selection; swappedOffSlide when another selection replaces it.
    void DeSelectSlide(bool swappedOffSlide);
    /// Every piece whose screen position lies strictly inside [min, max] joins a group move.
    void MultiSelectPieces(engine::Vec2 min, engine::Vec2 max);
    /// Control (piece tab): shows the sub-panel of the current selection.
    void PiecePanel();
    /// Control (colours tab): shows the colour sub-panel in place of the other sub-panels.
    void ColorPanel();
    /// Places a newly bought piece: on the grid, or chained after the last selected piece.
    void BetterSpawn();
    /// Control: follows the refund-mode switch.
    void SetDeleteMode();
    /// Hides (true) or shows (false) the side panels around refund mode.
    void CloseAllPanels(bool toggle);

private:
    bool PointerOverUI();
    bool MultiSelectHeld() const;
    std::vector<engine::Collider2D*> PointerHits();
    engine::Routine HoldToDrag(engine::Ref<SlideScript> piece);
    void ShowSubPanel(const engine::Ref<engine::GameObject>& panel, bool withWindow);

    GameScript& game_;
};

}  // namespace tumblewick
