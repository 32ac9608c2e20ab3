/*
 * Checks the animator that flips a piece by driving its local scale, and the curve type that gives
 * values over time. The fixture puts the built-in flip controller on an object, already at the end
 * of its PositiveX state. Tests then set the flag, play a state or change the speed, run engine
 * frames and read the scale back. The scale of a finished state is compared exactly, so the end
 * poses must land on 1 or -1 without rounding drift.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/graphics/Animator.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/platform/TestSupport.h"

namespace engine {
namespace {

constexpr double kFrame = 0.02;

class FlipAnimation : public testing::Test {
protected:
    void SetUp() override {
        piece = &e.CreateObject("Piece");
        animator = &piece->AddComponent<Animator>(
            std::make_shared<AnimatorController>(AnimatorController::Flip()));
        animator->Play("PositiveX", 0, 1);  // what a placed piece does when it starts
    }
    // Rounds the frame count, because a quotient such as 0.2 / 0.02 need not come out as exactly
    // 10 in floating point.
    void Run(double seconds) {
        for (int i = 0; i < std::lround(seconds / kFrame); ++i) e.RunFrame(kFrame);
    }
    float ScaleX() const { return piece->localScale().x; }

    Engine e;
    GameObject* piece = nullptr;
    Animator* animator = nullptr;
};

TEST_F(FlipAnimation, JumpingToTheEndSetsTheScaleAtOnce) {
    EXPECT_EQ(ScaleX(), 1);
    // A piece saved mirrored: flag toggled and straight to the end of NegativeX.
    animator->SetBool("LeftRightFlip", true);
    // Play's arguments are the state, the layer and the normalized start time, where 1 is the end.
    // The flag is set first so that it agrees with NegativeX, and the state is still there a
    // second later.
    animator->Play("NegativeX", 0, 1);
    // Read before any frame has run, so Play itself must apply the pose.
    EXPECT_EQ(ScaleX(), -1);
    EXPECT_EQ(piece->localScale().y, 1);
    Run(1);
    EXPECT_EQ(animator->currentStateName(), "NegativeX");
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(ScaleX(), -1);
}

TEST_F(FlipAnimation, TogglingTheFlagTurnsThePieceOverToNegativeX) {
    animator->SetBool("LeftRightFlip", true);
    float smallest = 1;
    // Runs one second frame by frame, not through Run, to catch the narrowest width on the way
    // from 1 to -1.
    for (int i = 0; i < 50; ++i) {
        e.RunFrame(kFrame);
        smallest = std::min(smallest, std::fabs(ScaleX()));
    }
    EXPECT_EQ(animator->currentStateName(), "NegativeX");
    EXPECT_EQ(ScaleX(), -1);
    EXPECT_EQ(piece->localScale().y, 1);
    EXPECT_LT(smallest, 0.2f);  // it went edge-on on the way: it reads as a flip

    animator->SetBool("LeftRightFlip", false);
    Run(1);
    EXPECT_EQ(animator->currentStateName(), "PositiveX");
    EXPECT_EQ(ScaleX(), 1);
}

TEST_F(FlipAnimation, SpeedScalesHowFastTheStatePlays) {
    struct Case {
        float speed;
        float expectedTime;  // after 0.2 s of a 0.4 s clip played from 0
    };
    // Normalized time is the elapsed time times speed over the clip length: 0.2 * 0.5 / 0.4 = 0.25
    // at half speed. Speed 0 holds the state at its start.
    for (Case c : {Case{1, 0.5f}, Case{0.5f, 0.25f}, Case{0, 0}}) {
        animator->speed = c.speed;
        animator->Play("PositiveX", 0, 0);
        Run(0.2);
        EXPECT_NEAR(animator->normalizedTime(), c.expectedTime, 1e-3f) << "speed " << c.speed;
    }
}

TEST_F(FlipAnimation, AReleasePlayedFromTheMiddleSettlesBackToUnitScale) {
    animator->speed = 0.5f;
    // Half of the 0.4 s clip is left, which takes 0.4 s at half speed, so the 0.5 s run below
    // reaches the end.
    animator->Play("PositiveX", 0, 0.5f);
    EXPECT_GT(piece->localScale().y, 1.05f);  // the pop's peak
    Run(0.5);  // a placed piece saves its scale half a second after the release
    EXPECT_EQ(piece->localScale().y, 1);
    EXPECT_EQ(ScaleX(), 1);
}

TEST_F(FlipAnimation, AFinishedAnimationLeavesTheTransformAlone) {
    Run(1);
    // A scale set by other code after the end must survive further frames, so a finished state may
    // not keep writing its last pose.
    piece->SetLocalScale({3, 3, 1});
    Run(0.2);
    EXPECT_EQ(ScaleX(), 3);
}

TEST_F(FlipAnimation, UnknownStatesLayersAndParametersAreLoggedAndIgnored) {
    platform_test::LogCapture log;
    // Each bad call is checked twice: the state and scale stay as they were, and a warning names
    // the culprit.
    animator->Play("Sideways", 0, 1);
    animator->Play("NegativeX", 3, 1);
    animator->SetBool("UpDownFlip", true);
    EXPECT_FALSE(animator->GetBool("UpDownFlip"));
    EXPECT_EQ(animator->currentStateName(), "PositiveX");
    EXPECT_EQ(ScaleX(), 1);
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"Sideways"})) << log.Dump();
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"layer 3"})) << log.Dump();
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"UpDownFlip"})) << log.Dump();
}

TEST(AnimationCurve, IsLinearBetweenKeysAndHeldOutside) {
    // Falls from 1 to -1 between 0.25 and 0.75, so the midpoint 0.5 gives 0. Outside the keys the
    // nearest one holds, and a curve with no keys gives 0.
    AnimationCurve curve{AnimatedProperty::ScaleX, {{0.25f, 1}, {0.75f, -1}}};
    EXPECT_EQ(curve.Evaluate(0), 1);
    EXPECT_EQ(curve.Evaluate(0.5f), 0);
    EXPECT_EQ(curve.Evaluate(1), -1);
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0);
}

}  // namespace
}  // namespace engine
