// The moving and self-shaping parts: wheels, motor reversal, splitter gates, arcs, boosters and
// line outlines.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/graphics/LineRenderer.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/scene/GameObject.h"
#include "pieces/BoosterScript.h"
#include "pieces/EdgeColliderRenderer.h"
#include "pieces/FlipWheelMotors.h"
#include "pieces/NubScript.h"
#include "pieces/SemiCircleScript.h"
#include "pieces/WheelScript.h"
#include "tests/pieces/PieceField.h"

namespace piecetest {
namespace {

using tumblewick::WheelScript;

// Collects the wheel joints below a piece. The motor test keeps this list and pairs it by index
// with the speeds it recorded, so it is fetched once and not again after a flip.
std::vector<engine::WheelJoint2D*> Joints(engine::GameObject& piece) {
    std::vector<engine::WheelJoint2D*> joints;
    piece.GetComponentsInChildren(joints, true);
    return joints;
}

class WheelMotors : public testing::TestWithParam<const char*> {};

// Flips the motors of a placed piece twice and compares each joint with the speed noted
// beforehand. Exact comparison is fine, since changing the sign of a float loses nothing.
TEST_P(WheelMotors, FlippingTwiceLeavesThemAsTheyWereAndOnceReversesThem) {
    PieceField field;
    engine::GameObject& piece = field.Place(GetParam(), {0, 0});
    auto& flipper =
        field.engine.CreateObject("Scripts").AddComponent<tumblewick::FlipWheelMotors>();
    auto joints = Joints(piece);
    ASSERT_FALSE(joints.empty());
    // Just the first motor is switched on, so the piece has both kinds: a flip must reverse the
    // speed of running and idle motors alike and leave each switch alone. The check for i == 0
    // below relies on the other joints being placed with their motors off.
    joints.front()->SetUseMotor(true);
    std::vector<float> speeds;
    for (auto* j : joints) speeds.push_back(j->motor().motorSpeed);

    // The first flip is given an object inside the piece and the second the piece itself, so the
    // flipper has to find all the joints from either starting point.
    flipper.CheckForMotor(*joints.front()->gameObject().parent());  // any object of the piece
    for (size_t i = 0; i < joints.size(); ++i) {
        EXPECT_EQ(joints[i]->motor().motorSpeed, -speeds[i]);
        EXPECT_EQ(joints[i]->useMotor(), i == 0) << "the switch stays as the player left it";
    }
    flipper.CheckForMotor(piece);
    for (size_t i = 0; i < joints.size(); ++i) EXPECT_EQ(joints[i]->motor().motorSpeed, speeds[i]);
}

INSTANTIATE_TEST_SUITE_P(Pieces, WheelMotors, testing::Values("ID015", "ID028", "IDF01"));

// Gives a starter slide a wheel joint it does not normally need, so there is a motor to find. Its
// speed must still be 90 afterwards: the kind of piece decides, not the presence of a joint.
TEST(FlipWheelMotors, LeavesOtherPiecesAlone) {
    PieceField field;
    engine::GameObject& slide = field.Place("ID002", {0, 0});
    engine::GameObject& wheel = field.engine.CreateObject("Wheel", &slide);
    wheel.AddComponent<engine::Rigidbody2D>();
    auto& joint = wheel.AddComponent<engine::WheelJoint2D>();
    joint.SetMotor({90, 10});
    field.engine.CreateObject("Scripts").AddComponent<tumblewick::FlipWheelMotors>().CheckForMotor(
        slide);
    EXPECT_EQ(joint.motor().motorSpeed, 90);
}

// A wheel whose spin the test holds, as a jammed marble would.
struct HeldWheel {
    explicit HeldWheel(PieceField& field) : field(field) {
        engine::GameObject& o = field.engine.CreateObject("Wheel");
        body = &o.AddComponent<engine::Rigidbody2D>();
        // Without gravity the wheel stays where it is during the seconds it is held; nothing else
        // supports it.
        body->SetGravityScale(0);
        collider = &o.AddComponent<engine::CircleCollider2D>();
        script = &o.AddComponent<WheelScript>();
    }
    // Sets the spin again before every fixed step, so whatever the step does to it cannot build
    // up. The added 0.5 rounds to the nearest step count, because the float division may land just
    // under a whole number and the cast would then drop a step.
    void Hold(float degreesPerSecond, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / engine::kFixedStep + 0.5f); ++i) {
            body->SetAngularVelocity(degreesPerSecond);
            field.engine.RunFrame(engine::kFixedStep);
        }
    }
    // Held by reference, so the field has to be declared before the wheel and outlive it.
    PieceField& field;
    engine::Rigidbody2D* body;
    engine::CircleCollider2D* collider;
    WheelScript* script;
};

