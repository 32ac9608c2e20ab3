/*
 * Turns presses on the field into picking up, selecting, flipping, rotating and refunding pieces,
 * and keeps the panels in step with the selection. The press handlers share PointerHits and act on
 * colliders tagged dragTag. Selecting a piece first deselects the old one, which moves it into
 * lastSelectedSlide; BetterSpawn reads that as the piece to chain after, so it has to run once the
 * new piece is selected. While the multi-select button is held, deselection keeps the group, and
 * refund mode blocks new selections.
 */
#include "core/Selection.h"

#include <cmath>
#include <optional>
#include <vector>

#include "core/GameScript.h"
#include "core/HelpTextLauncherScript.h"
#include "core/InputScript.h"
#include "core/PanelScript.h"
#include "core/Shown.h"
#include "core/StartingPegs.h"
#include "economy/AdScript.h"
#include "economy/Wallet.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "pieces/ButtonScript.h"
#include "pieces/Catalogue.h"
#include "pieces/Chaining.h"
#include "pieces/FlipWheelMotors.h"
#include "pieces/RenderTextureCacheScript.h"
#include "pieces/SlideScript.h"
#include "pieces/UpgradeButtonScript.h"

namespace tumblewick {

namespace {

// Ends in a space because the remaining time is appended to it.
constexpr const char* kBonusHint =
    "Use both frozen bonus pieces\nfor double goal points!\nBonus pieces will move in ";
// Depth given to a piece while it is selected; DeSelectSlide puts it back to 0.
constexpr float kSelectedZ = 25;
constexpr float kRotateStep = 90;

bool Showing(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

void SetZ(engine::GameObject& object, float z) {
    engine::Vec3 p = object.position();
    object.SetPosition({p.x, p.y, z});
}

// The tagged collider may sit on a child of the piece, so the script is looked up through the
// parents.
SlideScript* PieceOf(engine::Collider2D& collider) {
    return collider.gameObject().GetComponentInParent<SlideScript>();
}

}  // namespace

void Selection::Wire() {
    if (pieceTab) pieceTab->onClick.Subscribe(this, &Selection::PiecePanel);
    // The callback ignores its argument because SetDeleteMode reads the switch itself.
    if (DeleteModeButton)
        DeleteModeButton->onValueChanged.Subscribe([this](bool) { SetDeleteMode(); }, this);
}

// With a finger down the question is asked for the first touch's id; otherwise it is asked without
// an id.
bool Selection::PointerOverUI() {
    auto& events = game_.engine().Service<engine::EventSystem>();
    const engine::InputState& input = game_.engine().Service<engine::Input>().state();
    if (input.touchCount() > 0) return events.IsPointerOverGameObject(input.GetTouch(0).id);
    return events.IsPointerOverGameObject();
}

bool Selection::MultiSelectHeld() const {
    return game_.engine().Service<engine::Input>().state().GetButton("MultiSelect");
}

// Yields an empty list when there is no camera or no InputScript, which callers treat like a press
// with nothing under it.
std::vector<engine::Collider2D*> Selection::PointerHits() {
    engine::Camera* camera = game_.cameraRig.mainCam ? game_.cameraRig.mainCam.Get()
                                                     : engine::Camera::Main(game_.engine());
    auto* input = game_.gameObject().GetComponent<InputScript>();
    if (!camera || !input) return {};
    const engine::Vec3 world = camera->ScreenToWorldPoint(input->GetInputPosition());
    std::vector<engine::Collider2D*> hits =
        game_.engine().physics().OverlapPointAll({world.x, world.y});
    // The scene's own out-of-bounds region encloses the whole field: it removes marbles that
    // leave, and is nothing the player presses.
    std::erase_if(hits, [this](engine::Collider2D* hit) {
        // Compares hierarchy roots, so any collider under the controller's own root is dropped,
        // however deep it sits.
        return &hit->gameObject().root() == &game_.gameObject().root();
    });
    return hits;
}

engine::GameObject* Selection::DragTargetUnderPointer() {
    for (engine::Collider2D* hit : PointerHits())
        if (hit->gameObject().CompareTag("dragTag")) return &hit->gameObject();
    return nullptr;
}

void Selection::EndDrags() {
    multiSlideMoving = false;
    for (engine::GameObject* object : game_.engine().FindGameObjectsWithTag("slideTag"))
        if (auto* piece = object->GetComponent<SlideScript>(); piece && piece->following)
            piece->Drop();
}

// Goes through the hits until one takes the press. A piece or starting pegs end the search by
// being picked up, and a uiTag object ends it with no action; if none of these is met, the press
// pans the camera.
void Selection::CastRayForDownClick() {
    const engine::InputState& input = game_.engine().Service<engine::Input>().state();
    // During a group move the interface does not block the press. A press that stops here leaves
    // hitNothing as the previous press set it.
    if (!multiSlideMoving && PointerOverUI()) return;

    hitNothing = false;
    std::vector<engine::Collider2D*> hits = PointerHits();
    // Runs from the last hit to the first, while the flip, rotate and refund handlers start at the
    // first.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        engine::Collider2D& hit = **it;
        engine::GameObject& object = hit.gameObject();
        if (!object.CompareTag("dragTag")) {
            if (object.CompareTag("uiTag")) return;
            // An object tagged ballTag does not count as bare field: a press on that alone pans
            // the camera but leaves hitNothing false.
            if (!object.CompareTag("ballTag")) hitNothing = true;
            continue;
        }
        if (SlideScript* piece = PieceOf(hit)) {
            theSlide = piece;
            // One finger on an unselected piece could mean a pan or a drag, so panning starts now
            // and HoldToDrag decides. A mouse press, or a finger on the piece already selected,
            // picks up at once.
            if (input.touchCount() == 1 && piece != selectedSlide.Get()) {
                game_.cameraRig.cameraMovement = true;
                game_.engine().scheduler().StartRoutine(game_, HoldToDrag(piece));
            } else {
                DeSelectSlide(true);
                piece->SetFollowing(true);
            }
            return;
        }
        // The hint does not end the search: the same object may still belong to starting pegs, and
        // otherwise the loop moves on to the next hit.
        if (object.name() == "BonusDragCollider" && game_.helpText)
            game_.helpText->TriggerHelp(kBonusHint + AdScript::TimeConversion(static_cast<double>(
                                                         game_.GetBonusCountdown())));
        if (auto* pegs = object.GetComponentInParent<StartingPegs>()) {
            pegs->SetFollowing(true);
            return;
        }
    }
    if (hits.empty()) hitNothing = true;
    game_.cameraRig.cameraMovement = true;
}

engine::Routine Selection::HoldToDrag(engine::Ref<SlideScript> piece) {
    auto* inputScript = game_.gameObject().GetComponent<InputScript>();
    if (!inputScript) co_return;
    const engine::InputState& input = game_.engine().Service<engine::Input>().state();
    const engine::Vec3 start = inputScript->GetInputPosition();
    float counter = 0;
    while (counter < game_.touchDuration) {
        counter += game_.engine().time().deltaTime;
        if (input.touchCount() == 1) {
            const engine::Vec3 d = inputScript->GetInputPosition() - start;
            // Moving too far means the player is panning, so cameraMovement stays on. The distance
            // is measured from the starting point, not from the last frame.
            if (std::hypot(d.x, d.y) > game_.touchDragMoveTolerance) co_return;
        } else if (input.touchCount() == 0) {
            // Lifting the finger early ends both the wait and the pan. With two or more fingers
            // down neither branch applies and the counter keeps running.
            game_.cameraRig.cameraMovement = false;
            co_return;
        }
        co_await engine::NextFrame{};
    }
    // Frames have passed since the press, so the reference is tested again before it is used.
    if (!piece) co_return;
    piece->SetFollowing(true);
    piece->SetFirstMove(true);
    game_.cameraRig.cameraMovement = false;
}

// Only the first dragTag hit counts: if it has no Animator, nothing flips, even when another piece
// lies under the same point.
void Selection::CastRayForFlip() {
    if (PointerOverUI() || MultiSelectHeld()) return;
    for (engine::Collider2D* hit : PointerHits()) {
        engine::GameObject& object = hit->gameObject();
        if (!object.CompareTag("dragTag")) continue;
        auto* animator = object.GetComponentInParent<engine::Animator>();
        if (!animator) return;
        // Read before the change, because the new value is its opposite.
        const bool flipped = animator->GetBool("LeftRightFlip");
        SlideScript* piece = PieceOf(*hit);
        if (piece && piece == selectedSlide.Get()) piece->RefreshRTCam(0.25f);
        animator->SetBool("LeftRightFlip", !flipped);
        if (engine::GameObject* repo = game_.engine().FindWithTag("scriptRepoTag"))
            if (auto* motors = repo->GetComponent<FlipWheelMotors>()) motors->CheckForMotor(object);
        if (engine::GameObject* root = object.parent()) {
            engine::Vec3 scale = root->localScale();
            // Only this copy is mirrored, and the transform is not written here. A parent scale of
            // (1, 1, 1) is reported to PieceChanged as (-1, 1, 1).
            scale.x = -scale.x;
            game_.PieceChanged(root->name(), root->position(), scale);
        }
        return;
    }
}

// Turns the tagged object itself about z, not its parent. There is no interface check here, and a
// name containing BouncePiece ends the search without a turn.
void Selection::CastRayForRotate() {
    for (engine::Collider2D* hit : PointerHits()) {
        engine::GameObject& object = hit->gameObject();
        if (!object.CompareTag("dragTag")) continue;
        if (object.name().find("BouncePiece") != std::string::npos) return;
        engine::Vec3 euler = object.localEulerAngles();
        object.SetLocalEulerAngles({euler.x, euler.y, euler.z + kRotateStep});
        return;
    }
}

// Tries the hits in order until one is removed. Removal runs in a fixed order: deselect first, so
// the outline and panels are cleared while the piece still exists, then delete and play the sound.
bool Selection::CastRayForDeletion() {
    if (PointerOverUI()) return false;
    for (engine::Collider2D* hit : PointerHits()) {
        if (!hit->gameObject().CompareTag("dragTag")) continue;
        if (SlideScript* piece = PieceOf(*hit)) {
            theSlide = piece;
            // Whatever was following the pointer is put down where it is, not left to follow
            // the bare pointer.
            EndDrags();
            // Passing false also empties lastSelectedSlide when multi-select is not held, so the
            // next bought piece is not chained after the one being refunded.
            DeSelectSlide(false);
            piece->DeleteMe(true);
            game_.AudioCall("refund");
            return true;
        }
        if (auto* pegs = hit->gameObject().GetComponentInParent<StartingPegs>()) {
            // Pegs of another race cannot be refunded; the search goes on, so something else under
            // the pointer still can.
            if (pegs->race() != StartingPegs::Race::kLocal) continue;
            DeSelectSlide(false);
            pegs->DeleteMe();
            game_.AudioCall("refund");
            return true;
        }
    }
    return false;
}

// Reports false over the interface, unlike DragTargetUnderPointer, which looks at the field
// regardless.
bool Selection::CastRayForPiece() {
    if (PointerOverUI()) return false;
    for (engine::Collider2D* hit : PointerHits())
        if (hit->gameObject().CompareTag("dragTag")) return true;
    return false;
}

void Selection::ShowSubPanel(const engine::Ref<engine::GameObject>& panel, bool withWindow) {
    // An open colour panel stays open when the selection changes, and the preview window is left
    // alone too. PiecePanel is the way back from it.
    if (Showing(rightTopColorSubPanel)) return;
    for (const auto* sub :
         {&rightTopSpawnSubPanel, &rightTopPieceSubPanel, &rightTopColorSubPanel,
          &rightTopEmptySubPanel, &rightTopTwitchStarterSubPanel, &rightTopRaceStarterSubPanel})
        SetShown(*sub, sub->Get() == panel.Get());
    SetShown(pieceWindow, withWindow);
}

void Selection::SelectSlide(SlideScript& selection) {
    // Comes before the refund-mode test, so a call in that mode still clears the old selection.
    // With multi-select held, DeSelectSlide returns early and selectedSlide survives for the code
    // below.
    if (selectedSlide) DeSelectSlide(true);
    if (deleteMode) return;
    if (MultiSelectHeld()) {
        // The piece selected first joins the group along with the second. With A selected, adding
        // B gives A, B; adding C then gives A, B, C.
        if (multiSlide.empty() && selectedSlide) multiSlide.push_back(selectedSlide);
        multiSlide.push_back(&selection);
    }
    selectedSlide = &selection;
    selection.DrawAnts(true);
    SetZ(selection.gameObject(), kSelectedZ);

    // False from two grouped pieces up, which hides the controls that act on one piece: the spawn
    // randomizer and the wheel motor toggle.
    const bool single = multiSlide.size() < 2;
    // In the scene named Beta Scene a dispenser takes the other branch and gets the ordinary piece
    // panel.
    if (selection.IsType(kDispenserCode) && game_.engine().activeSceneName() != "Beta Scene") {
        SetShown(rightTopPanel, true);
        ShowSubPanel(rightTopSpawnSubPanel, true);
        SetShown(game_.dispenserPanel.theSpawnRandomizer, single);
        SetShown(gearRotateToggle, false);
        game_.dispenserPanel.ShowDispenser(selection.gameObject());
        game_.lastSpawnSelected = &selection.gameObject();
    } else {
        SetShown(gearRotateToggle, single && NameHasAnyCode(selection.typeCode, kWheelMotorCodes));
        ShowSubPanel(rightTopPieceSubPanel, true);
        if (ButtonScript* entry = selection.GetButtonScript())
            if (auto* upgrades = game_.engine().FindObjectOfType<UpgradeButtonScript>())
                upgrades->SlideSelected(*entry, selection);
    }
    if (auto* previews = game_.engine().FindObjectOfType<RenderTextureCacheScript>())
        previews->RenderSelectedPiece(selection.gameObject());
    selection.RefreshRTCam();
    shady = selection.gameObject().GetComponentInChildren<engine::Renderer>(true);
}

void Selection::SelectSlide(StartingPegs& pegs) {
    // Passes false, since no other piece takes over: when the deselection goes through,
    // lastSelectedSlide is cleared instead of being kept for BetterSpawn.
    if (selectedSlide) DeSelectSlide(false);
    if (deleteMode) return;
    pegs.DrawAnts(true);
    ShowSubPanel(pegs.race() == StartingPegs::Race::kLocal ? rightTopRaceStarterSubPanel
                                                           : rightTopTwitchStarterSubPanel,
                 false);
    shady = pegs.gameObject().GetComponentInChildren<engine::Renderer>(true);
}

void Selection::DeSelectSlide(bool swappedOffSlide) {
    SetShown(game_.dispenserPanel.theSpawnRandomizer, false);
    SetShown(gearRotateToggle, false);
    // Adding to a group must not break it up, so only the two single-piece controls above are
    // hidden.
    if (MultiSelectHeld()) return;
    for (const engine::Ref<SlideScript>& piece : multiSlide) {
        if (!piece) continue;
        SetZ(piece->gameObject(), 0);
        piece->DrawAnts(false);
        // Each live group member overwrites this, and selectedSlide does so last. The selected
        // piece therefore ends up as the last selection, or the last live group member if there is
        // no selected piece.
        lastSelectedSlide = piece;
    }
    multiSlide.clear();
    if (selectedSlide) {
        SetZ(selectedSlide->gameObject(), 0);
        selectedSlide->DrawAnts(false);
        lastSelectedSlide = selectedSlide;
        selectedSlide = nullptr;
    }
    // Nothing is switched when only the colour or the empty sub-panel is open, so those stay as
    // they are.
    if (Showing(rightTopPieceSubPanel) || Showing(rightTopSpawnSubPanel) ||
        Showing(rightTopRaceStarterSubPanel) || Showing(rightTopTwitchStarterSubPanel)) {
        for (const auto* sub : {&rightTopPieceSubPanel, &rightTopSpawnSubPanel,
                                &rightTopRaceStarterSubPanel, &rightTopTwitchStarterSubPanel})
            SetShown(*sub, false);
        if (!game_.sandboxMode) SetShown(rightTopEmptySubPanel, true);
        SetShown(pieceWindow, false);
    }
    // Has to come last, because the steps above fill lastSelectedSlide. When called with true and
    // nothing selected, the earlier value is kept.
    if (!swappedOffSlide) lastSelectedSlide = nullptr;
}

// The bounds must be in the same pixels as WorldToScreenPoint. A box of zero width or height
// catches nothing, since no position can be strictly between equal bounds.
void Selection::MultiSelectPieces(engine::Vec2 min, engine::Vec2 max) {
    engine::Camera* camera = game_.cameraRig.mainCam ? game_.cameraRig.mainCam.Get()
                                                     : engine::Camera::Main(game_.engine());
    if (!camera) return;
    for (engine::GameObject* object : game_.engine().FindGameObjectsWithTag("slideTag")) {
        // Only the object's position is tested, not its outline, so a piece that half overlaps the
        // box may stay out.
        const engine::Vec3 s = camera->WorldToScreenPoint(object->position());
        // Strictly inside: a piece exactly on the box edge stays out.
        if (!(min.x < s.x && s.x < max.x && min.y < s.y && s.y < max.y)) continue;
        if (auto* piece = object->GetComponent<SlideScript>()) {
            piece->SetMultiFollowing();
            // Set only when a piece is caught; an empty box leaves an ongoing group move as it
            // was.
            multiSlideMoving = true;
        }
    }
}

void Selection::PiecePanel() {
    game_.PlayButtonPush();
    if (selectedSlide) {
        // The panels are set directly because ShowSubPanel would refuse while the colour panel is
        // open.
        const bool dispenser = selectedSlide->IsType(kDispenserCode);
        SetShown(rightTopSpawnSubPanel, dispenser);
        SetShown(rightTopPieceSubPanel, !dispenser);
        for (const auto* sub : {&rightTopColorSubPanel, &rightTopEmptySubPanel,
                                &rightTopTwitchStarterSubPanel, &rightTopRaceStarterSubPanel})
            SetShown(*sub, false);
        SetShown(pieceWindow, true);
        return;
    }
    for (const auto* sub : {&rightTopPieceSubPanel, &rightTopSpawnSubPanel, &rightTopColorSubPanel,
                            &rightTopTwitchStarterSubPanel, &rightTopRaceStarterSubPanel})
        SetShown(*sub, false);
    if (!game_.sandboxMode) SetShown(rightTopEmptySubPanel, true);
    SetShown(pieceWindow, false);
}

// Expects the new piece in selectedSlide and the one before it in lastSelectedSlide. If A was
// selected and B is bought and selected, B is chained after A; without an earlier piece, B is
// placed where it already is in the view.
void Selection::BetterSpawn() {
    SlideScript* piece = selectedSlide.Get();
    if (!piece) return;
    engine::GameObject& fresh = piece->gameObject();
    SlideScript* previous = lastSelectedSlide.Get();
    // Where it was bought: the middle of the view, on the grid.
    auto placeInView = [&] {
        const engine::Vec3 p = fresh.position();
        // With no piece data registered yet, SnapMe is used even when snapping is off.
        if (game_.snappy || game_.registry.pieceData.empty())
            piece->SnapMe(p);
        else
            fresh.SetPosition({static_cast<float>(RoundTo2Even(p.x)),
                               static_cast<float>(RoundTo2Even(p.y)), p.z});
    };
    if (!previous) {
        placeInView();
        return;
    }

    const std::optional<engine::Vec3> chainedAt = ChainAfter(*previous, *piece);
    // When ChainAfter gives no position, the piece is left where it is.
    if (!chainedAt) return;
    const engine::Vec3 chained = *chainedAt;
    const engine::Vec3 inField = piece->PieceBoundaryCheck(chained);
    // Any difference means the boundary check moved the piece. If chaining asks for y = -52 and
    // the check returns -50, the chained place is given up.
    if (inField.x != chained.x || inField.y != chained.y) {
        // Clamped onto the field it would land on the pieces already at its edge and jam them.
        game_.ShowHelp("No room below: place it yourself");
        placeInView();
        return;
    }
    fresh.SetPosition(chained);
    if (engine::Camera* camera = game_.cameraRig.mainCam ? game_.cameraRig.mainCam.Get()
                                                         : engine::Camera::Main(game_.engine())) {
        engine::GameObject& cameraObject = camera->gameObject();
        const engine::Vec3 at = fresh.position();
        // Centres the view on the chained piece, which may lie off screen; the camera keeps its
        // own z.
        cameraObject.SetPosition({at.x, at.y, cameraObject.position().z});
    }
    // Done after the move, so the preview is refreshed with the piece in its final place.
    piece->RefreshRTCam();
}

void Selection::SetDeleteMode() {
    // The switch's own state wins when there is one; without it, each call reverses the mode.
    const bool on = DeleteModeButton ? DeleteModeButton->isOn() : !deleteMode;
    deleteMode = on;
    // Raised after deleteMode is set, so a listener that reads the field finds the new value.
    GameScript::DeleteToggler.Raise(on);
    if (on) {
        // Hiding returns early from CloseAllPanels, so the hint and the sound are given here. On
        // leaving the mode, CloseAllPanels gives its own.
        CloseAllPanels(true);
        game_.ShowHelp("Refund Mode");
        game_.PlayButtonPush();
        return;
    }
    game_.dragging = false;
    CloseAllPanels(false);
}

void Selection::CloseAllPanels(bool toggle) {
    // The argument means hide, hence the negation.
    for (const auto* panel : {&leftPanel, &bottomPanel, &rightPanel})
        if (*panel) (*panel)->SetActive(!toggle);
    if (toggle) return;
    auto* right = rightPanel ? rightPanel->GetComponent<PanelScript>() : nullptr;
    // The trash panel follows the right panel's own state, and stays hidden when there is no right
    // panel or it has no PanelScript.
    if (trashPanel) trashPanel->SetActive(right && right->GetPanelState());
    game_.ShowHelp("Build Mode");
    if (auto* wallet = game_.gameObject().GetComponent<Wallet>()) wallet->setPointsText();
    game_.PlayButtonPush();
}

// Once this panel is up, ShowSubPanel leaves it alone, so the player can select piece after piece
// while painting.
void Selection::ColorPanel() {
    game_.PlayButtonPush();
    for (auto* panel : {&rightTopSpawnSubPanel, &rightTopPieceSubPanel, &rightTopEmptySubPanel,
                        &rightTopTwitchStarterSubPanel, &rightTopRaceStarterSubPanel, &pieceWindow})
        if (*panel) (*panel)->SetActive(false);
    if (rightTopColorSubPanel) rightTopColorSubPanel->SetActive(true);
}

}  // namespace tumblewick
