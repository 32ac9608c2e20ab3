// The fun page's pieces do what they are for: the bumper bounces, the solo wheel turns, the pin
// deflects.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/scene/GameObject.h"
#include "tests/pieces/PieceField.h"

namespace piecetest {
namespace {

// The marble's centre starts at 0.8 + 0.25 + 3 = 4.05, so its lowest point is 3 above y = 0.8. The
// same sum is the bar that the peak after the bounce must clear. The start is 0.05 to the right of
// the bumper's middle.
TEST(FunPieces, TheBumperThrowsAMarbleBackHigherThanItFell) {
    PieceField field;
    field.Place("IDF00", {0, 0});
    const float dropHeight = 3;
    engine::GameObject& marble = field.Drop({0.05f, 0.8f + kMarbleRadius + dropHeight});
    auto* body = marble.GetComponent<engine::Rigidbody2D>();
    float peak = -100;
    bool bounced = false;
    for (int i = 0; i < 250; ++i) {
        field.Run(engine::kFixedStep);
        // An upward velocity marks the bounce. Heights count towards the peak from that step on,
        // so the fall itself, which starts at 4.05, is left out. Stepping one frame at a time
        // keeps a short peak from slipping between two samples.
        if (body->velocity().y > 0) bounced = true;
        if (bounced) peak = std::max(peak, marble.position().y);
    }
    ASSERT_TRUE(bounced);
    EXPECT_GT(peak, 0.8f + kMarbleRadius + dropHeight) << "a plain wall would give less back";
}

TEST(FunPieces, TheSoloWheelTurnsWithItsMotorOnAndRestsWithItOff) {
    PieceField field;
    engine::GameObject& piece = field.Place("IDF01", {0, 0});
    // The wheel is taken as the first child of WheelParent, so this test depends on the order of
    // children in the template.
    engine::GameObject* wheel = piece.FindChild("WheelParent")->children().front();
    auto* joint = wheel->GetComponent<engine::WheelJoint2D>();
    auto* body = wheel->GetComponent<engine::Rigidbody2D>();
    field.Run(1);
    EXPECT_NEAR(body->angularVelocity(), 0, 1);
    // The angle is read after the second of rest, so the turn measured below comes from the second
    // with the motor on.
    const float before = wheel->rotation();
    EXPECT_NEAR(wheel->position().y, 0, 0.01f) << "the axle holds the wheel up";

    joint->SetUseMotor(true);
    field.Run(1);
    // The target speed comes from the joint's own motor, so retuning the template's speed does not
    // break this line. One second must be enough to come within 5 of it.
    EXPECT_NEAR(body->angularVelocity(), joint->motor().motorSpeed, 5);
    EXPECT_GT(std::fabs(wheel->rotation() - before), 30);
    EXPECT_NEAR(wheel->position().y, 0, 0.01f);
}

TEST(FunPieces, ThePinDeflectsAMarbleFallingOntoIt) {
    PieceField field;
    field.Place("IDF02", {0, 0});
    // Starting 0.1 to the right of the pin's middle decides the side: the marble must end beyond x
    // = 0.6, and below y = -1, which shows it did not stay on the pin.
    engine::GameObject& marble = field.Drop({0.1f, 2});
    field.Run(2);
    EXPECT_GT(marble.position().x, 0.6f) << "pushed off to the side it fell on";
    EXPECT_LT(marble.position().y, -1);
}

}  // namespace
}  // namespace piecetest

namespace piecetest {
namespace {

class WheelPieces : public testing::TestWithParam<const char*> {};

TEST_P(WheelPieces, AMarbleRollingThroughTurnsAFreeWheel) {
    PieceField field;
    engine::GameObject& piece = field.Place(GetParam(), {0, 0});
    std::vector<engine::Rigidbody2D*> wheels;
    piece.GetComponentsInChildren(wheels, true);
    ASSERT_FALSE(wheels.empty());
    // Half a unit above InBlock the marble falls in through the entrance, so its record gets the
    // InBlock exit that Passed needs before it accepts an OutBlock exit.
    field.Drop(piece.FindChild("InBlock")->position().xy() + Vec2{0, 0.5f});
    float fastest = 0;
    for (int i = 0; i < 200; ++i) {
        field.Run(engine::kFixedStep);
        // Keeps the highest speed that one of the wheels reached in either direction. A wheel may
        // slow down again once the marble is past, so looking after the last step could miss the
        // turn.
        for (auto* w : wheels) fastest = std::max(fastest, std::fabs(w->angularVelocity()));
    }
    EXPECT_GT(fastest, 30) << "degrees per second";
    EXPECT_TRUE(Passed(field.records.back(), piece.name()));
}

INSTANTIATE_TEST_SUITE_P(Pieces, WheelPieces, testing::Values("ID015", "ID028"));

class SplitterWays : public testing::TestWithParam<const char*> {};

// Drops four marbles one after another into the same mouth. The piece is kept between drops,
// because the alternation lives in the state that one marble leaves behind for the next.
TEST_P(SplitterWays, MarblesTakeTurnsGoingLeftAndRight) {
    PieceField field;
    engine::GameObject& piece = field.Place(GetParam(), {0, 0});
    const Vec2 mouth = piece.FindChild("InBlock")->position().xy() + Vec2{0, 0.5f};
    std::vector<int> sides;
    for (int m = 0; m < 4; ++m) {
        engine::GameObject& marble = field.Drop(mouth);
        float side = 0;
        for (int i = 0; i < 250; ++i) {
            field.Run(engine::kFixedStep);
            // Holds the x farthest from the middle with its sign. Positions 0.1, -0.4, -0.2 leave
            // -0.4, which counts as left (-1), even if the marble drifts back afterwards.
            if (std::fabs(marble.position().x) > std::fabs(side)) side = marble.position().x;
        }
        sides.push_back(side < 0 ? -1 : 1);
        EXPECT_TRUE(Passed(field.records.back(), piece.name())) << "marble " << m;
    }
    // Compares neighbours instead of fixed sides, so both -1, 1, -1, 1 and 1, -1, 1, -1 pass.
    // Which way the first marble goes is left open.
    for (size_t m = 1; m < sides.size(); ++m) EXPECT_EQ(sides[m], -sides[m - 1]) << "marble " << m;
}

INSTANTIATE_TEST_SUITE_P(Pieces, SplitterWays, testing::Values("ID010", "ID014"));

}  // namespace
}  // namespace piecetest
