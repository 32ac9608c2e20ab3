#pragma once

#include "core/StartingPegs.h"
#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class Collider2D;
class GameObject;
class Material;
}  // namespace engine

namespace tumblewick {

/// What both kinds of starting pegs do on the field: the player drags them like a placed piece,
/// on the grid when snapping is on, inside the field (their top stays 5 units further in, for
/// the marbles that hang above them), and they show the selection outline. They cost nothing,
/// earn nothing, are not saved and cannot be flipped. Marbles waiting for a start are their
/// children, so a drag carries them along.
class MarbleStarter : public StartingPegs {
public:
    /// The outline colour of selected pegs.
    static constexpr engine::Color kOutlineColor{0.58f, 0.06f, 0.46f, 1};
    /// How much lower the pegs' upper drag limit lies than a placed piece's.
    static constexpr float kTopMargin = 5;

    /// Pointer position minus the pegs' position, taken when a drag step begins.
    engine::Vec3 mOffset;
    /// Where the pegs were created.
    engine::Vec3 lastPos;
    /// The preview camera that follows the selection, when the pegs were made at run time.
    engine::Ref<engine::GameObject> rtMini;
    /// Snap to whole grid units.
    bool snappy = true;
    /// Drag limits, from the controller at creation.
    float yCamBoundary = 60;
    float xCamBoundary = 100;
    /// The pegs follow the pointer.
    bool following = false;
    /// The last snapped position.
    engine::Vec3 snappedPos;
    /// Take the drag offset on the next frame even without a new press.
    bool firstMove = false;
    /// The grab area (set in the template).
    engine::Ref<engine::Collider2D> dragCollider;

    void SetFollowing(bool follow) override;
    void StartDragged() { following = true; }
    /// Event SnapSwapper.
    void SetSnap(bool snapper) { snappy = snapper; }
    void DrawAnts(bool draw) override;
    /// Draws the outline in antCol.
    void DrawAnts(engine::Color antCol);
    /// Paints the pegs' main colour.
    void SetMaterialColors(engine::Color thisCol);
    /// Centres the preview camera on the pegs, now or after tDelay seconds.
    void RefreshRTCam();
    void RefreshRTCam(float tDelay);
    void SetFirstMove(bool first) { firstMove = first; }
    bool GetFirstMove() const { return firstMove; }
    /// The material that carries the colour and outline, or nullptr.
    engine::Material* material() const { return thisMat_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void DragStep();

    engine::Material* thisMat_ = nullptr;
};

}  // namespace tumblewick
