// A ray from a body among the shapes paired with it must find the layers a ray through the whole
// world finds, for every collider the body can meet, whenever the shapes were made or moved.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"

using engine::Engine;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using physicstest::MakeBall;
using physicstest::MakeEdge;
using physicstest::RunSteps;

namespace {

constexpr Vec2 kDown{0, -1};
constexpr float kReach = 0.28f;  // a marble's ground probe: just past its radius of 0.25
constexpr int kTrack = 2;
constexpr int kSecretTrack = 5;
constexpr uint32_t kTrackBit = 1u << kTrack;
constexpr uint32_t kSecretBit = 1u << kSecretTrack;

Rigidbody2D& BodyOf(GameObject& object) {
    return *object.GetComponent<Rigidbody2D>();
}

// A saw-tooth floor of short segments, from x0 for the given number of teeth.
GameObject& SawTooth(Engine& e, std::string name, float x0, int teeth, float height, int layer) {
    std::vector<Vec2> points;
    for (int i = 0; i <= teeth; ++i) points.push_back({x0 + i * 0.1f, height + (i % 2) * 0.04f});
    GameObject& floor = MakeEdge(e, std::move(points), std::move(name));
    floor.SetLayer(layer);
    return floor;
}

// Two bumpy floors on two layers, overlapping in the middle at slightly different heights, and
// balls above many points along them from touching to out of reach; they sleep or roll as they
// like. Asked one layer at a time and both at once, the paired shapes answer as the world does.
TEST(LayersHitFromBody, FindsWhatTheWholeWorldRayFindsAlongBumpyFloors) {
    Engine e;
    SawTooth(e, "Track", 0, 30, 0, kTrack);
    SawTooth(e, "SecretTrack", 1.5f, 25, 0.02f, kSecretTrack);
    std::vector<GameObject*> balls;
    for (int i = 0; i < 30; ++i)
        balls.push_back(&MakeBall(e, {0.2f + i * 0.12f, 0.2f + (i % 5) * 0.03f}, 0.25f,
                                  "Ball" + std::to_string(i)));
    int both = 0;
    for (int step = 0; step < 40; ++step) {
        RunSteps(e, 1);
        for (GameObject* ball : balls) {
            Rigidbody2D& body = BodyOf(*ball);
            uint32_t world = 0;
            for (uint32_t bit : {kTrackBit, kSecretBit}) {
                // The ball's own circle is left out of the world ray by starting inside it.
                if (e.physics().Raycast(body.position(), kDown, kReach, bit)) world |= bit;
                ASSERT_EQ(e.physics().LayersHitFromBody(body, kDown, kReach, bit), world & bit)
                    << ball->name() << " at step " << step << " on layer bit " << bit;
            }
            ASSERT_EQ(e.physics().LayersHitFromBody(body, kDown, kReach, kTrackBit | kSecretBit),
                      world)
                << ball->name() << " at step " << step;
            both += world == (kTrackBit | kSecretBit) ? 1 : 0;
        }
    }
    EXPECT_GT(both, 50) << "balls over the middle should stand over both floors";
}

struct GroundCase {
    const char* name;
    Vec2 floorAt;    // the floor: a flat segment 2 wide centred here, made after the ball
    int floorLayer;  // its layer
    float distance;  // the probe's length
    uint32_t mask;   // the layers probed
    bool stepFirst;  // whether a step runs between making the floor and probing
    uint32_t found;  // the layers the probe should report
};

// Names the case in test names and failure messages.
void PrintTo(const GroundCase& c, std::ostream* os) {
    *os << c.name;
}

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
    EXPECT_EQ(e.physics().LayersHitFromBody(BodyOf(ball), kDown, c.distance, c.mask), c.found);
}

constexpr uint32_t kAll = engine::kAllLayers;
constexpr uint32_t kZero = 1u << 0;

INSTANTIATE_TEST_SUITE_P(
    LayersHitFromBody, Ground,
    testing::Values(
        GroundCase{"JustBelow", {0, -0.26f}, 0, kReach, kAll, true, kZero},
        GroundCase{"MadeSinceTheLastStep", {0, -0.26f}, 0, kReach, kAll, false, kZero},
        GroundCase{"BeyondTheProbe", {0, -0.3f}, 0, kReach, kAll, true, 0},
        GroundCase{"MaskedOut", {0, -0.26f}, 0, kReach, 1u << 5, true, 0},
        GroundCase{"OnALayerTheBallNeverMeets", {0, -0.26f}, 7, kReach, kAll, true, 0},
        GroundCase{"FarBelowWithALongRay", {0, -3}, 0, 4, kAll, true, kZero},
        GroundCase{"FarBelowOnALayerTheBallNeverMeets", {0, -3}, 7, 4, kAll, true, 0},
        GroundCase{
            "OnlyTheLayersAskedFor", {0, -0.26f}, 4, kReach, (1u << 4) | (1u << 6), true, 1u << 4}),
    [](const testing::TestParamInfo<GroundCase>& info) { return info.param.name; });

TEST(LayersHitFromBody, ABodySwitchedOffProbesThroughTheWorld) {
    Engine e;
    MakeEdge(e, {{-1, -0.26f}, {1, -0.26f}}, "Floor");
    GameObject& ball = MakeBall(e, {0, 0});
    BodyOf(ball).SetGravityScale(0);
    RunSteps(e, 1);
    BodyOf(ball).SetSimulated(false);
    EXPECT_EQ(e.physics().LayersHitFromBody(BodyOf(ball), kDown, kReach, kAll), kZero);
}

}  // namespace
