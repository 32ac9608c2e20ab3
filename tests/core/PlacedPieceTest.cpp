// A placed piece: snapping and rounding, the field bounds, its worth per pass, the end of a
// drag, flips of wheel pieces and the motor switch.

#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/Animator.h"
#include "engine/graphics/Material.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/resources/Template.h"
#include "pieces/ButtonScript.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/core/EditingFixture.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace editing_test {
namespace {

using engine::Vec2;
using engine::Vec3;
using tumblewick::SlideScript;

// Seven cells wide and four high: x lands on half cells such as 2.5, y on whole ones. The even
// slide below lands on whole numbers both ways.
constexpr const char* kSlide = "ID003_TubeSlide7x4";
constexpr const char* kEvenSlide = "ID002_TubeSlide4x2";
constexpr const char* kWheel = "ID015_TubeWheelHolder4x2";

// Speeds come in the order the search finds the joints, so two readings of one piece, or of two
// pieces from one template, can be compared index by index.
std::vector<float> MotorSpeeds(SlideScript& piece) {
    std::vector<engine::WheelJoint2D*> joints;
    piece.gameObject().GetComponentsInChildren(joints, true);
    std::vector<float> speeds;
    for (auto* joint : joints) speeds.push_back(joint->motor().motorSpeed);
    return speeds;
}

std::vector<bool> MotorsOn(SlideScript& piece) {
    std::vector<engine::WheelJoint2D*> joints;
    piece.gameObject().GetComponentsInChildren(joints, true);
    std::vector<bool> on;
    for (auto* joint : joints) on.push_back(joint->useMotor());
    return on;
}

class PlacedPieceTest : public EditingTest {
protected:
    using EditingTest::EditingTest;

    // Drags piece with the mouse held still so that its target is exactly target.
    void DragTo(SlideScript& piece, Vec3 target) {
        // The origin only serves as a known place for the press; the piece itself may be meant to
        // go anywhere.
        const Vec2 pointer = ScreenOf({0, 0, 0});
        MouseDown(pointer);
        // Set by hand, so the drag does not depend on what the press hit.
        piece.following = true;
        // Far enough from the press to be a drag rather than a tap.
        const Vec2 moved = pointer + Vec2{40, 30};
        const Vec3 world = camera().ScreenToWorldPoint({moved.x, moved.y, 0});
        // A dragged piece is placed at the pointer's world position minus mOffset, and world -
        // (world - target) is target whatever the camera shows. The offset has to be in place
        // before the move below, whose frame uses it.
        piece.mOffset = world - target;
        MouseMove(moved);
    }
};

// The landing is compared exactly, without a tolerance, since whole and half cells are exact in a
// float.
struct SnapCase {
    const char* piece;
    Vec3 target;
    Vec3 landing;
};

// Names the case in test names and failure messages.
void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.piece << " to "
        << "(" << c.target.x << ", " << c.target.y << ", " << c.target.z << ")";
}
class Snapping : public core_test::CasesFromOneSetUp<PlacedPieceTest, SnapCase> {};

// For an even size a tie goes to the even number: 2.5 becomes 2 and 3.5 becomes 4, -3.5 becomes -4
// and -2.5 becomes -2. For the width of 7 the stops are the halves: 2.4 goes to 2.5, and 100,
// midway between 99.5 and 100.5, goes to 99.5. A depth of 25 comes through unchanged.
TEST_P(Snapping, PiecesFillWholeCellsHalvesGoToTheEvenNeighbourAndDepthStays) {
    RunCase([this] {
        SlideScript& piece = SpawnPiece(GetParam().piece, {0, 0, 0});
        piece.SnapMe(GetParam().target);
        EXPECT_EQ(piece.gameObject().position(), GetParam().landing);
        // The piece keeps its landing in snappedPos as well, and the two must agree.
        EXPECT_EQ(piece.snappedPos, GetParam().landing);
    });
}
// A piece an odd number of cells wide or high has its middle in the middle of a cell.
INSTANTIATE_TEST_SUITE_P(
    Grid, Snapping,
    testing::Values(SnapCase{kEvenSlide, {2.5f, -3.5f, 0}, {2, -4, 0}},
                    SnapCase{kEvenSlide, {3.5f, -2.5f, 25}, {4, -2, 25}},
                    SnapCase{kEvenSlide, {0.49f, 1.51f, 0}, {0, 2, 0}},
                    SnapCase{kEvenSlide, {-0.5f, 0.5f, 0}, {0, 0, 0}},
                    SnapCase{kSlide, {2.4f, -3.5f, 0}, {2.5f, -4, 0}},
                    SnapCase{kSlide, {100, -60, 0}, {99.5f, -60, 0}},
                    SnapCase{"ID000_TubeTeleporterExit1x1", {0.2f, -0.3f, 0}, {0.5f, -0.5f, 0}}));

