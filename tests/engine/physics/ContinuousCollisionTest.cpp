// Fast bodies met within a step: what they report, how they leave, what they keep.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsScene.h"

using engine::Engine;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using physicstest::ContactLog;
using physicstest::MakeBall;
using physicstest::MakeBox;
using physicstest::MakeEdge;
using physicstest::RunSteps;

namespace {

// A lively ball fired at a bouncy wall hits it and is clear again within one step; the enter
// still comes, once, with the speed it hit at and the wall's normal.
TEST(ContinuousCollision, ABounceWithinOneStepReportsItsImpact) {
    struct Shot {
        const char* wall;
        float speed;
    };
    for (Shot shot : {Shot{"edge", 30}, Shot{"edge", 60}, Shot{"box", 45}}) {
        SCOPED_TRACE(testing::Message() << shot.wall << " at " << shot.speed);
        std::vector<std::string> journal;
        Engine e;
        e.physics().SetGravity({0, 0});
        GameObject& wall = std::string(shot.wall) == "edge"
                               ? MakeEdge(e, {{0, -5}, {0, 5}}, "Wall")
                               : MakeBox(e, {0.25f, 0}, {0.5f, 10}, "Wall");
        wall.GetComponent<engine::Collider2D>()->SetBounciness(1);
        GameObject& ball = MakeBall(e, {-3.1f, 0}, 0.2f);
        ball.GetComponent<engine::Collider2D>()->SetBounciness(1);
        auto& log = ball.AddComponent<ContactLog>(journal, "ball");
        ball.GetComponent<Rigidbody2D>()->SetVelocity({shot.speed, 0});
        RunSteps(e, 30);
        ASSERT_EQ(log.collisions.size(), 1u);
        EXPECT_NEAR(log.collisions[0].relativeVelocity.x, shot.speed, 0.5f);
        EXPECT_NEAR(log.collisions[0].normal.x, -1, 1e-3f) << "from the wall towards the ball";
        EXPECT_LT(ball.position().x, -1) << "on its way back";
        EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->velocity().x, -shot.speed, 0.5f);
    }
}

// Sent round the inside of a ring of short segments, a fast ball meets each segment in turn, so
// it brakes only as much as the ring's corners do; meeting the wall once a step, it would turn
// a whole step's arc at a time and lose more at every step. (Eight turns keep some 55% of the
// speed; the solver alone keeps 51%.)
TEST(ContinuousCollision, ARingOfShortSegmentsBrakesAFastBallOnlyByItsCorners) {
    Engine e;
    e.physics().SetGravity({0, 0});
    constexpr float kRadius = 1.5f;
    MakeEdge(e, physicstest::RingPoints(kRadius, 180), "Ring");
    GameObject& ball = MakeBall(e, {0, -(kRadius - 0.26f)}, 0.25f);
    ball.GetComponent<engine::Collider2D>()->SetFriction(0);
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    rb.SetVelocity({15, 0});
    RunSteps(e, 50);  // some eight turns
    EXPECT_GT(rb.velocity().Length(), 0.53f * 15);
    EXPECT_LT(ball.position().xy().Length(), kRadius - 0.2f) << "still inside";
}

// A bullet is swept against moving bodies too: a fast one does not pass a thin loose plank.
TEST(ContinuousCollision, ABulletDoesNotPassAThinMovingBody) {
    Engine e;
    e.physics().SetGravity({0, 0});
    GameObject& plank = MakeBox(e, {0, 0}, {0.05f, 4}, "Plank");
    plank.AddComponent<Rigidbody2D>().SetMass(50);
    GameObject& ball = MakeBall(e, {-3, 0}, 0.1f);
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    rb.SetBullet(true);
    rb.SetVelocity({80, 0});
    for (int i = 0; i < 20; ++i) {
        RunSteps(e, 1);
        ASSERT_LT(ball.position().x, plank.position().x) << "after step " << i;
    }
}

}  // namespace
