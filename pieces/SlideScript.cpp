/*
 * Runs one piece on the field. Awake gathers its camera, pointer input, material and shop button,
 * and while following is set each Update takes a DragStep that turns the pointer into a position.
 * SetFollowing starts and ends a drag, informing GameModes and switching colliders, and Drop ends
 * one with a delayed save. Snap changes, upgrades and delete mode arrive as events, subscribed
 * only while the component is enabled. Start and ToggleMotor depend on typeCode, which Awake fills
 * in for copies.
 */
#include "pieces/SlideScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/graphics/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scheduler.h"
#include "persistence/PieceData.h"
#include "pieces/ButtonScript.h"
#include "pieces/Catalogue.h"
#include "pieces/Dispenser.h"
#include "pieces/FlipWheelMotors.h"
#include "pieces/PieceEditing.h"
#include "pieces/PieceOutline.h"
#include "services/GameModes.h"
#include "services/HelpMessages.h"
#include "services/PointerInput.h"
#include "services/UiSounds.h"

namespace tumblewick {

namespace {

constexpr float kHighlightWidth = 0.0013f;
constexpr float kXRay = 0.71f;
constexpr float kReleaseSpeed = 0.5f;
constexpr float kReSaveDelay = 0.5f;
// As far as a press may stray and still be a tap on the piece.
constexpr float kStillPixels = 10;
constexpr std::string_view kCloneMark = "(Clone)";

}  // namespace

// The view points into the SlideScript's own typeCode, so it must not outlive that piece or a
// change of the code. It is empty when no SlideScript is found.
std::string_view PieceTypeOf(const engine::GameObject& object) {
    const auto* slide = object.GetComponentInParent<SlideScript>();
    return slide ? std::string_view(slide->typeCode) : std::string_view();
}

void SlideScript::Awake() {
    engine::GameObject& self = gameObject();
    mainCam = engine::Camera::Main(engine());

    if (auto* renderer = self.GetComponentInChildren<engine::Renderer>(true)) {
        shady = &renderer->material();
        thisMat = shady;
    }
    anim8 = self.GetComponent<engine::Animator>();
    if (anim8) anim8->Play("PositiveX", 0, 1);

    // Only depth is reset; x and y stay where the piece was put.
    engine::Vec3 p = self.localPosition();
    self.SetLocalPosition({p.x, p.y, 0});
    if (thisMat) {
        thisMat->SetFloat(engine::Material::kHighlightVisibility, 0);
        thisMat->SetFloat(engine::Material::kSelectionHighlightWidth, kHighlightWidth);
        thisMat->SetFloat("_SelectionHighlightGlowIntensity", 1);
    }

    if (mainCam) inputScript = mainCam->gameObject().GetComponent<PointerInput>();
    if (const GameModes* modes = FindGameModes(engine())) {
        snappy = modes->GetSnap();
        xCamBoundary = modes->GetXCamBoundary();
        yCamBoundary = modes->GetYCamBoundary();
    }
    if (shady) shady->SetFloat(engine::Material::kXRay, kXRay);

    // A copy is named after its template until the spawner numbers it, so this is the
    // template's own code.
    const std::string& name = self.name();
    // An object without the clone mark keeps the typeCode it already has and gets no button here,
    // so DeleteMe gives no refund for it.
    if (Contains(name, kCloneMark)) {
        typeCode = std::string(TypeCode(NameBeforeClone(name)));
        if (const PieceEditing* editing = FindPieceEditing(engine()))
            refButton = editing->GetButton(typeCode);
        if (refButton) buttonScript = refButton->GetComponent<ButtonScript>();
        // The piece starts with its button's current points; later upgrades arrive through
        // UpgradeMulti.
        if (buttonScript) {
            basePoints = buttonScript->basePoints;
            multiPoints = buttonScript->upgradePoints;
        }
        rtMini = engine().FindWithTag("rtCamTag");
    }
}

void SlideScript::OnEnable() {
    TheGameEvents().SnapSwapper.Subscribe(this, &SlideScript::SetSnap);
    // A lambda has no identity to unsubscribe by, so this is passed as the key that OnDisable
    // uses.
    ButtonScript::Upgrader.Subscribe(
        [this](const std::string& passedName, int upper) { UpgradeMulti(passedName, upper); },
        this);
    TheGameEvents().DeleteToggler.Subscribe(this, &SlideScript::DeleteMode);
}

void SlideScript::OnDisable() {
    TheGameEvents().SnapSwapper.Unsubscribe(this);
    ButtonScript::Upgrader.Unsubscribe(this);
    TheGameEvents().DeleteToggler.Unsubscribe(this);
}

void SlideScript::Start() {
    engine::GameObject& self = gameObject();
    if (engine::GameObject* repo = engine().FindWithTag("scriptRepoTag"))
        flipWheelMotors = repo->GetComponent<FlipWheelMotors>();
    if (!flipWheelMotors)
        engine::Log::Warning("SlideScript: no FlipWheelMotors on a \"scriptRepoTag\" object; " +
                             self.name() + " keeps its wheel motors as they are when mirrored");

    // Awake plays PositiveX whatever the scale, so a piece that is mirrored by now is switched to
    // NegativeX here and its wheel motors are checked.
    if (self.localScale().x < 0) {
        if (anim8) {
            anim8->SetBool("LeftRightFlip", !anim8->GetBool("LeftRightFlip"));
            anim8->Play("NegativeX", 0, 1);
        }
        if (flipWheelMotors) flipWheelMotors->CheckForMotor(self);
    }

    if (NameHasAnyCode(typeCode, kSpeedBoosterCodes)) {
        std::vector<engine::Renderer*> renderers;
        self.GetComponentsInChildren(renderers, true);
        for (engine::Renderer* renderer : renderers)
            if (Contains(renderer->gameObject().name(), "SpeedBooster"))
                renderer->material().SetRenderQueue(kBoosterRenderQueue);
    }
}

void SlideScript::Update() {
    if (following) DragStep();
}

engine::Vec3 SlideScript::PointerWorld() const {
    // Without a camera or pointer input the piece's own position stands in, so a grab then gives a
    // zero offset.
    if (!mainCam || !inputScript) return gameObject().position();
    return mainCam->ScreenToWorldPoint(inputScript->GetInputPosition());
}

// Handles the release first, then a new grab, then the tap threshold, and only then moves the
// piece. A group move is not dropped from here.
void SlideScript::DragStep() {
    const GameModes* modes = FindGameModes(engine());
    const bool groupMove = modes && modes->GetMultiSlideMoving();
    const engine::InputState& input = engine().Service<engine::Input>().state();
    const bool released = inputScript && inputScript->UpClick();
    // Drop does not end the step: a piece being dragged still takes this frame's position, which
    // the delayed ReSavePos then reads.
    if ((released || input.GetMouseButtonUp(1)) && !groupMove) Drop();

    engine::GameObject& self = gameObject();
    const engine::Vec3 pointer = PointerWorld();
    bool grabbed = inputScript && inputScript->DownClick();
    // A piece that starts following without a press on it counts its first step as the grab, so it
    // gets an offset too.
    if (!grabbed && firstMove) {
        firstMove = false;
        grabbed = true;
    }
    if (grabbed) {
        // The offset keeps the grabbed spot under the pointer: with the pointer at 5 and the piece
        // at 3 it is 2, so moving the pointer to 6 asks for 4.
        mOffset = pointer - self.position();
        grabScreen_ = inputScript ? inputScript->GetInputPosition() : engine::Vec3{};
        heldStill_ = true;
    }
    if (heldStill_ && inputScript) {
        const engine::Vec3 at = inputScript->GetInputPosition();
        // A stray of (6, 7) pixels, about 9.2 long, still holds the piece, while (6, 8) is exactly
        // 10 and releases it. After that, coming back near the start does not hold it again until
        // the next grab.
        if (engine::Vec2{at.x - grabScreen_.x, at.y - grabScreen_.y}.Length() < kStillPixels)
            return;
        heldStill_ = false;
    }

    engine::Vec3 target = PieceBoundaryCheck(pointer - mOffset);
    // The pointer's depth comes from the camera conversion, so the piece's own is put back.
    target.z = self.position().z;
    if (snappy) {
        SnapMe(target);
    } else {
        self.SetPosition({static_cast<float>(RoundTo2Even(target.x)),
                          static_cast<float>(RoundTo2Even(target.y)), target.z});
    }
    if (rtMini) RefreshRTCam();
}

void SlideScript::Drop() {
    if (anim8) {
        anim8->speed = kReleaseSpeed;
        anim8->Play(FlipState(), 0, 0.5f);
    }
    AudioCall(engine(), "bloop");
    SetFollowing(false);
    // The save is delayed, so it stores where the piece stands when the call runs, not where it
    // was when Drop was called.
    engine().scheduler().Invoke(*this, kReSaveDelay, [this] { ReSavePos(); });
}

void SlideScript::SnapMe(engine::Vec3 nextPos) {
    // The part of a cell by which this piece's origin sits off the whole units: a half where
    // the piece is an odd number of cells wide or high.
    engine::Vec2 grain{};
    // The entrance's resting offset fixes the grid. An x offset of 0 gives a grain of 0.5 and one
    // of 0.5 gives 0, while a y offset of 0 gives 0. Subtracting the floor keeps both parts from 0
    // up to 1, for negative offsets too. Without an "InBlock" child the piece snaps to whole
    // units.
    if (const engine::GameObject* entrance = gameObject().FindChild("InBlock")) {
        const engine::Vec3 offset = RestingOffset(*entrance);
        grain = {0.5f - offset.x - std::floor(0.5f - offset.x), -offset.y - std::floor(-offset.y)};
    }
    // nearbyint rounds to nearest with ties to even: 2.5 goes to 2, 3.5 to 4, -2.5 to -2.
    snappedPos = {std::nearbyint(nextPos.x - grain.x) + grain.x,
                  std::nearbyint(nextPos.y - grain.y) + grain.y, nextPos.z};
    // A whole cell back inside where the half cell took it past the field's edge.
    if (snappedPos.x > xCamBoundary) snappedPos.x -= 1;
    // With a boundary of 9 and a grain of 0.5, a target of -9 rounds to -9.5, which this brings
    // back to -8.5.
    if (snappedPos.x < -xCamBoundary) snappedPos.x += 1;
    if (snappedPos.y > yCamBoundary) snappedPos.y -= 1;
    if (snappedPos.y < -yCamBoundary) snappedPos.y += 1;
    gameObject().SetPosition(snappedPos);
}

// Works out the child's offset from local position, mirroring and rotation instead of its world
// position. Only the sign of the scale counts, so its size does not alter the result.
engine::Vec3 SlideScript::RestingOffset(const engine::GameObject& child) const {
    const engine::GameObject& self = gameObject();
    const engine::Vec3 local = child.localPosition();
    // Mirroring comes before turning. A child at (1, 0) on a mirrored piece turned 90 degrees
    // becomes (-1, 0), then (0, -1); the other order would give (0, 1).
    const float x = self.localScale().x < 0 ? -local.x : local.x;
    const float turn = self.rotation() * std::numbers::pi_v<float> / 180;
    return {x * std::cos(turn) - local.y * std::sin(turn),
            x * std::sin(turn) + local.y * std::cos(turn), 0};
}

// Limits the piece's origin, not its outline. std::clamp needs the lower bound no higher than the
// upper, so the boundaries must not be negative.
engine::Vec3 SlideScript::PieceBoundaryCheck(engine::Vec3 nextPos) const {
    return {std::clamp(nextPos.x, -xCamBoundary, xCamBoundary),
            std::clamp(nextPos.y, -yCamBoundary, yCamBoundary), nextPos.z};
}

// Sets the shared dragging flag even when no drag was under way. Starting a drag also selects the
// piece.
void SlideScript::SetFollowing(bool follow) {
    if (GameModes* modes = FindGameModes(engine())) modes->SetDragging(follow);
    following = follow;
    if (follow) {
        if (PieceEditing* editing = FindPieceEditing(engine())) editing->SelectSlide(*this);
        SetCollidersForDrag(true);
        AudioCall(engine(), "blip");
        if (anim8) {
            anim8->speed = 1;
            anim8->Play(FlipState(), 0, 0);
        }
    } else {
        heldStill_ = false;
        SetCollidersForDrag(false);
    }
}

void SlideScript::SetCollidersForDrag(bool dragging) {
    std::vector<engine::Collider2D*> colliders;
    gameObject().GetComponentsInChildren(colliders, true);
    for (engine::Collider2D* collider : colliders) {
        // On release a collider on the root is enabled whatever its name; the name exception is
        // for children only.
        const bool onRoot = &collider->gameObject() == &gameObject();
        const std::string& name = collider->gameObject().name();
        if (dragging) {
            // Only the pick-up colliders stay, so a dragged piece neither shoves marbles nor
            // blocks the hit test under the pointer.
            collider->SetEnabled(name == "DragCollider");
        } else if (onRoot || (name != "NubRight" && name != "NubLeft")) {
            // The splitter gates keep whichever side their own behaviour left open.
            collider->SetEnabled(true);
        }
    }
}

// The offset is taken before following starts, so a piece in a group keeps its own distance from
// the pointer. heldStill_ is not set here, so the tap threshold applies only if DragStep sees a
// grab.
void SlideScript::SetMultiFollowing() {
    mOffset = PointerWorld() - gameObject().position();
    SetFollowing(true);
    DrawAnts(true);
}

// PieceEditing is told by object name, and the scale goes along so that its sign carries the
// mirroring.
void SlideScript::ReSavePos() {
    if (PieceEditing* editing = FindPieceEditing(engine()))
        editing->PieceChanged(gameObject().name(), gameObject().position(),
                              gameObject().localScale());
}

void SlideScript::RefreshRTCam() {
    if (rtMini) CentrePreview(*rtMini, gameObject());
}

// The overload without arguments tests rtMini again when the delayed call runs.
void SlideScript::RefreshRTCam(float tDelay) {
    engine().scheduler().Invoke(*this, tDelay, [this] { RefreshRTCam(); });
}

// Refund, ball removal and RemovePiece all read the piece or its children, so Destroy comes last.
void SlideScript::DeleteMe(bool refund) {
    engine::GameObject& self = gameObject();
    if (refund && buttonScript) buttonScript->Refund(*this);
    if (IsType(kDispenserCode))
        if (engine::GameObject* child = self.FindChild("BallSpawningChild"))
            if (auto* dispenser = child->GetComponent<Dispenser>()) dispenser->KillAllBalls();
    if (PieceEditing* editing = FindPieceEditing(engine())) editing->RemovePiece(self.name());
    engine().Destroy(self);
}

void SlideScript::UpgradeMulti(const std::string& passedName, int multer) {
    // The event carries a type, not a piece, so each subscriber filters for itself. The value
    // replaces multiPoints and is not multiplied in.
    if (IsType(passedName)) multiPoints = multer;
}

// Returns the new state of the first joint. False can also mean that the type has no motor or that
// no joint was found, in which case no help message appears.
bool SlideScript::ToggleMotor() {
    if (!NameHasAnyCode(typeCode, kWheelMotorCodes)) return false;
    std::vector<engine::WheelJoint2D*> joints;
    gameObject().GetComponentsInChildren(joints, true);
    if (joints.empty()) return false;
    // Joints are inverted one by one, so joints in different states stay different.
    for (engine::WheelJoint2D* joint : joints) joint->SetUseMotor(!joint->useMotor());
    const bool on = joints.front()->useMotor();
    engine().Service<HelpMessages>().TriggerHelp(on ? "Motor enabled" : "Motor disabled");
    return on;
}

void SlideScript::DrawAnts(bool draw) {
    ShowOutline(thisMat, draw, kSelectionColor);
}

void SlideScript::DrawAnts(engine::Color antCol) {
    ShowOutline(thisMat, antCol);
}

void SlideScript::DeleteMode(bool delMode) {
    if (delMode) {
        DrawAnts(kRefundColor);
        return;
    }
    DrawAnts(false);
    // Written after DrawAnts(false), which passes the selection colour, so opaque black is what
    // the material is left with.
    if (thisMat) thisMat->SetColor(engine::Material::kMarchingAntsColor, {0, 0, 0, 1});
}

// A scale of exactly zero counts as not mirrored.
const char* SlideScript::FlipState() const {
    return gameObject().localScale().x < 0 ? "NegativeX" : "PositiveX";
}

}  // namespace tumblewick