// Counted from the moment the wheel slows to 5: at 0.44 s the collider is still on, at 0.54 s it
// is off, at 1.44 s it is still off and at 1.64 s it is back. That brackets a release at 0.5 s
// lasting 1 s. The wheel stays slow to the end, so it is time and not a new spin that brings the
// collider back and clears wheelStopped.
TEST(WheelScript, AFastWheelHeldSlowLetsGoAfterHalfASecondForOneSecond) {
    PieceField field;
    HeldWheel wheel(field);
    wheel.Hold(90, 0.2f);
    wheel.Hold(5, 0.44f);
    EXPECT_TRUE(wheel.collider->enabled()) << "still within the half second";
    wheel.Hold(5, 0.1f);
    EXPECT_FALSE(wheel.collider->enabled());
    wheel.Hold(5, 0.9f);
    EXPECT_FALSE(wheel.collider->enabled());
    wheel.Hold(5, 0.2f);
    EXPECT_TRUE(wheel.collider->enabled());
    EXPECT_FALSE(wheel.script->wheelStopped);
}

// Slowness alone is not a jam: three seconds at 10 is far beyond the half second, but without a
// fast spell before it the collider must stay on.
TEST(WheelScript, AWheelThatWasNeverFastNeverLetsGo) {
    PieceField field;
    HeldWheel wheel(field);
    wheel.Hold(10, 3);
    EXPECT_TRUE(wheel.collider->enabled());
}

// The wheel is slow for 0.4 s and then fast for 0.5 s, so the check falls 0.9 s after the
// slowdown. A release still pending from the slowdown would have come at 0.5 s and would show here
// as a disabled collider.
TEST(WheelScript, AWheelThatSpinsUpAgainInTimeKeepsItsColliders) {
    PieceField field;
    HeldWheel wheel(field);
    wheel.Hold(90, 0.2f);
    wheel.Hold(5, 0.4f);
    wheel.Hold(90, 0.5f);
    EXPECT_TRUE(wheel.collider->enabled());
    EXPECT_FALSE(wheel.script->wheelStopped);
}

struct Gates {
    // Places a splitter and finds its two gates and the script on their parent. The marble is a
    // bare object with a collider, handed to the script by hand; its name "TheBall" is what makes
    // it count as one. The short run at the end lets the piece start before a test reads the
    // gates.
    explicit Gates(PieceField& field, const char* code) : field(field) {
        engine::GameObject& piece = field.Place(code, {0, 0});
        left = piece.FindDescendant("NubLeft");
        right = piece.FindDescendant("NubRight");
        nub = left->parent()->GetComponent<tumblewick::NubScript>();
        engine::GameObject& ball = field.engine.CreateObject("TheBall");
        marble = &ball.AddComponent<engine::CircleCollider2D>();
        field.Run(0.04f);
    }
    bool Solid(engine::GameObject* gate) {
        return gate->GetComponent<engine::Collider2D>()->enabled();
    }
    PieceField& field;
    engine::GameObject* left;
    engine::GameObject* right;
    tumblewick::NubScript* nub;
    engine::Collider2D* marble;
};

// Times are counted from the first exit: the gates swap at 0 s, an exit at 0.5 s is refused, the
// new gate is solid and both sizes are reached by 0.6 s, and an exit at 1.1 s swaps them back.
TEST(NubScript, AMarbleLeavingSwapsTheGatesAtMostOnceASecond) {
    PieceField field;
    Gates g(field, "ID010");
    ASSERT_FALSE(g.nub->leftNub);
    EXPECT_TRUE(g.Solid(g.right));
    EXPECT_FALSE(g.Solid(g.left));

    // The trigger callback is called directly instead of rolling a marble through, which fixes the
    // moment of each exit.
    g.nub->OnTriggerExit2D(*g.marble);
    EXPECT_TRUE(g.nub->leftNub);
    EXPECT_FALSE(g.Solid(g.right)) << "the shrinking gate gives way at once";
    EXPECT_FALSE(g.Solid(g.left)) << "the growing gate is not solid yet";
    field.Run(0.5f);
    g.nub->OnTriggerExit2D(*g.marble);  // 0.5 s later: locked out
    EXPECT_TRUE(g.nub->leftNub);
    field.Run(0.1f);
    EXPECT_TRUE(g.Solid(g.left));
    EXPECT_NEAR(g.left->localScale().x, 0.5f, 1e-3f);
    EXPECT_NEAR(g.right->localScale().x, 0.2f, 1e-3f);

    field.Run(0.5f);
    // This is 1.1 s after the accepted switch but 0.6 s after the refused one, so it also shows
    // that a refused exit does not start the second over again.
    g.nub->OnTriggerExit2D(*g.marble);
    EXPECT_FALSE(g.nub->leftNub) << "more than a second after the first switch";
}

