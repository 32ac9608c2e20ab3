/*
 * Builds small scenes of balls and edges, steps the engine and compares the result with physics
 * worked out by hand. Each scene gets a fresh Engine, so nothing carries over between tests or
 * loop rounds. Objects are made through the helpers, given layers, velocities or switches, and
 * then moved on by RunSteps or RunFrame before the object and its body are read back. The expected
 * values rest on a fixed step of 0.02 s, so 50 steps make one second, and on a ball radius of 0.25
 * where a test gives none.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsScene.h"

using engine::CircleCollider2D;
using engine::Engine;
using engine::ForceMode2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;
using physicstest::MakeBall;
using physicstest::MakeEdge;
using physicstest::RunSteps;

namespace {

TEST(Body, BallFallsOntoAnEdgeAndRestsThere) {
    Engine e;
    MakeEdge(e, {{-5, 0}, {5, 0}}, "Floor");
    GameObject& ball = MakeBall(e, {0, 3});
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    // Ten steps are 0.2 s, in which free fall covers about 0.2 units, twice the drop asked for
    // below.
    RunSteps(e, 10);
    EXPECT_LT(ball.position().y, 3 - 0.1f) << "falls under gravity";
    // The ball touches down roughly 37 steps in; the rest of the 200 lets it settle and fall
    // asleep.
    RunSteps(e, 190);
    // Rests on the edge: radius plus the edge's collision skin above it.
    EXPECT_NEAR(ball.position().y, 0.25f, 0.02f);
    EXPECT_NEAR(ball.position().x, 0, 1e-3f);
    EXPECT_LT(rb.velocity().Length(), 0.01f);
    EXPECT_TRUE(rb.IsSleeping());
    // The object shows where the body is.
    EXPECT_EQ(ball.position().xy(), rb.position());
}

TEST(Body, LayerMatrixDecidesWhetherBallAndFloorMeet) {
    for (bool collide : {true, false}) {
        SCOPED_TRACE(collide ? "layers meet" : "layers do not meet");
        Engine e;
        e.physics().SetLayerCollision(8, 9, collide);
        MakeEdge(e, {{-5, 0}, {5, 0}}, "Floor").SetLayer(9);
        GameObject& ball = MakeBall(e, {0, 1});
        ball.SetLayer(8);
        // In 1.2 s a ball that nothing stops falls about 7 units, so the sign of y alone tells the
        // two cases apart.
        RunSteps(e, 60);
        EXPECT_EQ(ball.position().y > 0, collide);
        EXPECT_EQ(e.physics().LayersCollide(9, 8), collide) << "the matrix is symmetric";
    }
}

TEST(Body, ChangingALayerTakesEffectForABallAlreadyResting) {
    for (bool moveBall : {true, false}) {
        SCOPED_TRACE(moveBall ? "the ball's layer changes" : "the floor's layer changes");
        Engine e;
        // Layer 16 is cut off from layer 0 before anything uses it, so the scene first behaves
        // normally and only the later SetLayer call parts the pair.
        e.physics().SetLayerCollision(16, 0, false);
        GameObject& floor = MakeEdge(e, {{-5, 0}, {5, 0}}, "Floor");
        // Starting 0.05 above the resting height keeps the fall short, so the ball is asleep well
        // within 100 steps.
        GameObject& ball = MakeBall(e, {0, 0.3f});
        RunSteps(e, 100);
        // The check at the end means something only for a sleeping ball: an awake one would notice
        // the new layer without having to be woken.
        ASSERT_TRUE(ball.GetComponent<Rigidbody2D>()->IsSleeping());
        (moveBall ? ball : floor).SetLayer(16);
        // 0.6 s of free fall is about 1.8 units, which takes the ball from 0.25 to about -1.5.
        RunSteps(e, 30);
        EXPECT_LT(ball.position().y, -0.5f) << "the sleeping ball woke up and fell through";
    }
}

// A fast marble sent at a thin two-sided wall, from either side and at a slant, never ends up
// on the far side.
TEST(Body, FastMarbleDoesNotTunnelThroughAThinEdge) {
    struct Shot {
        float speed;
        float fromX;
        float slant;  // vertical share of the direction
    };
    // At 0.02 s a step these speeds cover 0.2, 0.6, 0.9 and 1.2 units per step. All but the first
    // exceed the ball's diameter of 0.4, so checking only the end positions of a step could miss
    // the wall.
    for (Shot shot : {Shot{10, -3, 0}, Shot{30, -3, 0}, Shot{30, 3, 0}, Shot{45, -3, 0.3f},
                      Shot{60, 3, -0.5f}}) {
        for (float phase : {0.0f, 0.13f, 0.37f, 0.71f}) {  // different positions within a step
            SCOPED_TRACE(testing::Message() << "speed " << shot.speed << " from x=" << shot.fromX
                                            << " slant " << shot.slant << " phase " << phase);
            Engine e;
            e.physics().SetGravity({0, 0});
            MakeEdge(e, {{0, -10}, {0, 10}}, "Wall");
            // The sign of the starting side; multiplying x by it lets one comparison serve shots
            // from the left and from the right.
            float side = shot.fromX < 0 ? -1.0f : 1.0f;
            // The phase moves the start towards the wall: from -3 with phase 0.37 the ball starts
            // at -2.63, from 3 at 2.63. The wall is then met at a different fraction of a step.
            GameObject& ball = MakeBall(e, {shot.fromX - side * phase, 0}, 0.2f);
            auto& rb = *ball.GetComponent<Rigidbody2D>();
            // Normalizing keeps the total speed at shot.speed whatever the slant is.
            Vec2 direction = Vec2{-side, shot.slant}.Normalized();
            rb.SetVelocity(direction * shot.speed);
            // Even the slowest shot, at 0.2 units a step, reaches the wall after about 14 steps,
            // so 50 cover the hit and what follows.
            for (int i = 0; i < 50; ++i) {
                // One frame per fixed step allows a look after each step; a check at the end alone
                // would miss a ball that crossed and came back.
                e.RunFrame(engine::kFixedStep);
                ASSERT_GT(ball.position().x * side, 0) << "after step " << i;
            }
        }
    }
}

// Aimed straight at the open end of a wall, at its side near the end, or at a joint between
// segments, the marble is pushed off and never sinks into the wall.
TEST(Body, EndsAndJointsOfAChainAreSolid) {
    struct Shot {
        const char* name;
        Vec2 from;
        Vec2 velocity;
    };
    // The speeds of 20 and 25 cover 0.4 and 0.5 units a step, at least the ball's whole diameter.
    const Shot shots[] = {
        {"at the lower tip", {0, -3}, {0, 20}},
        {"at the upper tip", {0.05f, 4}, {0, -25}},
        {"at the side just inside the tip", {-3, -0.95f}, {25, 0}},
        {"at the bend, from inside", {-3, 0.5f}, {25, 0}},
        {"at the bend, from outside", {3, 1.5f}, {-25, 0}},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        Engine e;
        e.physics().SetGravity({0, 0});
        // A wall bending right at (0, 1): (0,-1) up to (0,1), then on to (2, 2).
        MakeEdge(e, {{0, -1}, {0, 1}, {2, 2}}, "Wall");
        GameObject& ball = MakeBall(e, shot.from, 0.2f);
        ball.GetComponent<Rigidbody2D>()->SetVelocity(shot.velocity);
        for (int i = 0; i < 40; ++i) {
            e.RunFrame(engine::kFixedStep);
            // The query circle is 0.05 smaller than the ball, so mere touching, or a slight
            // overlap while the solver pushes back, does not count as sinking in.
            auto near = e.physics().OverlapCircleAll(ball.position().xy(), 0.15f);
            for (auto* c : near) ASSERT_NE(c->gameObject().name(), "Wall") << "after step " << i;
        }
    }
}

TEST(Body, RigidbodyAddedAfterItsColliderTakesTheColliderAlong) {
    Engine e;
    MakeEdge(e, {{-5, 0}, {5, 0}}, "Floor");
    GameObject& ball = e.CreateObject("Ball");
    ball.SetPosition({0, 2, 0});
    ball.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    // The object must stay at exactly 2, hence the exact comparison below.
    RunSteps(e, 5);
    EXPECT_EQ(ball.position().y, 2) << "a collider without a rigidbody is static";
    // The rigidbody arrives after the collider has already been stepped as static, and it must
    // take the collider over at once: the link is checked before another step runs.
    auto& rb = ball.AddComponent<Rigidbody2D>();
    EXPECT_EQ(ball.GetComponent<CircleCollider2D>()->attachedRigidbody(), &rb);
    RunSteps(e, 150);
    EXPECT_NEAR(ball.position().y, 0.25f, 0.02f) << "falls and lands on its collider";
}

TEST(Body, CollidersOfChildObjectsBelongToTheParentsRigidbody) {
    Engine e;
    MakeEdge(e, {{-5, 0}, {5, 0}}, "Floor");
    GameObject& cart = e.CreateObject("Cart");
    cart.SetPosition({0, 3, 0});
    auto& rb = cart.AddComponent<Rigidbody2D>();
    // Keeps the foot straight below the cart. If the cart could turn, the foot's offset would no
    // longer be one unit of height and the 1.25 expected below would not hold.
    rb.SetFreezeRotation(true);
    GameObject& foot = e.CreateObject("Foot", &cart);
    foot.SetLocalPosition({0, -1, 0});
    auto& circle = foot.AddComponent<CircleCollider2D>();
    circle.SetRadius(0.25f);
    EXPECT_EQ(circle.attachedRigidbody(), &rb);
    RunSteps(e, 200);
    EXPECT_NEAR(foot.position().y, 0.25f, 0.02f);
    EXPECT_NEAR(cart.position().y, 1.25f, 0.02f) << "the child's shape carries the parent";
}

TEST(Body, NotSimulatedBodyHangsAndFollowsItsObject) {
    Engine e;
    GameObject& ball = MakeBall(e, {0, 0});
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    rb.SetSimulated(false);
    RunSteps(e, 20);
    EXPECT_EQ(ball.position().y, 0);
    // Moves the object while its body is switched off. The body's position is read right after
    // switching on, with no step between, so SetSimulated itself has to fetch the new place.
    ball.SetPosition({4, 5, 0});
    rb.SetSimulated(true);
    EXPECT_EQ(rb.position(), Vec2(4, 5)) << "picks up the move made while off";
    RunSteps(e, 5);
    EXPECT_LT(ball.position().y, 5);
}

TEST(Body, TeleportingTheObjectMovesTheBody) {
    Engine e;
    GameObject& ball = MakeBall(e, {0, 0});
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    // Without gravity the only motion is the set velocity, so one step after the teleport x has
    // grown by 1 * 0.02 and y is unchanged.
    rb.SetGravityScale(0);
    rb.SetVelocity({1, 0});
    RunSteps(e, 5);
    ball.SetPosition({-10, 7, 0});
    ball.SetRotation(30);
    RunSteps(e, 1);
    EXPECT_NEAR(rb.position().x, -10 + 0.02f, 1e-4f);
    EXPECT_NEAR(rb.position().y, 7, 1e-4f);
    EXPECT_NEAR(rb.rotation(), 30, 1e-3f);
    EXPECT_NEAR(rb.velocity().x, 1, 1e-4f) << "a teleport keeps the velocity";
}

TEST(Body, MassForcesAndSpinUseTheUnitsTheyPromise) {
    Engine e;
    e.physics().SetGravity({0, 0});
    GameObject& ball = MakeBall(e, {0, 0}, 0.5f);
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    rb.SetAngularDamping(0);
    EXPECT_FLOAT_EQ(rb.mass(), 1) << "a set mass of 1 at start";
    rb.SetMass(2);
    EXPECT_FLOAT_EQ(rb.mass(), 2);
    rb.SetUseAutoMass(true);
    EXPECT_NEAR(rb.mass(), engine::kPi * 0.25f, 1e-4f) << "density 1 times the disc's area";
    // A set mass takes over again from the automatic one; the impulse check relies on it, as 4 / 2
    // gives 2.
    rb.SetMass(2);
    rb.AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb.velocity().x, 2, 1e-5f) << "impulse / mass";
    // Stops the drift from the impulse so that the ball spins in place around the origin.
    rb.SetVelocity({0, 0});
    rb.SetAngularVelocity(90);
    RunSteps(e, 50);
    EXPECT_NEAR(rb.angularVelocity(), 90, 1e-3f) << "degrees per second";
    EXPECT_NEAR(ball.rotation(), 90, 0.1f) << "a second at 90 degrees per second";
    // 90 degrees per second is pi / 2 radians per second, and a point one unit above the centre
    // moves at that rate times 1, towards negative x.
    EXPECT_NEAR(rb.GetPointVelocity({0, 1}).x, -engine::kPi / 2, 1e-3f)
        << "the rim above the centre moves left when turning counter-clockwise";
}

TEST(Body, SpinOfAWheelUnderAMirroredParentShowsOnTheWheelObject) {
    Engine e;
    e.physics().SetGravity({0, 0});
    GameObject& piece = e.CreateObject("Piece");
    // A mirrored parent reverses the sense of turning in the child's local angles, so the world
    // spin has to be converted when it is written back to the object.
    piece.SetLocalScale({-1, 1, 1});
    piece.SetLocalEulerAngles({0, 0, 20});
    GameObject& wheel = e.CreateObject("Wheel", &piece);
    wheel.SetLocalPosition({1, 0, 0});
    auto& rb = wheel.AddComponent<Rigidbody2D>();
    wheel.AddComponent<CircleCollider2D>();
    rb.SetAngularDamping(0);
    rb.SetAngularVelocity(45);
    float before = wheel.rotation();
    Vec2 centre = wheel.position().xy();
    RunSteps(e, 50);
    // The remainder drops whole turns: a difference of -360 or 360 degrees counts as 0, whichever
    // way the angle is wrapped.
    EXPECT_NEAR(std::remainder(wheel.rotation() - before - 45, 360.0f), 0, 0.1f);
    EXPECT_NEAR((wheel.position().xy() - centre).Length(), 0, 1e-4f);
}

TEST(Body, KinematicBodyMovesByItsVelocityAlone) {
    Engine e;
    GameObject& lift = MakeBall(e, {0, 0});
    auto& rb = *lift.GetComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb.bodyType(), RigidbodyType2D::Kinematic);
    rb.SetVelocity({0, 1});
    // One unit per second for one second gives y = 1; with gravity the body would end near -3.9.
    RunSteps(e, 50);
    EXPECT_NEAR(lift.position().y, 1, 1e-3f) << "no gravity on a kinematic body";
}

// Two runs of the same scene end in exactly the same state.
TEST(Body, SimulationIsDeterministic) {
    // Each call builds its own engine and returns x, y and rotation of the 20 balls in a row, in
    // the order they were made.
    auto run = [] {
        Engine e;
        for (int i = 0; i < 6; ++i)
            MakeEdge(e, {{-3.0f + i, 4.0f - i}, {-1.0f + i, 3.5f - i}}, "Slope");
        MakeEdge(e, {{-6, -3}, {6, -3}}, "Floor");
        std::vector<GameObject*> balls;
        // Neighbours start 0.31 apart in x and at least 0.4 in y, a distance of about 0.506, just
        // clear of the 0.5 diameter. The crowd then collides a lot, which makes any difference
        // between runs grow.
        for (int i = 0; i < 20; ++i)
            balls.push_back(&MakeBall(e, {-3.0f + 0.31f * i, 6.0f + 0.4f * (i % 3)}));
        RunSteps(e, 150);
        std::vector<float> state;
        for (auto* b : balls) {
            state.push_back(b->position().x);
            state.push_back(b->position().y);
            state.push_back(b->rotation());
        }
        return state;
    };
    // Exact equality is meant here; a tolerance would hide small differences.
    EXPECT_EQ(run(), run());
}

TEST(Body, BadNumbersAreRefusedWithAMessage) {
    // Declared before the engine, so it is already capturing when the engine starts and is
    // destroyed after it.
    physicstest::LogCapture log;
    Engine e;
    GameObject& ball = MakeBall(e, {0, 0});
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    rb.SetVelocity({NAN, 0});
    rb.SetMass(-1);
    rb.SetLinearDamping(-2);
    e.physics().Step(-1);
    // These steps would carry a stored NaN velocity into the position, which the finite check
    // below would catch.
    RunSteps(e, 3);
    EXPECT_TRUE(log.Has({"Rigidbody2D on 'Ball'", "velocity"}));
    EXPECT_TRUE(log.Has({"Rigidbody2D on 'Ball'", "mass"}));
    EXPECT_TRUE(log.Has({"Rigidbody2D on 'Ball'", "damping"}));
    EXPECT_TRUE(log.Has({"Step"}));
    EXPECT_TRUE(std::isfinite(ball.position().y));
    // Still the starting mass, so the refused call left the old value in place.
    EXPECT_FLOAT_EQ(rb.mass(), 1);
}

}  // namespace
