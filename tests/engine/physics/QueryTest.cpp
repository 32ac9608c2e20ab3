/*
 * Builds small worlds of named colliders, asks them rays, point and circle overlaps, and layer
 * questions, and compares the names that come back in order. HitNames and Names turn results into
 * name lists, so a failed match shows which object was missing or out of place. Only the falling
 * ball test runs steps; the other queries come straight after the colliders are made, so they also
 * need new shapes to be visible without a step. The ray tests on RayScene share one row of boxes
 * but get a fresh engine per test, so a setting changed in one does not reach the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Engine;
using engine::GameObject;
using engine::RaycastHit2D;
using engine::Vec2;
using physicstest::MakeBall;
using physicstest::MakeBox;
using physicstest::MakeEdge;
using physicstest::Names;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

std::vector<std::string> HitNames(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject().name());
    return names;
}

// Three unit boxes along the x axis, made far ones first so creation order differs from
// distance order, one of them on layer 5 and one a trigger.
class RayScene : public testing::Test {
protected:
    // A box one unit wide has its near face half a unit before its centre, so a ray from the
    // origin along x enters at 1.5, 3.5 and 5.5.
    RayScene() {
        MakeBox(e, {6, 0}, {1, 1}, "Far");
        MakeBox(e, {2, 0}, {1, 1}, "Near").SetLayer(5);
        MakeBox(e, {4, 0}, {1, 1}, "Middle", true);
    }
    Engine e;
};

TEST_F(RayScene, RaycastAllReturnsEveryHitNearestFirst) {
    auto hits = e.physics().RaycastAll({0, 0}, {1, 0});
    ASSERT_THAT(HitNames(hits), ElementsAre("Near", "Middle", "Far"));
    EXPECT_NEAR(hits[0].distance, 1.5f, 0.02f);
    EXPECT_NEAR(hits[1].distance, 3.5f, 0.02f);
    EXPECT_NEAR(hits[2].distance, 5.5f, 0.02f);
    EXPECT_NEAR(hits[0].point.x, 1.5f, 0.02f);
    // The normal faces back against the ray, out of the box's left side.
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
    // The boxes have no Rigidbody2D on them, so the hit has none to give.
    EXPECT_EQ(hits[0].rigidbody(), nullptr);
}

TEST_F(RayScene, RaycastAllHonoursMaskDistanceAndTriggerSetting) {
    uint32_t notFive = engine::kAllLayers & ~(1u << 5);
    EXPECT_THAT(HitNames(e.physics().RaycastAll({0, 0}, {1, 0}, 100, notFive)),
                ElementsAre("Middle", "Far"));
    // Four units reach x = 4, past Middle's face at 3.5 and short of Far's at 5.5. Were the
    // distance multiplied by the direction's length of 2, the ray would reach 8 and Far would join
    // the list.
    EXPECT_THAT(HitNames(e.physics().RaycastAll({0, 0}, {2, 0}, 4)), ElementsAre("Near", "Middle"))
        << "the distance counts in units, whatever the direction's length";
    EXPECT_THAT(HitNames(e.physics().RaycastAll({0, 0}, {1, 0}, 100, 1u << 5)),
                ElementsAre("Near"));
    e.physics().queriesHitTriggers = false;
    EXPECT_THAT(HitNames(e.physics().RaycastAll({0, 0}, {1, 0})), ElementsAre("Near", "Far"));
    EXPECT_THAT(HitNames(e.physics().RaycastAll({0, 0}, {-1, 0})), IsEmpty());
}

TEST_F(RayScene, RaycastGivesTheNearestAcceptedHit) {
    // With layer 5 masked out, the nearest box is skipped rather than ending the search, and the
    // trigger behind it is the answer.
    auto nearest = e.physics().Raycast({0, 0}, {1, 0}, 100, engine::kAllLayers & ~(1u << 5));
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->gameObject().name(), "Middle");
    EXPECT_NEAR(nearest->distance, 3.5f, 0.02f);
    EXPECT_FALSE(e.physics().Raycast({0, 0}, {0, 1}));
    EXPECT_FALSE(e.physics().Raycast({0, 0}, {0, 0})) << "a zero direction meets nothing";
}

TEST(Raycast, MeetsAColliderOfManyShapesOnceWhereItFirstEntersIt) {
    Engine e;
    // A U of three segments, and a split concave polygon: the ray crosses each one twice.
    MakeEdge(e, {{1, 1}, {1, -1}, {3, -1}, {3, 1}}, "Cup");
    GameObject& yoke = e.CreateObject("Yoke");
    yoke.SetPosition({5, 0, 0});
    yoke.AddComponent<engine::PolygonCollider2D>().SetPoints(
        {{0, -1}, {3, -1}, {3, 1}, {2, 1}, {2, 0}, {1, 0}, {1, 1}, {0, 1}});
    // At height 0.5 the ray passes over the cup's base and crosses its sides at x = 1 and 3. It
    // enters the yoke's left prong at 5, leaves at 6 and enters the right prong at 7, yet one hit
    // per collider is expected, at the first entry.
    auto hits = e.physics().RaycastAll({0, 0.5f}, {1, 0});
    ASSERT_THAT(HitNames(hits), ElementsAre("Cup", "Yoke"));
    EXPECT_NEAR(hits[0].point.x, 1, 0.02f);
    EXPECT_NEAR(hits[1].point.x, 5, 0.02f);
}

TEST(Raycast, SeesMovingBodiesWhereTheyAreNow) {
    Engine e;
    GameObject& ball = MakeBall(e, {0, 5}, 0.5f);
    physicstest::RunSteps(e, 30);
    float y = ball.position().y;
    // Cast upwards from below the ball, so the hit is the lowest point of the circle, one radius
    // under its centre.
    auto hit = e.physics().Raycast({0, -10}, {0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, y - 0.5f, 0.02f);
    EXPECT_EQ(hit->rigidbody(), ball.GetComponent<engine::Rigidbody2D>());
}

TEST(Overlap, PointFindsEveryAreaColliderContainingItInCreationOrder) {
    Engine e;
    MakeBox(e, {0, 0}, {2, 2}, "Solid");
    MakeEdge(e, {{-1, 0}, {1, 0}}, "Line");  // passes through the point, but has no area
    MakeBox(e, {0.5f, 0}, {2, 2}, "Zone", true);
    MakeBall(e, {0.2f, 0}, 0.5f, "Ball");
    MakeBox(e, {3, 0}, {1, 1}, "Away");
    // This box covers the point, so only its being disabled can keep it out of the results.
    MakeBox(e, {0, 0}, {1, 1}, "Off").GetComponent<BoxCollider2D>()->SetEnabled(false);
    MakeBox(e, {0, 0}, {1, 1}, "Masked").SetLayer(7);

    uint32_t notSeven = engine::kAllLayers & ~(1u << 7);
    EXPECT_THAT(Names(e.physics().OverlapPointAll({0.1f, 0.1f}, notSeven)),
                ElementsAre("Solid", "Zone", "Ball"));
    EXPECT_THAT(Names(e.physics().OverlapPointAll({0.1f, 0.1f}, 1u << 7)), ElementsAre("Masked"));
    e.physics().queriesHitTriggers = false;
    EXPECT_THAT(Names(e.physics().OverlapPointAll({0.1f, 0.1f}, notSeven)),
                ElementsAre("Solid", "Ball"));
    EXPECT_THAT(e.physics().OverlapPointAll({10, 10}), IsEmpty());
}

TEST(Overlap, CircleFindsWhatItTouchesEdgesIncluded) {
    Engine e;
    MakeEdge(e, {{-1, 1}, {1, 1}}, "Line");
    MakeBox(e, {3, 0}, {1, 1}, "Box");
    MakeBox(e, {10, 0}, {1, 1}, "FarBox");
    // The line is 1 away, within 1.1, while the box's left face is at x = 2.5.
    EXPECT_THAT(Names(e.physics().OverlapCircleAll({0, 0}, 1.1f)), ElementsAre("Line"));
    // The line's nearest point is its end (1, 1), about 0.71 away, and the box's is (2.5, 0.5),
    // exactly 1 away.
    EXPECT_THAT(Names(e.physics().OverlapCircleAll({1.5f, 0.5f}, 1.2f)),
                ElementsAre("Line", "Box"));
    EXPECT_THAT(e.physics().OverlapCircleAll({0, 0}, 0.5f), IsEmpty());
}

TEST(Layers, NamesGiveMasks) {
    physicstest::LogCapture log;
    Engine e;
    auto& physics = e.physics();
    physics.SetLayerName(8, "Slide Layer");
    physics.SetLayerName(15, "SecretLoop Layer");
    EXPECT_EQ(physics.NameToLayer("Default"), 0);
    EXPECT_EQ(physics.NameToLayer("Slide Layer"), 8);
    EXPECT_EQ(physics.NameToLayer("Nowhere"), -1);
    EXPECT_EQ(physics.LayerToName(15), "SecretLoop Layer");
    EXPECT_EQ(physics.GetMask({"Slide Layer", "SecretLoop Layer"}), (1u << 8) | (1u << 15));
    // An unknown name adds no bit and is logged, and the known names beside it still count.
    EXPECT_EQ(physics.GetMask({"Slide Layer", "Nowhere"}), 1u << 8);
    EXPECT_TRUE(log.Has({"Nowhere"}));
    // Layers are bits of a 32-bit mask, so 32 is one past the last and -1 is before the first.
    // Both calls must be logged with the number they were given.
    physics.SetLayerName(32, "Too far");
    physics.SetLayerCollision(-1, 3, false);
    EXPECT_TRUE(log.Has({"SetLayerName", "32"}));
    EXPECT_TRUE(log.Has({"SetLayerCollision", "-1"}));
    EXPECT_TRUE(physics.LayersCollide(3, 3));
}

}  // namespace
