// What a press, a flip or a refund on the field picks, and what the selection shows.

#include <cmath>
#include <vector>

#include "core/GameScript.h"
#include "core/HelpTextLauncherScript.h"
#include "core/InputScript.h"
#include "core/Shown.h"
#include "core/StartingPegs.h"
#include "economy/AdScript.h"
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
#include "engine/ui/EventSystem.h"
#include "pieces/ButtonScript.h"
#include "pieces/Catalogue.h"
#include "pieces/FlipWheelMotors.h"
#include "pieces/RenderTextureCacheScript.h"
#include "pieces/SlideScript.h"
#include "pieces/UpgradeButtonScript.h"

namespace tumblewick {

namespace {

// The text breaks off after "in " because CastRayForDownClick appends the remaining time to it.
constexpr const char* kBonusHint =
    "Use both frozen bonus pieces\nfor double goal points!\nBonus pieces will move in ";
constexpr float kSelectedZ = 25;
constexpr float kRotateStep = 90;

bool Showing(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

void SetZ(engine::GameObject& object, float z) {
    engine::Vec3 p = object.position();
    object.SetPosition({p.x, p.y, z});
}

// The collider may sit on a child of the piece, so the script is looked for upwards. Null means
// the hit belongs to something else, such as starting pegs.
SlideScript* PieceOf(engine::Collider2D& collider) {
    return collider.gameObject().GetComponentInParent<SlideScript>();
}

}  // namespace

engine::GameObject* GameScript::GetButton(const std::string& reqName) const {
    for (engine::GameObject* button : engine().FindGameObjectsWithTag("buttonTag"))
        if (TypeCode(button->name()) == reqName) return button;
    return nullptr;
}

// With fingers down only the first touch is tested, by its id; the call without an id is left for
// when there is no touch.
bool GameScript::PointerOverUI() {
    auto& events = engine().Service<engine::EventSystem>();
    const engine::InputState& input = engine().Service<engine::Input>().state();
    if (input.touchCount() > 0) return events.IsPointerOverGameObject(input.GetTouch(0).id);
    return events.IsPointerOverGameObject();
}

bool GameScript::MultiSelectHeld() const {
    return engine().Service<engine::Input>().state().GetButton("MultiSelect");
}

// An empty list means that nothing lies under the pointer, or that there is no camera or
// InputScript to work with. Callers treat the two alike, so CastRayForDownClick takes a missing
// camera for a press on nothing.
std::vector<engine::Collider2D*> GameScript::PointerHits() {
    engine::Camera* camera = mainCam ? mainCam.Get() : engine::Camera::Main(engine());
    auto* input = gameObject().GetComponent<InputScript>();
    if (!camera || !input) return {};
    const engine::Vec3 world = camera->ScreenToWorldPoint(input->GetInputPosition());
    std::vector<engine::Collider2D*> hits = engine().physics().OverlapPointAll({world.x, world.y});
    // The scene's own out-of-bounds region encloses the whole field: it removes marbles that
    // leave, and is nothing the player presses.
    std::erase_if(hits, [this](engine::Collider2D* hit) {
        return &hit->gameObject().root() == &gameObject().root();
    });
    return hits;
}

engine::GameObject* GameScript::DragTargetUnderPointer() {
    for (engine::Collider2D* hit : PointerHits())
        if (hit->gameObject().CompareTag("dragTag")) return &hit->gameObject();
    return nullptr;
}

// Ends single and group drags alike: the flag raised by MultiSelectPieces is cleared, and pieces
// whose following is set are dropped. Pieces at rest get no Drop call.
void GameScript::EndDrags() {
    multiSlideMoving = false;
    for (engine::GameObject* object : engine().FindGameObjectsWithTag("slideTag"))
        if (auto* piece = object->GetComponent<SlideScript>(); piece && piece->following)
            piece->Drop();
}

// Decides what a press starts. A piece or pegs end the search and begin to follow the pointer, a
// touched piece perhaps only after a hold. A UI-tagged collider ends it with nothing started, and
// when the loop runs out, cameraMovement is switched on.
void GameScript::CastRayForDownClick() {
    const engine::InputState& input = engine().Service<engine::Input>().state();
    // During a group move the UI test is skipped, so a press over a panel still reaches the field.
    if (!multiSlideMoving && PointerOverUI()) return;

    hitNothing = false;
    std::vector<engine::Collider2D*> hits = PointerHits();
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        engine::Collider2D& hit = **it;
        engine::GameObject& object = hit.gameObject();
        if (!object.CompareTag("dragTag")) {
            if (object.CompareTag("uiTag")) return;
            // A marble alone leaves hitNothing false, while a collider with none of the three tags
            // sets it. Neither stops the search.
            if (!object.CompareTag("ballTag")) hitNothing = true;
            continue;
        }
        if (SlideScript* piece = PieceOf(hit)) {
            theSlide = piece;
            // One finger on an unselected piece may mean a drag or a move of the view, so
            // cameraMovement goes on while HoldToDrag decides. A mouse press has touchCount 0 and
            // takes the other branch, as does a touch on the piece already selected: both drag at
            // once.
            if (input.touchCount() == 1 && piece != selectedSlide.Get()) {
                cameraMovement = true;
                engine().scheduler().StartRoutine(*this, HoldToDrag(piece));
            } else {
                DeSelectSlide(true);
                piece->SetFollowing(true);
            }
            return;
        }
        if (object.name() == "BonusDragCollider" && helpText)
            helpText->TriggerHelp(
                kBonusHint + AdScript::TimeConversion(static_cast<double>(GetBonusCountdown())));
        if (auto* pegs = object.GetComponentInParent<StartingPegs>()) {
            pegs->SetFollowing(true);
            return;
        }
    }
    if (hits.empty()) hitNothing = true;
    cameraMovement = true;
}

// Waits out touchDuration frame by frame before the drag begins. Sliding further than
// touchDragMoveTolerance ends the wait with cameraMovement left on; lifting the finger ends it and
// switches that off. With a tolerance of 10, an offset of (6, 8) measures exactly 10 and goes on
// waiting, while (6, 9) ends it.
engine::Routine GameScript::HoldToDrag(engine::Ref<SlideScript> piece) {
    auto* inputScript = gameObject().GetComponent<InputScript>();
    if (!inputScript) co_return;
    const engine::InputState& input = engine().Service<engine::Input>().state();
    const engine::Vec3 start = inputScript->GetInputPosition();
    float counter = 0;
    while (counter < touchDuration) {
        counter += engine().time().deltaTime;
        if (input.touchCount() == 1) {
            const engine::Vec3 d = inputScript->GetInputPosition() - start;
            if (std::hypot(d.x, d.y) > touchDragMoveTolerance) co_return;
        } else if (input.touchCount() == 0) {
            cameraMovement = false;
            co_return;
        }
        co_await engine::NextFrame{};
    }
    // The piece may have been destroyed during the wait, which can span many frames.
    if (!piece) co_return;
    piece->SetFollowing(true);
    piece->SetFirstMove(true);
    cameraMovement = false;
}

// The first drag-tagged hit decides: without an Animator on it or above it the flip is given up,
// and the remaining hits are not tried.
void GameScript::CastRayForFlip(bool /*doubleClicked*/) {
    if (PointerOverUI() || MultiSelectHeld()) return;
    for (engine::Collider2D* hit : PointerHits()) {
        engine::GameObject& object = hit->gameObject();
        if (!object.CompareTag("dragTag")) continue;
        auto* animator = object.GetComponentInParent<engine::Animator>();
        if (!animator) return;
        const bool flipped = animator->GetBool("LeftRightFlip");
        SlideScript* piece = PieceOf(*hit);
        if (piece && piece == selectedSlide.Get()) piece->RefreshRTCam(0.25f);
        animator->SetBool("LeftRightFlip", !flipped);
        if (engine::GameObject* repo = engine().FindWithTag("scriptRepoTag"))
            if (auto* motors = repo->GetComponent<FlipWheelMotors>()) motors->CheckForMotor(object);
        if (engine::GameObject* root = object.parent()) {
            // This is a copy, so only the reported value is mirrored: an x of 1 is reported as -1.
            // The object's own scale is not written here.
            engine::Vec3 scale = root->localScale();
            scale.x = -scale.x;
            PieceChanged(root->name(), root->position(), scale);
        }
        return;
    }
}

// Turns the object that holds the collider by a quarter turn about z, so 45 becomes 135. A hit
// whose name contains BouncePiece ends the search unturned.
void GameScript::CastRayForRotate() {
    for (engine::Collider2D* hit : PointerHits()) {
        engine::GameObject& object = hit->gameObject();
        if (!object.CompareTag("dragTag")) continue;
        if (object.name().find("BouncePiece") != std::string::npos) return;
        engine::Vec3 euler = object.localEulerAngles();
        object.SetLocalEulerAngles({euler.x, euler.y, euler.z + kRotateStep});
        return;
    }
}

bool GameScript::CastRayForDeletion() {
    if (PointerOverUI()) return false;
    for (engine::Collider2D* hit : PointerHits()) {
        if (!hit->gameObject().CompareTag("dragTag")) continue;
        if (SlideScript* piece = PieceOf(*hit)) {
            theSlide = piece;
            // Whatever was following the pointer is put down where it is, not left to follow
            // the bare pointer.
            EndDrags();
            // Comes before DeleteMe because deselecting still writes the z of a selected piece and
            // switches its ants off.
            DeSelectSlide(false);
            piece->DeleteMe(true);
            AudioCall("refund");
            return true;
        }
        if (auto* pegs = hit->gameObject().GetComponentInParent<StartingPegs>()) {
            // Pegs of another race are passed over instead of ending the search, so a piece
            // further along the list can still be refunded.
            if (pegs->race() != StartingPegs::Race::kLocal) continue;
            DeSelectSlide(false);
            pegs->DeleteMe();
            AudioCall("refund");
            return true;
        }
    }
    return false;
}

bool GameScript::CastRayForPiece() {
    if (PointerOverUI()) return false;
    for (engine::Collider2D* hit : PointerHits())
        if (hit->gameObject().CompareTag("dragTag")) return true;
    return false;
}

// Panels are matched by object, so showing one hides the other five. While the colour panel is
// open nothing changes, pieceWindow included.
void GameScript::ShowSubPanel(const engine::Ref<engine::GameObject>& panel, bool withWindow) {
    if (Showing(rightTopColorSubPanel)) return;
    for (const auto* sub :
         {&rightTopSpawnSubPanel, &rightTopPieceSubPanel, &rightTopColorSubPanel,
          &rightTopEmptySubPanel, &rightTopTwitchStarterSubPanel, &rightTopRaceStarterSubPanel})
        SetShown(*sub, sub->Get() == panel.Get());
    SetShown(pieceWindow, withWindow);
}

// With multi-select held, DeSelectSlide returns early and the old selection survives. Select A,
// then B with the button held: selectedSlide is still A, so multiSlide becomes A, B, and
// selectedSlide moves on to B. A third piece is just appended.
void GameScript::SelectSlide(SlideScript& selection) {
    if (selectedSlide) DeSelectSlide(true);
    if (deleteMode) return;
    if (MultiSelectHeld()) {
        if (multiSlide.empty() && selectedSlide) multiSlide.push_back(selectedSlide);
        multiSlide.push_back(&selection);
    }
    selectedSlide = &selection;
    selection.DrawAnts(true);
    SetZ(selection.gameObject(), kSelectedZ);

    // A plain selection leaves multiSlide empty and a first held one gives it one entry; both
    // count as single. From two entries on, the randomizer and gear toggles stay hidden.
    const bool single = multiSlide.size() < 2;
    if (selection.IsType(kDispenserCode) && engine().activeSceneName() != "Beta Scene") {
        SetShown(rightTopPanel, true);
        ShowSubPanel(rightTopSpawnSubPanel, true);
        SetShown(theSpawnRandomizer, single);
        SetShown(gearRotateToggle, false);
        ShowDispenser(selection);
        lastSpawnSelected = &selection.gameObject();
    } else {
        SetShown(gearRotateToggle, single && NameHasAnyCode(selection.typeCode, kWheelMotorCodes));
        ShowSubPanel(rightTopPieceSubPanel, true);
        if (ButtonScript* entry = selection.GetButtonScript())
            if (auto* upgrades = engine().FindObjectOfType<UpgradeButtonScript>())
                upgrades->SlideSelected(*entry, selection);
    }
    if (auto* previews = engine().FindObjectOfType<RenderTextureCacheScript>())
        previews->RenderSelectedPiece(selection.gameObject());
    selection.RefreshRTCam();
    shady = selection.gameObject().GetComponentInChildren<engine::Renderer>(true);
}

// The pegs are not stored in selectedSlide; their open sub-panel is what DeSelectSlide later goes
// by.
void GameScript::SelectSlide(StartingPegs& pegs) {
    if (selectedSlide) DeSelectSlide(false);
    if (deleteMode) return;
    pegs.DrawAnts(true);
    ShowSubPanel(pegs.race() == StartingPegs::Race::kLocal ? rightTopRaceStarterSubPanel
                                                           : rightTopTwitchStarterSubPanel,
                 false);
    shady = pegs.gameObject().GetComponentInChildren<engine::Renderer>(true);
}

// Pass true when another piece takes over, which keeps lastSelectedSlide, and false to forget it.
// While multi-select is held only the two toggles are hidden and the selection stays as it is.
void GameScript::DeSelectSlide(bool swappedOffSlide) {
    SetShown(theSpawnRandomizer, false);
    SetShown(gearRotateToggle, false);
    if (MultiSelectHeld()) return;
    for (const engine::Ref<SlideScript>& piece : multiSlide) {
        if (!piece) continue;
        SetZ(piece->gameObject(), 0);
        piece->DrawAnts(false);
        lastSelectedSlide = piece;
    }
    multiSlide.clear();
    if (selectedSlide) {
        SetZ(selectedSlide->gameObject(), 0);
        selectedSlide->DrawAnts(false);
        lastSelectedSlide = selectedSlide;
        selectedSlide = nullptr;
    }
    // Asks the panels instead of selectedSlide, because pegs open one without being selected
    // there. The colour panel is not listed and so stays open.
    if (Showing(rightTopPieceSubPanel) || Showing(rightTopSpawnSubPanel) ||
        Showing(rightTopRaceStarterSubPanel) || Showing(rightTopTwitchStarterSubPanel)) {
        for (const auto* sub : {&rightTopPieceSubPanel, &rightTopSpawnSubPanel,
                                &rightTopRaceStarterSubPanel, &rightTopTwitchStarterSubPanel})
            SetShown(*sub, false);
        if (!sandboxMode) SetShown(rightTopEmptySubPanel, true);
        SetShown(pieceWindow, false);
    }
    if (!swappedOffSlide) lastSelectedSlide = nullptr;
}

// Both corners are in screen coordinates, and min must be the smaller on both axes: with swapped
// corners no piece passes. A piece counts by its position, not its outline.
void GameScript::MultiSelectPieces(engine::Vec2 min, engine::Vec2 max) {
    engine::Camera* camera = mainCam ? mainCam.Get() : engine::Camera::Main(engine());
    if (!camera) return;
    for (engine::GameObject* object : engine().FindGameObjectsWithTag("slideTag")) {
        const engine::Vec3 s = camera->WorldToScreenPoint(object->position());
        // Strictly inside: a piece exactly on the box edge stays out.
        if (!(min.x < s.x && s.x < max.x && min.y < s.y && s.y < max.y)) continue;
        if (auto* piece = object->GetComponent<SlideScript>()) {
            piece->SetMultiFollowing();
            multiSlideMoving = true;
        }
    }
}

// Sets the sub-panels directly, since ShowSubPanel would do nothing while the colour panel is
// open. This is how the view gets from the colours back to the piece.
void GameScript::PiecePanel() {
    PlayButtonPush();
    if (selectedSlide) {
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
    if (!sandboxMode) SetShown(rightTopEmptySubPanel, true);
    SetShown(pieceWindow, false);
}

}  // namespace tumblewick
