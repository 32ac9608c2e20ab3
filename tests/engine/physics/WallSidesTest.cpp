// A wall is solid from both sides, smooth over its joints from either, rounded at open ends and
// whole round a closed outline, and fast marbles do not pass it from either side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/physics/PhysicsScene.h"

using engine::Engine;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using physicstest::MakeBall;
using physicstest::MakeEdge;
using physicstest::RunSteps;

namespace {

constexpr float kRadius = 0.25f;

struct Side {
    const char* name;
    float up;  // +1: the marble is above the wall and falls onto it; -1: below, pulled up
};
constexpr Side kSides[] = {{"above", 1}, {"below", -1}};

constexpr float kBowl = 0.04f;

// A gentle bowl of short segments, as the tubes' walls are, opening towards side, wound either
// way.
std::vector<Vec2> Bowl(const Side& side, bool reversed) {
    std::vector<Vec2> points;
    constexpr int kSegments = 120;
    for (int i = 0; i <= kSegments; ++i) {
        const float x = -6 + 12 * static_cast<float>(i) / kSegments;
        points.push_back({x, side.up * kBowl * x * x});
    }
    if (reversed) std::reverse(points.begin(), points.end());
    return points;
}

// Rolling back and forth in a bowl of 120 segments, seen from either side of the wall, a
// frictionless marble keeps its energy: each joint it crosses holds it by the face it is on.
// Knocked by the ends of the segments it rolls onto, it would lose speed at every joint and settle
// within a few swings.
TEST(WallSides, AMarbleRollsSmoothlyOverTheJointsOnEitherSide) {
    for (const Side& side : kSides)
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(testing::Message() << side.name << (reversed ? ", wound back" : ""));
            Engine e;
            e.physics().SetGravity({0, -9.81f * side.up});
            MakeEdge(e, Bowl(side, reversed), "Bowl");
            const float x0 = -4.5f;
            GameObject& ball =
                MakeBall(e, {x0, side.up * (kBowl * x0 * x0 + kRadius + 0.01f)}, kRadius);
            ball.GetComponent<engine::Collider2D>()->SetFriction(0);
            float furthest = 0;
            for (int step = 0; step < 400; ++step) {
                e.RunFrame(engine::kFixedStep);
                const Vec2 p = ball.position().xy();
                const float gap = side.up * p.y - kBowl * p.x * p.x;
                ASSERT_GT(gap, 0) << "the marble crossed the wall at step " << step;
                ASSERT_LT(gap, kRadius + 0.1f) << "the marble left the wall at step " << step;
                if (step > 200) furthest = std::max(furthest, std::abs(p.x));
            }
            EXPECT_GT(furthest, 4.3f) << "swings as wide after four seconds";
        }
}

// An open wall's end is round from both sides: a marble falling onto the tip rolls off it away
// from the wall, one falling beside it on the wall's side lands, and one clear of it passes.
TEST(WallSides, OpenEndsAreRounded) {
    struct Drop {
        float x;
        const char* expect;  // "off", "on", "past"
    };
    for (const Side& side : kSides)
        for (Drop drop : {Drop{2.05f, "off"}, Drop{1.8f, "on"}, Drop{2.3f, "past"}}) {
            SCOPED_TRACE(testing::Message() << side.name << " at x " << drop.x);
            Engine e;
            e.physics().SetGravity({0, -9.81f * side.up});
            MakeEdge(e, {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}}, "Shelf");
            GameObject& ball = MakeBall(e, {drop.x, side.up * 1.0f}, kRadius);
            RunSteps(e, 100);
            const Vec2 p = ball.position().xy();
            const std::string expect = drop.expect;
            if (expect == "on") {
                EXPECT_NEAR(p.y, side.up * kRadius, 0.03f) << "rests on the wall";
            } else {
                EXPECT_LT(side.up * p.y, -1) << "fell by the wall";
                if (expect == "off") {
                    EXPECT_GT(p.x, 2) << "rolled off away from the wall";
                }
            }
        }
}

// A closed outline has no gap or catch where it closes: a marble sent round inside it, wound
// either way, crosses the closing joint three times and brakes only as its corners do.
TEST(WallSides, AClosedOutlineIsWholeOnBothSides) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "wound back" : "wound forwards");
        Engine e;
        e.physics().SetGravity({0, 0});
        constexpr float kRing = 2;
        MakeEdge(e, physicstest::RingPoints(kRing, 90, reversed), "Ring");
        GameObject& inside = MakeBall(e, {kRing - kRadius - 0.005f, -0.5f}, kRadius, "Inside");
        inside.GetComponent<engine::Collider2D>()->SetFriction(0);
        inside.GetComponent<Rigidbody2D>()->SetVelocity({0, 6});
        RunSteps(e, 150);  // some three turns, each across the closing joint at (2, 0)
        const float r = inside.position().xy().Length();
        EXPECT_LT(r, kRing) << "still inside";
        EXPECT_GT(inside.GetComponent<Rigidbody2D>()->velocity().Length(), 0.7f * 6);
    }
}

// Fired at a wall from either side, at a joint or between joints, a fast marble bounces back on
// its own side: the continuous pass sees every segment it touched in the step, including the
// end it last touched at a joint.
TEST(WallSides, FastMarblesDoNotPassAWallFromEitherSide) {
    for (const Side& side : kSides)
        for (float x : {0.0f, 0.37f, 1.0f})
            for (float speed : {20.0f, 60.0f, 120.0f}) {
                SCOPED_TRACE(testing::Message()
                             << side.name << " at x " << x << ", speed " << speed);
                Engine e;
                e.physics().SetGravity({0, 0});
                MakeEdge(e, {{-3, 0}, {-1, -0.1f}, {0, 0}, {1, 0.1f}, {3, 0}}, "Wall");
                GameObject& ball = MakeBall(e, {x - 0.5f, side.up * 2}, kRadius);
                ball.GetComponent<Rigidbody2D>()->SetVelocity(Vec2{0.25f, -side.up}.Normalized() *
                                                              speed);
                for (int step = 0; step < 20; ++step) {
                    e.RunFrame(engine::kFixedStep);
                    ASSERT_GT(side.up * ball.position().y, 0) << "passed at step " << step;
                }
            }
}

}  // namespace
