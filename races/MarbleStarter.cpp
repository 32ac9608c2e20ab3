/*
 * Drags the starting pegs across the field and drives their outline and preview camera. Awake
 * takes the material, snap state and drag limits that the later methods use. SetFollowing or
 * StartDragged raises the following flag, and Update then runs a drag step each frame until the
 * pointer is released. Snap changes arrive by event and count from the next step.
 */
#include "races/MarbleStarter.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scheduler.h"
#include "persistence/PieceData.h"
#include "pieces/PieceOutline.h"
#include "races/RaceCore.h"

namespace tumblewick {

namespace {

constexpr float kHighlightWidth = 0.0013f;
constexpr float kXRay = 0.71f;

}  // namespace

void MarbleStarter::Awake() {
    engine::GameObject& self = gameObject();
    if (auto* renderer = self.GetComponentInChildren<engine::Renderer>(true))
        thisMat_ = &renderer->material();
    const engine::Vec3 p = self.position();
    self.SetPosition({p.x, p.y, 0});
    if (thisMat_) {
        thisMat_->SetFloat(engine::Material::kHighlightVisibility, 0);
        thisMat_->SetFloat(engine::Material::kSelectionHighlightWidth, kHighlightWidth);
        thisMat_->SetFloat(engine::Material::kSelectionHighlightGlowIntensity, 1);
        thisMat_->SetFloat(engine::Material::kXRay, kXRay);
    }
    // Taken after z is set to 0, so the stored position has the flattened z too.
    lastPos = self.position();
    const RaceCore core(engine());
    snappy = core.SnapOn();
    const engine::Vec2 bounds = core.DragBounds();
    xCamBoundary = bounds.x;
    yCamBoundary = bounds.y;
    // Only pegs with "(Clone)" in their name look for the camera; for others rtMini stays null and
    // the refreshes do nothing.
    if (self.name().find("(Clone)") != std::string::npos) rtMini = engine().FindWithTag("rtCamTag");
}

void MarbleStarter::OnEnable() {
    RaceCore::SnapSwitched().Subscribe(this, &MarbleStarter::SetSnap);
}

void MarbleStarter::OnDisable() {
    RaceCore::SnapSwitched().Unsubscribe(this);
}

void MarbleStarter::Update() {
    if (following) DragStep();
}

void MarbleStarter::DragStep() {
    const RaceCore core(engine());
    // The release frame still runs the rest of the step, so the pegs take the pointer's final
    // position.
    if (core.PointerReleased()) {
        core.PlaySound("bloop");
        following = false;
    }
    engine::GameObject& self = gameObject();
    const engine::Vec3 pointer = core.PointerWorld();
    if (core.PointerPressed()) {
        // With the pointer at x 12 and the pegs at 10 the offset is 2, so a move to 15 puts them
        // at 13 instead of jumping their centre to the pointer.
        mOffset = pointer - self.position();
    } else if (firstMove) {
        firstMove = false;
        mOffset = pointer - self.position();
    }
    const engine::Vec3 target = pointer - mOffset;
    const float x = std::clamp(target.x, -xCamBoundary, xCamBoundary);
    // With a boundary of 60, y runs from -60 to 55. std::clamp needs its low bound not above the
    // high one, so the boundary must be at least 2.5.
    const float y = std::clamp(target.y, -yCamBoundary, yCamBoundary - kTopMargin);
    const float z = self.position().z;
    if (snappy) {
        // Halves go to the even neighbour: 2.5 lands on 2 and 3.5 on 4.
        snappedPos = {std::nearbyint(x), std::nearbyint(y), z};
        self.SetPosition(snappedPos);
    } else {
        self.SetPosition(
            {static_cast<float>(RoundTo2Even(x)), static_cast<float>(RoundTo2Even(y)), z});
    }
    if (rtMini) RefreshRTCam();
}

void MarbleStarter::SetFollowing(bool follow) {
    following = follow;
    // Letting go only clears the flag; selection and sound belong to picking up.
    if (!follow) return;
    const RaceCore core(engine());
    core.Select(*this);
    core.PlaySound("blip");
}

void MarbleStarter::DrawAnts(bool draw) {
    ShowOutline(thisMat_, draw, kOutlineColor);
}

void MarbleStarter::DrawAnts(engine::Color antCol) {
    ShowOutline(thisMat_, antCol);
}

void MarbleStarter::SetMaterialColors(engine::Color thisCol) {
    if (thisMat_) thisMat_->SetColor(engine::Material::kColorMain, thisCol);
}

void MarbleStarter::RefreshRTCam() {
    if (rtMini) CentrePreview(*rtMini, gameObject());
}

void MarbleStarter::RefreshRTCam(float tDelay) {
    engine().scheduler().Invoke(*this, tDelay, [this] { RefreshRTCam(); });
}

}  // namespace tumblewick