// 2.3449 lies below 2.345 and goes down to 2.34, while 1.0061 goes up to 1.01. The small tolerance
// is needed because hundredths have no exact float value.
SHARED_SCENE_TEST_F(PlacedPieceTest, DraggingWithoutSnappingRoundsToHundredthsHalvesToEven) {
    SlideScript& piece = SpawnPiece(kSlide, {0, 0, 0});
    piece.SetSnap(false);
    DragTo(piece, {2.3449f, 1.0061f, 0});
    EXPECT_NEAR(piece.gameObject().position().x, 2.34f, 1e-6);
    EXPECT_NEAR(piece.gameObject().position().y, 1.01f, 1e-6);
}

// The same target as the first Snapping case, but reached through the mouse instead of a direct
// call of SnapMe.
SHARED_SCENE_TEST_F(PlacedPieceTest, DraggingWithSnappingLandsOnTheGrid) {
    SlideScript& piece = SpawnPiece(kEvenSlide, {0, 0, 0});
    piece.SetSnap(true);
    DragTo(piece, {2.5f, -3.5f, 0});
    EXPECT_EQ(piece.gameObject().position().x, 2);
    EXPECT_EQ(piece.gameObject().position().y, -4);
}

// The drag tries the right and lower limits, 250 to 100 and -75 to -60. The direct call at the end
// tries the left and upper ones and shows that the depth of 7 is not limited.
SHARED_SCENE_TEST_F(PlacedPieceTest, ADragStopsAtTheFieldBounds) {
    SlideScript& piece = SpawnPiece(kEvenSlide, {0, 0, 0});
    EXPECT_EQ(piece.xCamBoundary, 100);
    EXPECT_EQ(piece.yCamBoundary, 60);
    DragTo(piece, {250, -75, 0});
    EXPECT_EQ(piece.gameObject().position().x, 100);
    EXPECT_EQ(piece.gameObject().position().y, -60);
    EXPECT_EQ(piece.PieceBoundaryCheck({-250, 75, 7}), (Vec3{-100, 60, 7}));
}

// A drag switches all but the pick-up collider off and on again, and a flip remakes every
// shape.
SHARED_SCENE_TEST_F(PlacedPieceTest, ADraggedAndFlippedPieceCarriesEveryColliderAlong) {
    SlideScript& piece = SpawnPiece("ID005_TubeLoop4x2", {0, 0, 0});
    piece.SetSnap(false);
    DragTo(piece, {4, -2, 0});
    MouseUp(ScreenOf({0, 0, 0}) + Vec2{40, 30});  // where the drag left the pointer
    Wait(1);
    // Checked before the flip, so that a drag that went wrong is not mistaken for a fault of the
    // flip.
    ASSERT_EQ(piece.gameObject().position().xy(), Vec2(4, -2));
    // CastRayForFlip acts on the piece under the pointer, which still rests where the drag left
    // it, so the pointer has to go to the piece first.
    MouseMove(ScreenOf({4, -2, 0}));
    game->CastRayForFlip();
    Wait(1);
    // A negative x scale proves that the flip took place; otherwise the loop below would only test
    // the drag.
    ASSERT_LT(piece.gameObject().localScale().x, 0);
    std::vector<engine::Collider2D*> colliders;
    piece.gameObject().GetComponentsInChildren(colliders);
    // Keeps the loop from passing with few or no colliders found.
    ASSERT_GT(colliders.size(), 8u);
    for (engine::Collider2D* c : colliders)
        EXPECT_TRUE(physicstest::FoundWhereItsObjectIs(engine, *c)) << c->gameObject().name();
}

