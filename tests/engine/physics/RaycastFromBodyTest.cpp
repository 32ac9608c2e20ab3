// A ray from a body among the shapes paired with it must find what a ray through the whole
// world finds, for every collider the body can meet, whenever the shapes were made or moved.
#include <gtest/gtest.h>

#include <optional>

#include "tests/engine/physics/PhysicsScene.h"

using engine::Engine;
using engine::GameObject;
using engine::RaycastHit2D;
using engine::Rigidbody2D;
using engine::Vec2;
using physicstest::MakeBall;
using physicstest::MakeEdge;
using physicstest::RunSteps;

namespace {

constexpr Vec2 kDown{0, -1};
constexpr float kReach = 0.28f;  // a marble's ground probe: just past its radius of 0.25

std::string NameOf(const std::optional<RaycastHit2D>& hit) {
    return hit ? hit->gameObject().name() : "nothing";
}

Rigidbody2D& BodyOf(GameObject& object) {
    return *object.GetComponent<Rigidbody2D>();
}

// A saw-tooth floor of short segments and a ball above each of many points along it, at
// heights from touching to out of reach; the balls sleep or roll as they like.
TEST(RaycastFromBody, FindsWhatTheWholeWorldRayFindsAlongABumpyFloor) {
    Engine e;
    std::vector<Vec2> floor;
    for (int i = 0; i <= 40; ++i) floor.push_back({i * 0.1f, (i % 2) * 0.04f});
    MakeEdge(e, floor, "Floor");
    std::vector<GameObject*> balls;
    for (int i = 0; i < 30; ++i)
        balls.push_back(&MakeBall(e, {0.2f + i * 0.12f, 0.2f + (i % 5) * 0.03f}, 0.25f,
                                  "Ball" + std::to_string(i)));
    int hits = 0;
    for (int step = 0; step < 40; ++step) {
        RunSteps(e, 1);
        for (GameObject* ball : balls) {
            Rigidbody2D& body = BodyOf(*ball);
            const auto near = e.physics().RaycastFromBody(body, kDown, kReach, engine::kAllLayers);
            // The ball's own circle is left out of the world ray by starting inside it.
            const auto world = e.physics().Raycast(body.position(), kDown, kReach);
            ASSERT_EQ(NameOf(near), NameOf(world)) << ball->name() << " at step " << step;
            if (!near) continue;
            ++hits;
            EXPECT_NEAR(near->distance, world->distance, 1e-4f);
            EXPECT_NEAR(near->normal.y, world->normal.y, 1e-4f);
        }
    }
    EXPECT_GT(hits, 500) << "most balls should stand on the floor";
}

struct GroundCase {
    const char* name;
    Vec2 floorAt;       // the floor: a flat segment 2 wide centred here, made after the ball
    int floorLayer;     // its layer
    float distance;     // the probe's length
    uint32_t mask;      // the layers probed
    bool stepFirst;     // whether a step runs between making the floor and probing
    const char* found;  // "Floor" or "nothing"
};

class Ground : public testing::TestWithParam<GroundCase> {};

TEST_P(Ground, ProbeBelowTheBall) {
    const GroundCase& c = GetParam();
    Engine e;
    e.physics().SetLayerCollision(3, 7, false);  // the ball on layer 3 never meets layer 7
    GameObject& ball = MakeBall(e, {0, 0});
    ball.SetLayer(3);
    BodyOf(ball).SetGravityScale(0);
    RunSteps(e, 1);
    GameObject& floor = MakeEdge(e, {{-1, 0}, {1, 0}}, "Floor");
    floor.SetPosition({c.floorAt.x, c.floorAt.y, 0});
    floor.SetLayer(c.floorLayer);
    if (c.stepFirst) RunSteps(e, 1);
    const auto hit = e.physics().RaycastFromBody(BodyOf(ball), kDown, c.distance, c.mask);
    EXPECT_EQ(NameOf(hit), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    RaycastFromBody, Ground,
    testing::Values(
        GroundCase{"JustBelow", {0, -0.26f}, 0, kReach, engine::kAllLayers, true, "Floor"},
        GroundCase{
            "MadeSinceTheLastStep", {0, -0.26f}, 0, kReach, engine::kAllLayers, false, "Floor"},
        GroundCase{"BeyondTheProbe", {0, -0.3f}, 0, kReach, engine::kAllLayers, true, "nothing"},
        GroundCase{"MaskedOut", {0, -0.26f}, 0, kReach, 1u << 5, true, "nothing"},
        GroundCase{"OnALayerTheBallNeverMeets",
                   {0, -0.26f},
                   7,
                   kReach,
                   engine::kAllLayers,
                   true,
                   "nothing"},
        GroundCase{"FarBelowWithALongRay", {0, -3}, 0, 4, engine::kAllLayers, true, "Floor"},
        GroundCase{"FarBelowOnALayerTheBallNeverMeets",
                   {0, -3},
                   7,
                   4,
                   engine::kAllLayers,
                   true,
                   "nothing"}),
    [](const testing::TestParamInfo<GroundCase>& info) { return info.param.name; });

TEST(RaycastFromBody, ABodySwitchedOffProbesThroughTheWorld) {
    Engine e;
    MakeEdge(e, {{-1, -0.26f}, {1, -0.26f}}, "Floor");
    GameObject& ball = MakeBall(e, {0, 0});
    BodyOf(ball).SetGravityScale(0);
    RunSteps(e, 1);
    BodyOf(ball).SetSimulated(false);
    EXPECT_EQ(NameOf(e.physics().RaycastFromBody(BodyOf(ball), kDown, kReach, engine::kAllLayers)),
              "Floor");
}

}  // namespace
