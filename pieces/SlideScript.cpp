#include "pieces/SlideScript.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameScript.h"
#include "core/HelpTextLauncherScript.h"
#include "core/InputScript.h"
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
#include "marbles/BallSpawnerScript.h"
#include "persistence/PieceData.h"
#include "pieces/ButtonScript.h"
#include "pieces/Catalogue.h"
#include "pieces/FlipWheelMotors.h"
#include "pieces/PieceOutline.h"

namespace tumblewick {

namespace {

constexpr float kHighlightWidth = 0.0013f;
constexpr float kXRay = 0.71f;
constexpr float kReleaseSpeed = 0.5f;
constexpr float kReSaveDelay = 0.5f;

bool Contains(const std::string& name, std::string_view part) {
    return name.find(part) != std::string::npos;
}

}  // namespace

void SlideScript::Awake() {
    engine::GameObject& self = gameObject();
    mainCam = engine::Camera::Main(engine());
    if (engine::GameObject* launcher = engine().Find("HelpTextLauncher"))
        helpText = launcher->GetComponent<HelpTextLauncherScript>();

    if (auto* renderer = self.GetComponentInChildren<engine::Renderer>(true)) {
        shady = &renderer->material();
        thisMat = shady;
    }
    anim8 = self.GetComponent<engine::Animator>();
    if (anim8) anim8->Play("PositiveX", 0, 1);

    engine::Vec3 p = self.localPosition();
    self.SetLocalPosition({p.x, p.y, 0});
    if (thisMat) {
        thisMat->SetFloat(engine::Material::kHighlightVisibility, 0);
        thisMat->SetFloat(engine::Material::kSelectionHighlightWidth, kHighlightWidth);
        thisMat->SetFloat("_SelectionHighlightGlowIntensity", 1);
    }

    if (mainCam) {
        inputScript = mainCam->gameObject().GetComponent<InputScript>();
        gameScript = mainCam->gameObject().GetComponent<GameScript>();
    }
    if (gameScript) {
        snappy = gameScript->snappy;
        xCamBoundary = gameScript->xCamBoundary;
        yCamBoundary = gameScript->yCamBoundary;
        if (!helpText) helpText = gameScript->helpText;
    }
    if (shady) shady->SetFloat(engine::Material::kXRay, kXRay);

    const std::string& name = self.name();
    if (Contains(name, "(Clone)")) {
        const std::string code = name.substr(0, name.find('_'));
        if (gameScript) refButton = gameScript->GetButton(code);
        if (refButton) buttonScript = refButton->GetComponent<ButtonScript>();
        if (buttonScript) {
            basePoints = buttonScript->basePoints;
            multiPoints = buttonScript->upgradePoints;
        }
        rtMini = engine().FindWithTag("rtCamTag");
    }
}

void SlideScript::OnEnable() {
    GameScript::SnapSwapper.Subscribe(this, &SlideScript::SetSnap);
    ButtonScript::Upgrader.Subscribe(
        [this](const std::string& passedName, int upper) { UpgradeMulti(passedName, upper); },
        this);
    GameScript::DeleteToggler.Subscribe(this, &SlideScript::DeleteMode);
}

void SlideScript::OnDisable() {
    GameScript::SnapSwapper.Unsubscribe(this);
    ButtonScript::Upgrader.Unsubscribe(this);
    GameScript::DeleteToggler.Unsubscribe(this);
}

void SlideScript::Start() {
    engine::GameObject& self = gameObject();
    if (engine::GameObject* repo = engine().FindWithTag("scriptRepoTag"))
        flipWheelMotors = repo->GetComponent<FlipWheelMotors>();
    if (!flipWheelMotors)
        engine::Log::Warning("SlideScript: no FlipWheelMotors on a \"scriptRepoTag\" object; " +
                             self.name() + " keeps its wheel motors as they are when mirrored");

    if (self.localScale().x < 0) {
        if (anim8) {
            anim8->SetBool("LeftRightFlip", !anim8->GetBool("LeftRightFlip"));
            anim8->Play("NegativeX", 0, 1);
        }
        if (flipWheelMotors) flipWheelMotors->CheckForMotor(self);
    }

    if (NameHasAnyCode(self.name(), kSpeedBoosterCodes)) {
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
    if (!mainCam || !inputScript) return gameObject().position();
    return mainCam->ScreenToWorldPoint(inputScript->GetInputPosition());
}

void SlideScript::DragStep() {
    const bool groupMove = gameScript && gameScript->multiSlideMoving;
    const engine::InputState& input = engine().Service<engine::Input>().state();
    const bool released = inputScript && inputScript->UpClick();
    if ((released || input.GetMouseButtonUp(1)) && !groupMove) {
        if (anim8) {
            anim8->speed = kReleaseSpeed;
            anim8->Play(FlipState(), 0, 0.5f);
        }
        if (gameScript) gameScript->AudioCall("bloop");
        SetFollowing(false);
        engine().scheduler().Invoke(*this, kReSaveDelay, [this] { ReSavePos(); });
    }

    engine::GameObject& self = gameObject();
    const engine::Vec3 pointer = PointerWorld();
    if (inputScript && inputScript->DownClick()) {
        mOffset = pointer - self.position();
    } else if (firstMove) {
        firstMove = false;
        mOffset = pointer - self.position();
    }

    engine::Vec3 target = PieceBoundaryCheck(pointer - mOffset);
    target.z = self.position().z;
    if (snappy) {
        SnapMe(target);
    } else {
        self.SetPosition({static_cast<float>(RoundTo2Even(target.x)),
                          static_cast<float>(RoundTo2Even(target.y)), target.z});
    }
    if (rtMini) RefreshRTCam();
}

void SlideScript::SnapMe(engine::Vec3 nextPos) {
    // nearbyint rounds to nearest with ties to even: 2.5 goes to 2, 3.5 to 4, -2.5 to -2.
    snappedPos = {std::nearbyint(nextPos.x), std::nearbyint(nextPos.y), nextPos.z};
    gameObject().SetPosition(snappedPos);
}

engine::Vec3 SlideScript::PieceBoundaryCheck(engine::Vec3 nextPos) const {
    return {std::clamp(nextPos.x, -xCamBoundary, xCamBoundary),
            std::clamp(nextPos.y, -yCamBoundary, yCamBoundary), nextPos.z};
}

void SlideScript::SetFollowing(bool follow) {
    if (gameScript) gameScript->dragging = follow;
    following = follow;
    if (follow) {
        if (gameScript) gameScript->SelectSlide(*this);
        SetCollidersForDrag(true);
        if (gameScript) gameScript->AudioCall("blip");
        if (anim8) {
            anim8->speed = 1;
            anim8->Play(FlipState(), 0, 0);
        }
    } else {
        SetCollidersForDrag(false);
    }
}

void SlideScript::SetCollidersForDrag(bool dragging) {
    std::vector<engine::Collider2D*> colliders;
    gameObject().GetComponentsInChildren(colliders, true);
    for (engine::Collider2D* collider : colliders) {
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

void SlideScript::SetMultiFollowing() {
    mOffset = PointerWorld() - gameObject().position();
    SetFollowing(true);
    DrawAnts(true);
}

void SlideScript::ReSavePos() {
    if (gameScript)
        gameScript->PieceChanged(gameObject().name(), gameObject().position(),
                                 gameObject().localScale());
}

void SlideScript::RefreshRTCam() {
    if (rtMini) CentrePreview(*rtMini, gameObject());
}

void SlideScript::RefreshRTCam(float tDelay) {
    engine().scheduler().Invoke(*this, tDelay, [this] { RefreshRTCam(); });
}

void SlideScript::DeleteMe(bool refund) {
    engine::GameObject& self = gameObject();
    if (refund && buttonScript) buttonScript->Refund(*this);
    if (Contains(self.name(), kDispenserCode))
        if (engine::GameObject* child = self.FindChild("BallSpawningChild"))
            if (auto* dispenser = child->GetComponent<BallSpawnerScript>())
                dispenser->KillAllBalls();
    if (gameScript) gameScript->RemovePiece(self.name());
    engine().Destroy(self);
}

void SlideScript::UpgradeMulti(const std::string& passedName, int multer) {
    if (Contains(gameObject().name(), passedName)) multiPoints = multer;
}

bool SlideScript::ToggleMotor() {
    if (!NameHasAnyCode(gameObject().name(), kWheelMotorCodes)) return false;
    std::vector<engine::WheelJoint2D*> joints;
    gameObject().GetComponentsInChildren(joints, true);
    if (joints.empty()) return false;
    for (engine::WheelJoint2D* joint : joints) joint->SetUseMotor(!joint->useMotor());
    const bool on = joints.front()->useMotor();
    if (helpText) helpText->TriggerHelp(on ? "Motor enabled" : "Motor disabled");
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
    if (thisMat) thisMat->SetColor(engine::Material::kMarchingAntsColor, {0, 0, 0, 1});
}

const char* SlideScript::FlipState() const {
    return gameObject().localScale().x < 0 ? "NegativeX" : "PositiveX";
}

}  // namespace tumblewick