SHARED_SCENE_TEST_F(PlacedPieceTest, APieceIsWorthBasePointsTimesItsLevelSquared) {
    SlideScript& piece = SpawnPiece(kSlide, {0, 0, 0});
    // A fixed base makes the sums independent of the template: 4 x 1 x 1 = 4 at first and 4 x 3 x
    // 3 = 36 at level 3. Had the upgrade of ID004 to level 5 counted, the worth would be 100.
    piece.basePoints = 4;
    tumblewick::ButtonScript::Upgrader.Raise("ID004", 5);
    EXPECT_EQ(piece.GetNumbersForBall(), 4.0) << "another type's upgrade";
    tumblewick::ButtonScript::Upgrader.Raise("ID003", 3);
    EXPECT_EQ(piece.GetNumbersForBall(), 36.0);
}

// Unlike DragTo, this goes through a real press on the piece, which has to set both following and
// dragging itself.
SHARED_SCENE_TEST_F(PlacedPieceTest, ReleasingTheDragSavesThePositionHalfASecondLater) {
    SlideScript& piece = SpawnPiece(kSlide, {0, 0, 0});
    const std::string name = piece.gameObject().name();
    // The release updates an existing record, so one is made under the piece's own name. Being the
    // newest, it is the one pieceData.back() returns.
    game->AddPiece(name, {0, 0, 0}, {1, 1, 1}, 1, 1, 1, false, {}, {}, {});
    const Vec2 at = ScreenOf({0, 0, 0});
    MouseDown(at);
    ASSERT_TRUE(piece.following);
    ASSERT_TRUE(game->dragging);
    const Vec2 moved = ScreenOf({3, 2, 0});
    MouseMove(moved);
    MouseUp(moved);
    EXPECT_FALSE(piece.following);
    EXPECT_FALSE(game->dragging);
    // Read back instead of assumed, since snapping may move the piece off the exact point of the
    // release.
    const Vec3 landed = piece.gameObject().position();
    EXPECT_EQ(game->registry.pieceData.back().Position, (Vec3{0, 0, 0}))
        << "saved before the delay";
    // Just past the half second, so the delayed save has run.
    Wait(0.6);
    EXPECT_EQ(game->registry.pieceData.back().Position, (Vec3{landed.x, landed.y, 0}));
}

// The pieces of a group follow the mouse with no button held, so letting a button go must not drop
// them one by one. The flag is set by hand after a normal press, which leaves the release as the
// only thing tested.
SHARED_SCENE_TEST_F(PlacedPieceTest, AReleaseDuringAGroupMoveDoesNotEndTheDrag) {
    SlideScript& piece = SpawnPiece(kSlide, {0, 0, 0});
    const Vec2 at = ScreenOf({0, 0, 0});
    MouseDown(at);
    ASSERT_TRUE(piece.following);
    game->multiSlideMoving = true;
    MouseUp(at);
    EXPECT_TRUE(piece.following);
}

SHARED_SCENE_TEST_F(PlacedPieceTest, FlippingAWheelPieceTwiceLeavesItsMotorsAsTheyWere) {
    SlideScript& wheel = SpawnPiece(kWheel, {0, 0, 0});
    ASSERT_TRUE(wheel.ToggleMotor());
    const std::vector<float> before = MotorSpeeds(wheel);
    ASSERT_FALSE(before.empty());
    // Zero equals minus zero, so motors standing still would pass the sign check below without
    // showing anything.
    ASSERT_NE(before.front(), 0);
    const Vec2 at = ScreenOf({0, 0, 0});
    MouseMove(at);
    game->CastRayForFlip();
    // Read straight after the flip, with no frame between: the speeds are reversed by the call
    // itself.
    std::vector<float> flipped = MotorSpeeds(wheel);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(flipped[i], -before[i]);
    // Gives the first flip time to finish before the second starts.
    Wait(1);
    game->CastRayForFlip();
    EXPECT_EQ(MotorSpeeds(wheel), before);
    EXPECT_EQ(MotorsOn(wheel), std::vector<bool>(before.size(), true));
}

// The mirrored scale is in the record, and the animator's flag is set, as soon as the call
// returns. The record must exist beforehand, under the piece's name.
SHARED_SCENE_TEST_F(PlacedPieceTest, AFlipIsRecordedWithTheScaleMirrored) {
    SlideScript& piece = SpawnPiece(kSlide, {2, 1, 0});
    const std::string name = piece.gameObject().name();
    game->AddPiece(name, {2, 1, 0}, {1, 1, 1}, 1, 1, 1, false, {}, {}, {});
    MouseMove(ScreenOf({2, 1, 0}));
    game->CastRayForFlip();
    EXPECT_EQ(game->registry.pieceData.back().Scale.x, -1);
    auto* animator = piece.gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetBool("LeftRightFlip"));
}

