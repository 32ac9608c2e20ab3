#pragma once

#include <string>
#include <string_view>

#include "economy/MarbleScoring.h"
#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class Animator;
class Camera;
class Material;
}  // namespace engine

namespace tumblewick {

class ButtonScript;
class FlipWheelMotors;
class PointerInput;

/// The behaviour of a placed piece, on the root of every piece template: its worth per marble
/// pass (from the shop entry of its type), dragging with the field bounds and the one-unit grid,
/// the selection and refund outlines, the flip states, the wheel motor switch and deleting itself.
class SlideScript final : public engine::Component {
public:
    /// Colour of the selection outline.
    static constexpr engine::Color kSelectionColor{0.58f, 0.06f, 0.46f, 1};
    /// Colour of the refund-mode outline.
    static constexpr engine::Color kRefundColor{1, 0, 0, 1};
    /// Render queue of the speed-booster arrows, above the tube they sit in.
    static constexpr int kBoosterRenderQueue = 510;

    /// The main camera.
    engine::Ref<engine::Camera> mainCam;
    /// Pointer minus piece position, in world units, taken when a drag grabs the piece.
    engine::Vec3 mOffset;
    /// The selected-piece preview camera's object (tag "rtCamTag"); only for template copies.
    engine::Ref<engine::GameObject> rtMini;
    /// Snap to whole units while dragging.
    bool snappy = true;
    /// Half-height of the field.
    float yCamBoundary = 60;
    /// Half-width of the field.
    float xCamBoundary = 100;
    /// The piece is being dragged.
    bool following = false;
    /// The piece was recreated from a save.
    bool wasLoaded = false;
    /// The last position snapping chose.
    engine::Vec3 snappedPos;
    /// Take a fresh grab offset on the next drag step.
    bool firstMove = false;
    /// The pointer state.
    engine::Ref<PointerInput> inputScript;
    /// The shop button of this piece's type.
    engine::Ref<engine::GameObject> refButton;
    /// That button's shop entry.
    engine::Ref<ButtonScript> buttonScript;
    /// Points per marble pass at level 1.
    double basePoints = 1;
    /// The upgrade level of this piece's type.
    double multiPoints = 1;
    /// The piece material (x-ray). The first renderer's own material, alive as long as the piece.
    engine::Material* shady = nullptr;
    /// The same material (highlight settings).
    engine::Material* thisMat = nullptr;
    /// The flip animation of the root.
    engine::Ref<engine::Animator> anim8;
    /// The wheel-motor reverser on the object tagged "scriptRepoTag".
    engine::Ref<FlipWheelMotors> flipWheelMotors;
    /// The piece's type code ("ID001"), taken once from its template's name as the copy is made.
    /// Every decision about what kind of piece this is compares it exactly: the running number
    /// in the piece's name (…(Clone)1001) or a later rename never changes the type. Empty for a
    /// piece not made from a template.
    std::string typeCode;

    /// Whether the piece is of the type with exactly this code.
    bool IsType(std::string_view code) const { return typeCode == code; }

    /// The piece is dragged from the moment it exists (bought by dragging from the shop).
    void StartDragged() { following = true; }
    /// The piece was recreated from a save.
    void StartLoaded() { wasLoaded = true; }
    /// Starts (selecting the piece) or ends a drag.
    void SetFollowing(bool follow);
    /// Ends a drag where the piece is: it settles with its release animation and sound, and its
    /// position is recorded shortly after.
    void Drop();
    /// Joins a group move: keeps its offset to the pointer and shows its outline.
    void SetMultiFollowing();
    /// Moves the piece to the grid place nearest nextPos (halves to even); z is kept. Pieces
    /// fill whole cells: the entrance lies in the middle of a cell's top edge, where the exits
    /// of snapped pieces lie too, so a piece chained onto a snapped one is snapped already.
    void SnapMe(engine::Vec3 nextPos);
    /// Where child lies from the piece's origin at the piece's resting scale (a pick-up pop
    /// swells the piece for a moment), turned with the piece.
    engine::Vec3 RestingOffset(const engine::GameObject& child) const;
    /// nextPos with x and y clamped to the field; z unchanged.
    engine::Vec3 PieceBoundaryCheck(engine::Vec3 nextPos) const;
    /// Writes the current position and scale into the piece's registry record.
    void ReSavePos();
    /// Centres the preview camera on the piece's first renderer, at z -1.
    void RefreshRTCam();
    /// The same after tDelay seconds.
    void RefreshRTCam(float tDelay);
    /// Deletes the piece, giving its price back through its shop entry when refund is set.
    void DeleteMe(bool refund);
    /// Snapping on or off.
    void SetSnap(bool snapper) { snappy = snapper; }
    /// Takes the level of an upgrade to this piece's type (passedName is its type code).
    void UpgradeMulti(const std::string& passedName, int multer);
    /// Switches the wheel motors of a wheel piece and says so; false (and nothing done) for
    /// any other piece. The result is the first wheel's new motor state.
    bool ToggleMotor();
    /// Selection outline on or off.
    void DrawAnts(bool draw);
    /// Outline in antCol, with ants of that colour.
    void DrawAnts(engine::Color antCol);
    /// The red refund outline on or off.
    void DeleteMode(bool delMode);
    void SetFirstMove(bool move) { firstMove = move; }
    bool GetFirstMove() const { return firstMove; }
    /// The linked shop entry, or nullptr.
    ButtonScript* GetButtonScript() const { return buttonScript.Get(); }
    /// Points per marble pass: basePoints × multiPoints².
    double GetNumbersForBall() const { return PointsPerPass(basePoints, multiPoints); }
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // Where the press that grabbed the piece was, in screen pixels; the piece stays put until
    // the pointer leaves a tap's reach of it, so a tap selects without moving anything.
    engine::Vec3 grabScreen_;
    bool heldStill_ = false;

    void DragStep();
    void SetCollidersForDrag(bool dragging);
    engine::Vec3 PointerWorld() const;
    // "NegativeX" when the piece is mirrored, else "PositiveX".
    const char* FlipState() const;
};

/// The type code of the placed piece that object belongs to (the object itself or its nearest
/// ancestor carrying a SlideScript), or "" when it belongs to none.
std::string_view PieceTypeOf(const engine::GameObject& object);

}  // namespace tumblewick