TEST(NubScript, OnlyMarblesSwitchTheGates) {
    PieceField field;
    Gates g(field, "ID014");
    // Renaming the same object is the one difference from a marble here, so the name must be what
    // the script goes by.
    g.marble->gameObject().SetName("Dust");
    g.nub->OnTriggerExit2D(*g.marble);
    EXPECT_FALSE(g.nub->leftNub);
}

// The same swap as on ID010 ends at other widths: 0.9 for the grown gate and 0.5 for the shrunken
// one, against 0.5 and 0.2 there.
TEST(NubScript, SplitterSizesFollowThePiece) {
    PieceField field;
    Gates g(field, "ID014");
    g.nub->OnTriggerExit2D(*g.marble);
    field.Run(0.6f);
    EXPECT_NEAR(g.left->localScale().x, 0.9f, 1e-3f);
    EXPECT_NEAR(g.right->localScale().x, 0.5f, 1e-3f);
}

TEST(SemiCircleScript, TheReverseEntranceArcIsLaidOutWhenThePieceStarts) {
    PieceField field;
    engine::GameObject& piece = field.Place("ID006", {0, 0});
    field.Run(0.04f);
    auto* edge = piece.FindDescendant("SemiCircleMaker")->GetComponent<engine::EdgeCollider2D>();
    const auto& points = edge->points();
    ASSERT_EQ(points.size(), 100u);
    // Points are a 125th of a turn apart, and the hundredth is 99 steps after the first: 4.5 + 99
    // * 2π / 125 is about 9.476 radians. The arc is centred on (-0.32, 0.11) with radius 2.15.
    const float last = 4.5f + 99 * 6.2831855f / 125;
    EXPECT_NEAR(points.front().x, -0.32f + std::cos(4.5f) * 2.15f, 1e-4f);
    EXPECT_NEAR(points.front().y, 0.11f + std::sin(4.5f) * 2.15f, 1e-4f);
    EXPECT_NEAR(points.back().x, -0.32f + std::cos(last) * 2.15f, 1e-4f);
    EXPECT_NEAR(points.back().y, 0.11f + std::sin(last) * 2.15f, 1e-4f);
}

struct ArcCase {
    const char* parentCode;
    const char* name;
    int points;
    // In radians, as the script's angleOffset.
    float firstAngle;
    float span;  // of a whole turn
};

// Names the case in test names and failure messages.
void PrintTo(const ArcCase& c, std::ostream* os) {
    *os << c.parentCode << " " << c.name;
}

class Arcs : public testing::TestWithParam<ArcCase> {};