SHARED_SCENE_TEST_F(PlacedPieceTest, TheMotorSwitchOnASlideDoesNothingAndSaysNothing) {
    SlideScript& piece = SpawnPiece(kSlide, {0, 0, 0});
    // Compared with whatever was shown before, so the test does not need an empty message line.
    const std::string shown = Message();
    EXPECT_FALSE(piece.ToggleMotor());
    EXPECT_EQ(Message(), shown);
}

// ToggleMotor returns the new state, not whether it succeeded: true after switching on, false
// after switching off.
SHARED_SCENE_TEST_F(PlacedPieceTest, TheMotorSwitchSaysWhatItDid) {
    SlideScript& wheel = SpawnPiece(kWheel, {0, 0, 0});
    EXPECT_TRUE(wheel.ToggleMotor());
    EXPECT_EQ(Message(), "Motor enabled");
    EXPECT_FALSE(wheel.ToggleMotor());
    EXPECT_EQ(Message(), "Motor disabled");
}

// A plain piece from the same template serves as the measure, so the test holds for whatever motor
// speeds the template has.
SHARED_SCENE_TEST_F(PlacedPieceTest, APieceLoadedMirroredStartsMirroredWithItsMotorsReversed) {
    auto& resources = engine.Service<tumblewick::GameContent>().resources();
    auto tmpl = resources.Load(std::string("Pieces/") + kWheel);
    ASSERT_TRUE(tmpl.ok()) << tmpl.error();
    engine::GameObject& plain = engine::Instantiate(engine, **tmpl, {-5, 0, 0}, 0);
    engine::GameObject& mirrored = engine::Instantiate(engine, **tmpl, {5, 0, 0}, 0);
    // Has to come before the first frame, so that the piece already has its mirrored scale when it
    // starts, as a loaded one would.
    mirrored.SetLocalScale({-1, 1, 1});
    Frame();
    auto* animator = mirrored.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentStateName(), "NegativeX");
    EXPECT_LT(mirrored.localScale().x, 0) << "the state must keep the mirror";
    const auto speeds = MotorSpeeds(*mirrored.GetComponent<SlideScript>());
    const auto plainSpeeds = MotorSpeeds(*plain.GetComponent<SlideScript>());
    ASSERT_EQ(speeds.size(), plainSpeeds.size());
    for (size_t i = 0; i < speeds.size(); ++i) EXPECT_EQ(speeds[i], -plainSpeeds[i]);
}

SHARED_SCENE_TEST_F(PlacedPieceTest, RefundModeOutlinesEveryPieceInRed) {
    SlideScript& piece = SpawnPiece(kSlide, {0, 0, 0});
    ASSERT_NE(piece.thisMat, nullptr);
    // The event goes out to the pieces without naming one, so this piece reacts though it was
    // never selected.
    tumblewick::GameScript::DeleteToggler.Raise(true);
    EXPECT_EQ(piece.thisMat->GetFloat(engine::Material::kHighlightVisibility), 1);
    EXPECT_EQ(piece.thisMat->GetColor(engine::Material::kSelectionHighlightColor),
              SlideScript::kRefundColor);
    tumblewick::GameScript::DeleteToggler.Raise(false);
    EXPECT_EQ(piece.thisMat->GetFloat(engine::Material::kHighlightVisibility), 0);
    EXPECT_EQ(piece.thisMat->GetColor(engine::Material::kMarchingAntsColor),
              (engine::Color{0, 0, 0, 1}));
}

// The Ref turns null once the object is destroyed, which is checked after a frame has run. The
// plain reference piece must not be used after that point.
SHARED_SCENE_TEST_F(PlacedPieceTest, DeletingRemovesTheRecordAndThePiece) {
    SlideScript& piece = SpawnPiece(kSlide, {0, 0, 0});
    const std::string name = piece.gameObject().name();
    game->AddPiece(name, {0, 0, 0}, {1, 1, 1}, 1, 1, 1, false, {}, {}, {});
    engine::Ref<engine::GameObject> object = &piece.gameObject();
    piece.DeleteMe(false);
    Frame();
    EXPECT_FALSE(object);
    EXPECT_EQ(game->GetPieceNames(), std::vector<std::string>{});
}

}  // namespace
}  // namespace editing_test
