/*
 * Plays mouse and touch input into the game scene, frame by frame, and checks what it does to
 * pieces, selection and camera. PointerTest puts one piece under the middle of the screen and
 * keeps two screen points, one on the piece and one on bare field, from which the gestures start.
 * Limits of time and distance are tested by values just on either side of them. GroupMoveTest
 * builds on the same scene with a second piece and brings both into a group move before each test,
 * so its tests only have to end that move.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/graphics/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/core/InputSceneFixture.h"

namespace input_test {
namespace {

using engine::TouchPhase;
using tumblewick::SlideScript;

constexpr const char* kSlide = "ID002_TubeSlide4x2";

// The field with one unselected piece at the origin, under the middle of the screen.
class PointerTest : public InputSceneTest {
protected:
    using InputSceneTest::InputSceneTest;

    // The spawned piece is not kept here: UseSetUpScene looks it up, so the members are filled the
    // same way whether the scene is new or already stands.
    void SetUp() override {
        InputSceneTest::SetUp();
        SpawnPiece(kSlide, {0, 0, 0});
        UseSetUpScene();
    }
    void UseSetUpScene() {
        InputSceneTest::UseSetUpScene();
        // A placed piece's name goes on after the template's name, so only the beginning is
        // compared; rfind with position 0 matches nowhere else.
        for (engine::GameObject* o : engine.FindGameObjectsWithTag("slideTag"))
            if (o->name().rfind(kSlide, 0) == 0) piece = o->GetComponent<SlideScript>();
        ASSERT_NE(piece, nullptr);
        onPiece = ScreenOf({0, 0, 0});
        onField = ScreenOf(BareField({{0, 0, 0}}, 6));
    }
    // A piece without an animator counts as not flipped. Tests compare with an earlier reading, so
    // the side the piece starts on does not matter.
    bool Flipped() {
        auto* animator = piece->gameObject().GetComponentInChildren<engine::Animator>();
        return animator && animator->GetBool("LeftRightFlip");
    }
    SlideScript* piece = nullptr;
    engine::Vec2 onPiece;
    engine::Vec2 onField;
};

// A mouse press needs no holding time, unlike a finger, and the camera must not pan along with the
// piece.
SHARED_SCENE_TEST_F(PointerTest, TheMousePicksAnUnselectedPieceUpAtOnce) {
    MouseDown(onPiece);
    EXPECT_TRUE(piece->following);
    EXPECT_EQ(game->selectedSlide.Get(), piece);
    EXPECT_FALSE(game->cameraRig.cameraMovement);
}

// The two waits add up to one and a half times touchDuration, so the first check falls before the
// limit and the second after it. Picking the piece up ends the panning that the touch began.
SHARED_SCENE_TEST_F(PointerTest, OneFingerPansUntilItHasRestedLongEnough) {
    Touch(1, TouchPhase::Began, onPiece);
    EXPECT_TRUE(game->cameraRig.cameraMovement);
    EXPECT_FALSE(piece->following);
    Wait(game->touchDuration * 0.5);
    EXPECT_FALSE(piece->following) << "picked up before touchDuration";
    Wait(game->touchDuration);
    EXPECT_TRUE(piece->following);
    EXPECT_FALSE(game->cameraRig.cameraMovement);
}

struct DriftCase {
    float pixels;
    bool picksUp;
};

// Names the case in test names and failure messages.
void PrintTo(const DriftCase& c, std::ostream* os) {
    *os << c.pixels << " pixels";
}
class HoldDrift : public PointerTest, public testing::WithParamInterface<DriftCase> {};

// The cases of 24 and 26 pixels enclose a tolerance of 25. The drift comes before the wait, so the
// finger has already moved when the holding time runs out.
TEST_P(HoldDrift, ADriftBeyondTheToleranceKeepsPanning) {
    Touch(1, TouchPhase::Began, onPiece);
    Touch(1, TouchPhase::Moved, onPiece + engine::Vec2{GetParam().pixels, 0});
    Wait(game->touchDuration + 0.1);
    EXPECT_EQ(piece->following, GetParam().picksUp);
    EXPECT_EQ(game->cameraRig.cameraMovement, !GetParam().picksUp);
    if (!GetParam().picksUp) {
        // Panning drags the field along with the finger, so the camera itself moves the other way,
        // to negative x.
        EXPECT_LT(CameraAt().x, 0) << "the field followed the finger to the right";
    }
}

INSTANTIATE_TEST_SUITE_P(Drifts, HoldDrift,
                         testing::Values(DriftCase{24, true}, DriftCase{26, false}));

// The press alone selects nothing, because it may still become a pan or a hold; only the release
// tells. The wait at the end outlasts the holding time to show that no pick-up is left pending.
SHARED_SCENE_TEST_F(PointerTest, AQuickTapSelectsOnRelease) {
    Touch(1, TouchPhase::Began, onPiece);
    EXPECT_EQ(game->selectedSlide.Get(), nullptr);
    Touch(1, TouchPhase::Ended, onPiece);
    EXPECT_EQ(game->selectedSlide.Get(), piece);
    EXPECT_FALSE(piece->following);
    Wait(game->touchDuration + 0.1);
    EXPECT_FALSE(piece->following) << "the lifted finger ended the hold";
}

// Shared by the taps on the piece and on the field, whose limits differ. For the field, selects
// means that the tap clears the selection.
struct TapDistanceCase {
    float pixels;
    bool selects;
};

// Names the case in test names and failure messages.
void PrintTo(const TapDistanceCase& c, std::ostream* os) {
    *os << c.pixels << " pixels";
}
class TapOnPiece : public PointerTest, public testing::WithParamInterface<TapDistanceCase> {};

// 8 pixels pass and 12 fail, on either side of the limit of ten.
TEST_P(TapOnPiece, SelectsOnlyWithinTenPixels) {
    Touch(1, TouchPhase::Began, onPiece);
    Touch(1, TouchPhase::Ended, onPiece + engine::Vec2{0, GetParam().pixels});
    EXPECT_EQ(game->selectedSlide.Get() == piece, GetParam().selects);
}

INSTANTIATE_TEST_SUITE_P(Distances, TapOnPiece,
                         testing::Values(TapDistanceCase{8, true}, TapDistanceCase{12, false}));

class TapOnField : public PointerTest, public testing::WithParamInterface<TapDistanceCase> {};

TEST_P(TapOnField, DeselectsWithinTwentyFivePixels) {
    // Without a selected piece the last check would be true at any distance.
    game->SelectSlide(*piece);
    Touch(1, TouchPhase::Began, onField);
    EXPECT_TRUE(game->selection.hitNothing);
    Touch(1, TouchPhase::Ended, onField + engine::Vec2{GetParam().pixels, 0});
    EXPECT_EQ(game->selectedSlide.Get() == nullptr, GetParam().selects);
}

INSTANTIATE_TEST_SUITE_P(Distances, TapOnField,
                         testing::Values(TapDistanceCase{20, true}, TapDistanceCase{30, false}));

// Each tap takes two frames of 0.1 s, which puts the releases 0.2 s apart. The first release flips
// nothing, the second pairs with the first, and the third pairs with the second and flips back: a
// double tap does not use up its last release.
SHARED_SCENE_TEST_F(PointerTest, ThreeReleasesApartLessThanTheDelayFlipTwice) {
    // Fingers, so no press picks the piece up: releases 0.2 s apart.
    bool start = Flipped();
    auto tap = [&] {
        Frame(
            [&](engine::InputState& in) {
                in.InjectTouch(1, TouchPhase::Began, onPiece.x, onPiece.y);
            },
            0.1);
        Frame(
            [&](engine::InputState& in) {
                in.InjectTouch(1, TouchPhase::Ended, onPiece.x, onPiece.y);
            },
            0.1);
    };
    tap();
    EXPECT_EQ(Flipped(), start) << "a single release is no double tap";
    tap();
    EXPECT_NE(Flipped(), start);
    tap();
    EXPECT_EQ(Flipped(), start) << "the third release follows the second within the delay";
}

// Both clicks hit the same spot with the same button, so the held "MultiSelect" is the only
// difference between them.
SHARED_SCENE_TEST_F(PointerTest, RightClickFlipsExceptWhileMultiSelectIsHeld) {
    bool start = Flipped();
    Frame([](engine::InputState& in) { in.InjectButton("MultiSelect", true); });
    Click(onPiece, 1);
    EXPECT_EQ(Flipped(), start);
    Frame([](engine::InputState& in) { in.InjectButton("MultiSelect", false); });
    Click(onPiece, 1);
    EXPECT_NE(Flipped(), start);
}

SHARED_SCENE_TEST_F(PointerTest, APressOnAMarbleNeitherSelectsNorMeetsTheBareField) {
    engine::Vec3 spot = BareField({{0, 0, 0}}, 6);
    SpawnMarble(spot);
    MouseDown(ScreenOf(spot));
    EXPECT_FALSE(game->selection.hitNothing);
    EXPECT_EQ(game->selectedSlide.Get(), nullptr);
    MouseUp(ScreenOf(spot));
    // The spot is chosen clear of the marble as well as the piece, so this press really meets
    // nothing.
    MouseDown(ScreenOf(BareField({{0, 0, 0}, spot}, 6)));
    EXPECT_TRUE(game->selection.hitNothing) << "the bare field, for comparison";
}

// --- Double taps ------------------------------------------------------------------------------

// A release that is no tap on this piece, just before a quick tap on it, makes no double tap.
class NoSecondTap : public PointerTest, public testing::WithParamInterface<const char*> {};

// The frames last 0.05 s, so the release of the first gesture and that of the tap lie only 0.1 s
// apart, close enough for a double tap. What must keep them from pairing is where or how the first
// one ended, not the time.
TEST_P(NoSecondTap, BeforeATapOnThePieceLeavesItUnflipped) {
    const std::string before = GetParam();
    engine::Vec3 elsewhere = BareField({{0, 0, 0}}, 8);
    SpawnPiece(kSlide, elsewhere);
    bool start = Flipped();
    auto touch = [&](TouchPhase phase, engine::Vec2 at) {
        Frame([&](engine::InputState& in) { in.InjectTouch(1, phase, at.x, at.y); }, 0.05);
    };
    if (before == "pan") {
        touch(TouchPhase::Began, onField);
        touch(TouchPhase::Moved, onField + engine::Vec2{120, 0});
        touch(TouchPhase::Ended, onField + engine::Vec2{120, 0});
    } else {
        touch(TouchPhase::Began, ScreenOf(elsewhere));
        touch(TouchPhase::Ended, ScreenOf(elsewhere));
    }
    onPiece = ScreenOf({0, 0, 0});  // the pan moved the view
    touch(TouchPhase::Began, onPiece);
    touch(TouchPhase::Ended, onPiece);
    EXPECT_EQ(Flipped(), start) << "flipped by a tap after a " << before;
    // The tap before this one still counts as a first tap, so one more completes the pair.
    touch(TouchPhase::Began, onPiece);
    touch(TouchPhase::Ended, onPiece);
    EXPECT_NE(Flipped(), start) << "two taps on the piece are a double tap";
}

INSTANTIATE_TEST_SUITE_P(Gestures, NoSecondTap, testing::Values("pan", "tapOnAnotherPiece"));

// --- Group moves -------------------------------------------------------------------------------

// Two pieces picked with "MultiSelect" held, then following the mouse as a group.
class GroupMoveTest : public PointerTest {
protected:
    // The piece at the origin is clicked last, so the pointer rests on it when the group starts to
    // follow. After the move by (60, 40) it is still under the pointer, and that is where the
    // tests click.
    void SetUp() override {
        PointerTest::SetUp();
        other = &SpawnPiece(kSlide, BareField({{0, 0, 0}}, 8));
        Frame([](engine::InputState& in) { in.InjectButton("MultiSelect", true); });
        Click(ScreenOf(other->gameObject().position()));
        Click(onPiece);
        Frame([](engine::InputState& in) { in.InjectButton("MultiSelect", false); });
        ASSERT_TRUE(game->multiSlideMoving);
        ASSERT_TRUE(piece->following && other->following);
        MouseMove(onPiece + engine::Vec2{60, 40});
        ASSERT_FALSE(Where(*piece) == engine::Vec3{}) << "the group follows the mouse";
    }
    static engine::Vec3 Where(SlideScript& slide) { return slide.gameObject().position(); }
    // The group is down: nothing follows the mouse any more.
    void ExpectPutDown(std::initializer_list<SlideScript*> pieces) {
        // Clear flags alone would not prove much, so the positions are noted, the mouse is moved
        // far away, and after a wait each piece must still be where it was.
        EXPECT_FALSE(game->multiSlideMoving);
        std::vector<engine::Vec3> at;
        for (SlideScript* p : pieces) {
            EXPECT_FALSE(p->following);
            at.push_back(Where(*p));
        }
        MouseMove(onPiece + engine::Vec2{-200, -100});
        Wait(0.2);
        size_t n = 0;
        for (SlideScript* p : pieces) EXPECT_TRUE(Where(*p) == at[n++]) << "still following";
    }
    SlideScript* other = nullptr;
};

// A right click on a piece would normally flip it; here it only ends the move.
TEST_F(GroupMoveTest, AShortRightClickEndsTheGroupMoveAndFlipsNothing) {
    bool start = Flipped();
    Click(onPiece + engine::Vec2{60, 40}, 1);
    EXPECT_EQ(Flipped(), start);
    ExpectPutDown({piece, other});
}

TEST_F(GroupMoveTest, AClickOnAGroupPiecePutsTheGroupDown) {
    Click(onPiece + engine::Vec2{60, 40});
    ExpectPutDown({piece, other});
}

TEST_F(GroupMoveTest, AMiddleClickRefundEndsTheGroupMove) {
    // The Ref turns null when the piece is destroyed. The plain pointer piece does not, so only
    // other may be handed to ExpectPutDown.
    engine::Ref<SlideScript> underPointer(piece);
    Click(onPiece + engine::Vec2{60, 40}, 2);
    EXPECT_FALSE(underPointer) << "the piece under the pointer is refunded";
    ExpectPutDown({other});
}

}  // namespace
}  // namespace input_test
