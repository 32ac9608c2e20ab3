/*
 * Checks the transform arithmetic between parents and children, the parent links themselves, and
 * lookup by name, path and tag. Most cases place objects through local setters and read world
 * values, or set world values and read back the local ones. Positions are compared with a small
 * tolerance because rotation brings in rounding. Destruction is deferred, so the tag index is
 * checked after a frame has run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"

using engine::Engine;
using engine::GameObject;
using engine::Vec3;

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

// The child's offset (2, -1) is scaled, then turned, then added to (10, 5). Plain it gives (12,
// 4), mirrored in x it becomes (-2, -1) and gives (8, 4), and turned by 90 degrees it becomes (1,
// 2) and gives (11, 7).
TEST(Hierarchy, WorldPositionComposesParentRotationAndMirroring) {
    Engine e;
    GameObject& piece = e.CreateObject("Piece");
    piece.SetLocalPosition({10, 5, 0});
    GameObject& out = e.CreateObject("OutBlock", &piece);
    out.SetLocalPosition({2, -1, 0});
    ExpectNear(out.position(), {12, 4, 0});
    piece.SetLocalScale({-1, 1, 1});  // mirrored
    ExpectNear(out.position(), {8, 4, 0});
    piece.SetLocalScale({1, 1, 1});
    piece.SetLocalEulerAngles({0, 0, 90});
    ExpectNear(out.position(), {11, 7, 0});
    EXPECT_NEAR(out.rotation(), 90, 1e-3);
}

// Going from world to local divides by the parent's scale: (1, 2) less (3, 1) is (-2, 1), and x
// over -1 gives (2, 1). The z scale of 0 has no inverse, yet local z must come out as 0 rather
// than infinity or NaN.
TEST(Hierarchy, AMirroredParentWithZeroZScaleStillMapsBack) {
    Engine e;
    GameObject& piece = e.CreateObject("Piece");
    piece.SetLocalPosition({3, 1, 0});
    piece.SetLocalScale({-1, 1, 0});  // how a piece chained after a mirrored one is scaled
    GameObject& in = e.CreateObject("InBlock", &piece);
    in.SetPosition({1, 2, 0});
    ExpectNear(in.localPosition(), {2, 1, 0});
    ExpectNear(in.position(), {1, 2, 0});
}

TEST(Hierarchy, WorldRotationUnderTurnedAndMirroredParents) {
    struct Case {
        float parentRotation;
        float parentScaleX;
        float wanted;
    };
    for (Case c : {Case{0, 1, 30}, Case{45, 1, 30}, Case{0, -1, 30}, Case{60, -1, -100}}) {
        Engine e;
        GameObject& parent = e.CreateObject("P");
        parent.SetLocalEulerAngles({0, 0, c.parentRotation});
        parent.SetLocalScale({c.parentScaleX, 1, 1});
        GameObject& child = e.CreateObject("C", &parent);
        child.SetRotation(c.wanted);
        float got = child.rotation();
        // Compares the angles modulo a full turn, so a rotation reported as 260 counts as equal to
        // the wanted -100.
        float diff = std::remainder(got - c.wanted, 360.0f);
        EXPECT_NEAR(diff, 0, 1e-3) << "parent " << c.parentRotation << " scale " << c.parentScaleX;
    }
}

// The setter has to undo the parent's move and scale: (5 - 3) / 2 = 1 and (1 - 3) / 2 = -1.
TEST(Hierarchy, SettingWorldPositionUnderAMovedParent) {
    Engine e;
    GameObject& parent = e.CreateObject("P");
    parent.SetLocalPosition({3, 3, 0});
    parent.SetLocalScale({2, 2, 1});
    GameObject& child = e.CreateObject("C", &parent);
    child.SetPosition({5, 1, 0});
    ExpectNear(child.localPosition(), {1, -1, 0});
    ExpectNear(child.position(), {5, 1, 0});
}

// By default the local position is recomputed, 1 - 4 = -3, so that the object stays put in the
// world. With false the local (-3, 2) is kept as it is and becomes the world position once there
// is no parent.
TEST(Hierarchy, ReparentingKeepsTheWorldPlaceUnlessAskedNotTo) {
    Engine e;
    GameObject& a = e.CreateObject("A");
    a.SetLocalPosition({4, 0, 0});
    GameObject& b = e.CreateObject("B");
    b.SetLocalPosition({1, 2, 0});
    b.SetParent(&a);
    ExpectNear(b.position(), {1, 2, 0});
    ExpectNear(b.localPosition(), {-3, 2, 0});
    b.SetParent(nullptr, false);
    ExpectNear(b.position(), {-3, 2, 0});
}

// The refused call must leave both links as they were, since a loop of parents would have no root
// to end a walk up the tree.
TEST(Hierarchy, ACycleIsRefused) {
    Engine e;
    GameObject& a = e.CreateObject("A");
    GameObject& b = e.CreateObject("B", &a);
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

// The wheel sits two levels below the object that moves and is not touched itself. Only a changed
// value is required, not a particular step.
TEST(Hierarchy, WorldVersionMovesWithAnyAncestor) {
    Engine e;
    GameObject& root = e.CreateObject("Root");
    GameObject& wheel = e.CreateObject("Wheel", &e.CreateObject("WheelParent", &root));
    uint64_t before = wheel.worldVersion();
    root.SetLocalPosition({1, 0, 0});
    EXPECT_NE(wheel.worldVersion(), before);
}

TEST(Hierarchy, FindByNamePathAndTagSeesOnlyActiveObjects) {
    Engine e;
    GameObject& cam = e.CreateObject("Main Camera");
    GameObject& quad = e.CreateObject("Quad", &cam);
    GameObject& ball1 = e.CreateObject("TheBall");
    ball1.SetTag("ballTag");
    GameObject& ball2 = e.CreateObject("TheBall");
    ball2.SetTag("ballTag");
    EXPECT_EQ(e.Find("Quad"), &quad);
    EXPECT_EQ(e.Find("Main Camera/Quad"), &quad);
    EXPECT_EQ(e.Find("/Main Camera/Quad"), &quad);
    // A path runs from parent to child, so the reversed order finds nothing even though both names
    // exist.
    EXPECT_EQ(e.Find("Quad/Main Camera"), nullptr);
    EXPECT_EQ(cam.FindChild("Quad"), &quad);
    EXPECT_EQ(e.FindWithTag("ballTag"), &ball1);
    ball1.SetActive(false);
    EXPECT_EQ(e.FindWithTag("ballTag"), &ball2);
    EXPECT_EQ(e.FindGameObjectsWithTag("ballTag").size(), 1u);
    // Switching off the camera also hides its child from the search, though the child's own flag
    // was not changed.
    cam.SetActive(false);
    EXPECT_EQ(e.Find("Quad"), nullptr);
    ball2.SetTag("");
    EXPECT_EQ(e.FindWithTag("ballTag"), nullptr);
}

TEST(Hierarchy, DestroyedTaggedObjectsLeaveTheIndex) {
    Engine e;
    for (int i = 0; i < 3; ++i) e.CreateObject("TheBall").SetTag("ballTag");
    for (auto* b : e.FindGameObjectsWithTag("ballTag")) e.Destroy(*b);
    e.RunFrame(0.01);
    EXPECT_TRUE(e.FindGameObjectsWithTag("ballTag").empty());
    e.CreateObject("TheBall").SetTag("ballTag");
    EXPECT_EQ(e.FindGameObjectsWithTag("ballTag").size(), 1u);
}

}  // namespace