// An arc created under a piece is given values of its own, which the script replaces for certain
// parent codes and child names. Under ID006 the 10 points become 100, with an offset and span that
// depend on the child's name; under ID016 its own values stay, and 10 / (10 + 10) gives a span of
// 0.5.
TEST_P(Arcs, FollowTheirParentOrTheirOwnValues) {
    const ArcCase& c = GetParam();
    PieceField field;
    engine::GameObject& parent = field.Place(c.parentCode, {0, 0});
    engine::GameObject& arc = field.engine.CreateObject(c.name, &parent);
    arc.AddComponent<engine::EdgeCollider2D>();
    auto& script = arc.AddComponent<tumblewick::SemiCircleScript>();
    // Set after the script is added but before the field runs, so the script has to read them when
    // it starts and not when it is attached.
    script.NumEdges = 10;
    script.circleCut = 10;
    script.Radius = 1;
    field.Run(0.02f);
    ASSERT_EQ(static_cast<int>(script.ArcPoints().size()), c.points);
    EXPECT_NEAR(script.angleOffset, c.firstAngle, 1e-6f);
    // The cast comes before the division to keep it in floating point; whole numbers would turn 10
    // / 20 into 0.
    EXPECT_NEAR(static_cast<float>(script.NumEdges) / (script.NumEdges + script.circleCut), c.span,
                1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Parents, Arcs,
                         testing::Values(ArcCase{"ID006", "SemiCircleMaker", 100, 4.5f, 0.8f},
                                         ArcCase{"ID006", "InnerArc", 100, 1, 0.5f},
                                         ArcCase{"ID016", "SemiCircleMaker", 10, 0, 0.5f}));

// With an angle offset of 0 the first point lies at x = radius, so its x shows which radius the
// outline was last built with. The radius changes after 0.04 s: at 0.54 s the old value 1 must
// still stand, and at 1.14 s, past the refresh time of 1 s, it must be 3.
TEST(SemiCircleScript, RebuildsPeriodicallyWhenAskedTo) {
    PieceField field;
    engine::GameObject& arc = field.engine.CreateObject("Arc");
    auto& edge = arc.AddComponent<engine::EdgeCollider2D>();
    auto& script = arc.AddComponent<tumblewick::SemiCircleScript>();
    script.NumEdges = 8;
    script.refreshOn = true;
    script.refreshTime = 1;
    field.Run(0.04f);
    script.Radius = 3;
    field.Run(0.5f);
    EXPECT_NEAR(edge.points().front().x, 1, 1e-5f) << "not yet";
    field.Run(0.6f);
    EXPECT_NEAR(edge.points().front().x, 3, 1e-5f);
}

// A region's rotation in degrees and the push expected from it.
struct BoostCase {
    float rotation;
    bool mirroredParent;
    float x, y;
};

// Names the case in test names and failure messages.
void PrintTo(const BoostCase& c, std::ostream* os) {
    *os << c.rotation << " degrees" << (c.mirroredParent ? ", mirrored parent" : "");
}

class Boosts : public testing::TestWithParam<BoostCase> {};

// The push has length 5 and turns with the region: at 30 degrees it is (5 * cos 30°, 5 * sin 30°),
// or about (4.33, 2.5). At -90 degrees the expected push is (0, 5), the same as at 90.
TEST_P(Boosts, TurnWithTheRegion) {
    const BoostCase& c = GetParam();
    PieceField field;
    engine::GameObject& piece = field.engine.CreateObject("Piece");
    // The flip is on the parent, and the expected push equals the unflipped case at the same
    // angle, so the booster must not apply the mirroring itself.
    if (c.mirroredParent) piece.SetLocalScale({-1, 1, 1});
    engine::GameObject& region = field.engine.CreateObject("Booster", &piece);
    region.SetLocalEulerAngles({0, 0, c.rotation});
    auto& booster = region.AddComponent<tumblewick::BoosterScript>();
    field.Run(0.02f);
    EXPECT_NEAR(booster.BoostX, c.x, 1e-4f);
    EXPECT_NEAR(booster.BoostY, c.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Regions, Boosts,
                         testing::Values(BoostCase{0, false, 5, 0}, BoostCase{90, false, 0, 5},
                                         BoostCase{180, false, -5, 0}, BoostCase{-90, false, 0, 5},
                                         BoostCase{30, false, 5 * 0.8660254f, 2.5f},
                                         // The marble turns a flipped piece's push itself.
                                         BoostCase{30, true, 5 * 0.8660254f, 2.5f}));

TEST(EdgeColliderRenderer, KeepsAClosedOutlineUnderTheLine) {
    PieceField field;
    engine::GameObject& o = field.engine.CreateObject("Line");
    // The object is moved away from the origin so that world and local coordinates differ: the
    // line's points are in world space, the collider's are relative to the object, and x = 10 must
    // become 0.
    o.SetPosition({10, 0, 0});
    auto& line = o.AddComponent<engine::LineRenderer>();
    const std::vector<engine::Vec3> points{{10, 0, 0}, {12, 1, 0}};
    line.SetPositions(points);
    o.AddComponent<tumblewick::EdgeColliderRenderer>();
    field.Run(0.02f);
    auto* edge = o.GetComponent<engine::EdgeCollider2D>();
    // The test adds no edge collider itself, so the one found here has come with the renderer
    // component.
    ASSERT_NE(edge, nullptr);
    // Along the line 0.5 below it, back 0.1 higher, closed.
    const std::vector<Vec2> expected{{0, -0.5f}, {2, 0.5f}, {2, 0.6f}, {0, -0.4f}, {0, -0.5f}};
    ASSERT_EQ(edge->points().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(edge->points()[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(edge->points()[i].y, expected[i].y, 1e-5f) << i;
    }

    // The line changes while the component is running, and 0.12 s must be enough for the collider
    // to follow. The first point (10, 2) becomes (0, 1.5): 10 less the object's x, and 2 less the
    // 0.5 offset.
    const std::vector<engine::Vec3> moved{{10, 2, 0}, {11, 2, 0}};
    line.SetPositions(moved);
    field.Run(0.12f);
    EXPECT_EQ(edge->points().front(), (Vec2{0, 1.5f}));
    // Switching the object off and on again must not resume the updates. The line then returns to
    // its first shape, which would put the first point at y = -0.5; after 0.3 s, well over the
    // 0.12 s that sufficed before, it must still be at 1.5.
    o.SetActive(false);
    o.SetActive(true);
    line.SetPositions(points);
    field.Run(0.3f);
    EXPECT_EQ(edge->points().front(), (Vec2{0, 1.5f})) << "stopped for good once inactive";
}

}  // namespace
}  // namespace piecetest
