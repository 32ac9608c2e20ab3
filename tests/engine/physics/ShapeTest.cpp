/*
 * Checks that collider shapes stay true to their objects: where transforms put them, what happens
 * when they are moved, switched, reparented, edited or destroyed, and which geometry is refused.
 * The transform tests share one path: build a Piece, Apply a Pose, run a step so that the shapes
 * catch up, then let ExpectShapesFollow probe the world with points and rays. Other tests let a
 * marble settle, change what is around it, and watch whether it wakes, falls or is pushed. Those
 * first assert that the marble rests or sleeps, since otherwise the later movement would prove
 * nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/physics/PhysicsScene.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::EdgeCollider2D;
using engine::Engine;
using engine::GameObject;
using engine::PolygonCollider2D;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;
using physicstest::MakeBall;
using physicstest::MakeEdge;
using physicstest::RunSteps;

namespace {

// A placed piece: a root with a child carrying an asymmetric polygon and another child
// carrying an edge, so mirroring, turning and scaling all show in where the shapes end up.
struct Piece {
    // The engine makes the objects and Piece only refers to them, so a Piece must not be used
    // after its Engine is gone.
    explicit Piece(Engine& e) : root(e.CreateObject("Piece")) {
        body = &e.CreateObject("Body", &root);
        body->AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {2, 0}, {0.5f, 1}});
        rail = &e.CreateObject("Rail", &root);
        rail->AddComponent<EdgeCollider2D>().SetPoints({{0, 0}, {1, 2}});
    }
    GameObject& root;
    GameObject* body;
    GameObject* rail;
};

// Looks through everything covering the point, so other colliders lying over the same spot do not
// matter. It suits colliders with an area; an edge has none and needs a ray instead.
bool Contains(Engine& e, Vec3 world, const char* name) {
    for (Collider2D* c : e.physics().OverlapPointAll(world.xy()))
        if (c->gameObject().name() == name) return true;
    return false;
}

// The shapes sit where the objects' transforms put them: points inside and outside the local
// triangle map to points inside and outside the world shape, and the world rail is met by rays
// from both sides at its middle.
void ExpectShapesFollow(Engine& e, const Piece& p) {
    // The points are given in the triangle's own frame and carried out by the same transform the
    // shape should have used, so one set of points serves any pose.
    for (Vec3 inside : {Vec3{0.5f, 0.3f}, Vec3{1.2f, 0.2f}, Vec3{0.4f, 0.6f}})
        EXPECT_TRUE(Contains(e, p.body->TransformPoint(inside), "Body"))
            << "local " << inside.x << "," << inside.y;
    // The points lie beyond different sides. At local x = 1.8, for example, the sloping side is
    // only (2 - 1.8) / 1.5 = 0.13 high, so a point at 0.8 is well outside.
    for (Vec3 outside : {Vec3{1.8f, 0.8f}, Vec3{-0.3f, 0.3f}, Vec3{0.2f, 1.1f}, Vec3{1, -0.2f}})
        EXPECT_FALSE(Contains(e, p.body->TransformPoint(outside), "Body"))
            << "local " << outside.x << "," << outside.y;
    Vec2 a = p.rail->TransformPoint({0, 0}).xy();
    Vec2 b = p.rail->TransformPoint({1, 2}).xy();
    Vec2 middle = (a + b) * 0.5f;
    // The direction along the rail turned by a quarter. It is worked out from the world end
    // points, because a stretched transform would not keep a local right angle square.
    Vec2 across = Vec2{-(b - a).y, (b - a).x}.Normalized();
    for (float side : {1.0f, -1.0f}) {
        // The ray starts one unit to one side of the rail and ends one unit beyond it, so the rail
        // is crossed halfway.
        auto hits = e.physics().RaycastAll(middle + across * side, across * -side, 2);
        // The rail's middle, local (0.5, 1), is also the tip of the body's triangle when both
        // children have the same pose. The body may therefore be hit as well, and the rail has to
        // be looked up by name.
        auto rail = std::find_if(hits.begin(), hits.end(),
                                 [](auto& h) { return h.gameObject().name() == "Rail"; });
        // Stops before the end iterator is dereferenced. A fatal assertion leaves only this
        // helper, so the calling test goes on.
        ASSERT_NE(rail, hits.end()) << "from side " << side;
        EXPECT_NEAR((rail->point - middle).Length(), 0, 0.02f);
    }
}

// One placement of a Piece. The root has its own part and both children share the other, so the
// rail and the body always move together.
struct Pose {
    const char* name;
    Vec3 rootPosition;
    float rootRotation;
    Vec3 rootScale;
    Vec3 childPosition;
    float childRotation;
    Vec3 childScale;
};

// A negative x scale mirrors. The order matters to the test that moves one piece through the whole
// list, as it decides which change follows which, such as a mirrored root going back to a plain
// one.
const Pose kPoses[] = {
    {"plain", {0, 0}, 0, {1, 1, 1}, {0, 0}, 0, {1, 1, 1}},
    {"mirrored piece", {10, 0}, 0, {-1, 1, 1}, {1, 0}, 0, {1, 1, 1}},
    {"mirrored and turned piece", {10, 3}, 90, {-1, 1, 1}, {1, 0.5f}, 0, {1, 1, 1}},
    {"turned child of a scaled piece", {-4, 2}, 30, {2, 2, 1}, {1, 0}, 45, {1, 1, 1}},
    {"stretched child of a mirrored piece",
     {0, 5},
     -60,
     {-1, 1, 1},
     {0.5f, -0.5f},
     20,
     {2, 0.5f, 1}},
    {"mirrored child", {3, 3}, 0, {1, 1, 1}, {0, 0}, 10, {-1.5f, 1, 1}},
};

// Sets position, rotation and scale on all three objects, so nothing of an earlier pose is left
// over. In "mirrored piece", the body's local (0.5, 0.3) goes to (1.5, 0.3) by the child's
// position, to (-1.5, 0.3) by the mirroring, and ends at (8.5, 0.3) in the world.
void Apply(const Pose& pose, Piece& p) {
    p.root.SetLocalPosition(pose.rootPosition);
    p.root.SetLocalEulerAngles({0, 0, pose.rootRotation});
    p.root.SetLocalScale(pose.rootScale);
    for (GameObject* child : {p.body, p.rail}) {
        child->SetLocalPosition(pose.childPosition);
        child->SetLocalEulerAngles({0, 0, pose.childRotation});
        child->SetLocalScale(pose.childScale);
    }
}

TEST(Shape, FollowsMirroredTurnedAndScaledTransforms) {
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.name);
        // A new engine for each pose, so the first step meets that pose with no earlier one behind
        // it.
        Engine e;
        Piece piece(e);
        Apply(pose, piece);
        RunSteps(e, 1);
        ExpectShapesFollow(e, piece);
    }
}

// The same piece, placed first and then moved, turned, flipped and rescaled from pose to pose.
TEST(Shape, MovesWithItsObjectsAfterTheNextStep) {
    // One engine for the whole list, so shapes that already exist have to be brought up to date at
    // each pose.
    Engine e;
    Piece piece(e);
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.name);
        Apply(pose, piece);
        RunSteps(e, 1);
        ExpectShapesFollow(e, piece);
    }
}

TEST(Shape, MovingTheRootLeavesNothingAtTheOldPlace) {
    Engine e;
    Piece piece(e);
    RunSteps(e, 1);
    ASSERT_TRUE(Contains(e, {0.5f, 0.3f}, "Body"));
    piece.root.SetPosition({20, 0, 0});
    RunSteps(e, 1);
    EXPECT_FALSE(Contains(e, {0.5f, 0.3f}, "Body"));
    // This upward ray runs through the origin, where both the triangle and the rail had a corner
    // before the move.
    EXPECT_TRUE(e.physics().RaycastAll({0, -1}, {0, 1}, 5).empty());
    EXPECT_TRUE(Contains(e, {20.5f, 0.3f}, "Body"));
}

TEST(Shape, MovingAStaticPieceWakesTheMarbleRestingOnIt) {
    Engine e;
    GameObject& shelf = MakeEdge(e, {{-2, 0}, {2, 0}}, "Shelf");
    GameObject& ball = MakeBall(e, {0, 0.3f});
    RunSteps(e, 100);
    ASSERT_TRUE(ball.GetComponent<Rigidbody2D>()->IsSleeping());
    // A sleeping body is not simulated, so the marble would hang in the air if moving the shelf
    // did not wake it.
    shelf.SetPosition({10, 0, 0});
    RunSteps(e, 30);
    EXPECT_LT(ball.position().y, -0.5f);
}

TEST(Shape, ShapeAppearingInASleepingBallPushesItOut) {
    const char* ways[] = {"switched on", "moved in"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        Engine e;
        MakeEdge(e, {{-5, 0}, {5, 0}}, "Floor");
        GameObject& ball = MakeBall(e, {0, 0.3f});
        // Compares pointers, which is enough here because way is taken from this same array.
        bool switchOn = way == ways[0];
        // At x = 0.3 the block spans 0.1 to 0.5 and the marble reaches 0.25, so they overlap, with
        // the marble's centre to the left of the block. The block to be moved waits at 8.3, clear
        // of the marble.
        GameObject& block =
            physicstest::MakeBox(e, {switchOn ? 0.3f : 8.3f, 0.3f}, {0.4f, 0.4f}, "Block");
        block.SetActive(!switchOn);
        RunSteps(e, 100);
        ASSERT_TRUE(ball.GetComponent<Rigidbody2D>()->IsSleeping());
        if (switchOn)
            block.SetActive(true);
        else
            block.SetPosition({0.3f, 0.3f, 0});
        RunSteps(e, 30);
        EXPECT_LT(ball.position().x, -0.1f) << "pushed out to the left";
    }
}

// An arch over one marble with its foot beside another: the arch's bounds hold both marbles,
// but only the one beside a segment is near enough to be disturbed.
TEST(Shape, AnEdgeAppearingWakesOnlyTheMarblesBesideItsSegments) {
    Engine e;
    MakeEdge(e, {{-10, 0}, {10, 0}}, "Floor");
    GameObject& beside = MakeBall(e, {3.3f, 0.25f}, 0.25f, "Beside");
    GameObject& below = MakeBall(e, {0, 0.25f}, 0.25f, "Below");
    RunSteps(e, 100);
    ASSERT_TRUE(beside.GetComponent<Rigidbody2D>()->IsSleeping());
    ASSERT_TRUE(below.GetComponent<Rigidbody2D>()->IsSleeping());
    std::vector<Vec2> arch;
    for (int i = 0; i <= 40; ++i) {
        // The angle runs from 0.1 to just under pi - 0.1, so the right foot ends near (2.99,
        // 0.30). That is about 0.32 from the centre of the marble beside it, leaving a gap of some
        // 0.07, while the marble below is 3 units from the curve.
        const float angle = 0.1f + (3.0416f - 0.1f) * static_cast<float>(i) / 40;
        arch.push_back({3 * std::cos(angle), 3 * std::sin(angle)});
    }
    // Shaped while off: a fresh edge's default segment would lie beside the lower marble.
    GameObject& shaped = e.CreateObject("Arch");
    shaped.SetActive(false);
    shaped.AddComponent<EdgeCollider2D>().SetPoints(std::move(arch));
    shaped.SetActive(true);
    RunSteps(e, 1);  // the step wakes what lies near new shapes as it begins
    EXPECT_FALSE(beside.GetComponent<Rigidbody2D>()->IsSleeping());
    EXPECT_TRUE(below.GetComponent<Rigidbody2D>()->IsSleeping());
}

// A load drops hundreds of shapes and makes hundreds more before the next step; the shapes
// left must still hold marbles up, and the ones dropped must not.
TEST(Shape, ShapesMadeAndDroppedInBulkBetweenStepsMeetTheRightMarbles) {
    Engine e;
    RunSteps(e, 1);
    std::vector<GameObject*> shelves;
    for (int i = 0; i < 300; ++i) {
        const float x = 2.0f * static_cast<float>(i);
        shelves.push_back(
            &MakeEdge(e, {{x - 0.5f, 0}, {x + 0.5f, 0}}, "Shelf" + std::to_string(i)));
    }
    // Held starts over Shelf0, which stays, and Falling over Shelf1, which is about to be switched
    // off.
    GameObject& held = MakeBall(e, {0, 0.5f}, 0.25f, "Held");
    GameObject& falling = MakeBall(e, {2, 0.5f}, 0.25f, "Falling");
    // Switches off the 150 odd shelves before any step has run since they were made, so shapes
    // come and go within one gap between steps.
    for (int i = 1; i < 300; i += 2) shelves[static_cast<size_t>(i)]->SetActive(false);
    // These lie only under Held. If its shelf were lost it would come to rest near -2.75 instead
    // of 0.25, while Falling has nothing below it at x = 2.
    for (int i = 0; i < 100; ++i) MakeEdge(e, {{-0.5f, -3}, {0.5f, -3}}, "Low");
    RunSteps(e, 60);
    EXPECT_NEAR(held.position().y, 0.25f, 0.05f);
    EXPECT_LT(falling.position().y, -5);
}

// A piece on its way out stops meeting anything at once, though its object lives to the end of
// the frame: queries miss it, what rested on it falls, and its trigger's exit comes once.
TEST(Shape, APieceBeingDestroyedLeavesTheSimulationAtOnce) {
    // Declared before the engine because the ContactLog keeps a reference to it and must not
    // outlive it.
    std::vector<std::string> journal;
    Engine e;
    GameObject& piece = MakeEdge(e, {{-2, 0}, {2, 0}}, "Piece");
    // The trigger is a child of the piece, so destroying the piece takes it along and has to end
    // its contact with the ball.
    physicstest::MakeBox(e, {0, 0.5f}, {1, 1}, "Zone", true, &piece);
    GameObject& ball = MakeBall(e, {0, 0.25f}, 0.25f, "Ball");
    ball.AddComponent<physicstest::ContactLog>(journal, "ball");
    RunSteps(e, 100);
    ASSERT_TRUE(ball.GetComponent<Rigidbody2D>()->IsSleeping());
    // At x = 1.5 the ray misses both the zone and the ball, so only the piece's edge can answer
    // it.
    ASSERT_TRUE(e.physics().Raycast({1.5f, 2}, {0, -1}, 5).has_value());
    // The queries that follow run with no step in between, which is what "at once" means here.
    e.Destroy(piece);
    EXPECT_FALSE(e.physics().Raycast({1.5f, 2}, {0, -1}, 5).has_value());
    EXPECT_TRUE(e.physics().OverlapPointAll({0, 0.5f}).size() == 1) << "only the ball";
    RunSteps(e, 30);
    EXPECT_LT(ball.position().y, -0.5f);
    EXPECT_EQ(
        std::count_if(journal.begin(), journal.end(),
                      [](const std::string& entry) { return entry.starts_with("ball.exit:Zone"); }),
        1);
}

TEST(Shape, MovingAColliderToAnotherRootMovesItsShape) {
    Engine e;
    GameObject& left = e.CreateObject("Left");
    GameObject& right = e.CreateObject("Right");
    right.SetPosition({10, 0, 0});
    GameObject& box = physicstest::MakeBox(e, {0, 0}, {1, 1}, "Box", false, &left);
    RunSteps(e, 1);
    // With false the box keeps its local position, so it jumps from the origin to the new parent's
    // place at x = 10.
    box.SetParent(&right, false);
    RunSteps(e, 1);
    EXPECT_FALSE(Contains(e, {0, 0}, "Box"));
    EXPECT_TRUE(Contains(e, {10, 0}, "Box"));
    e.Destroy(left);  // its static body goes with its last collider; nothing breaks
    RunSteps(e, 1);
    EXPECT_TRUE(Contains(e, {10, 0}, "Box"));
}

TEST(Shape, OffsetIsInTheObjectsOwnFrame) {
    Engine e;
    GameObject& o = e.CreateObject("Turned");
    o.SetPosition({1, 1, 0});
    o.SetRotation(90);
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize({0.5f, 0.5f});
    box.SetOffset({2, 0});
    // The offset (2, 0) turned by 90 degrees is (0, 2), and from the object at (1, 1) that gives
    // (1, 3). Left unturned it would give (3, 1), which the next line rules out.
    EXPECT_TRUE(box.OverlapPoint({1, 3}));
    EXPECT_FALSE(box.OverlapPoint({3, 1}));
}

TEST(Shape, EdgePointsSetAtRunTimeTakeEffect) {
    Engine e;
    GameObject& floor = MakeEdge(e, {{-3, 0}, {3, 0}}, "Floor");
    GameObject& ball = MakeBall(e, {0, 1});
    RunSteps(e, 100);
    ASSERT_NEAR(ball.position().y, 0.25f, 0.02f);
    floor.GetComponent<EdgeCollider2D>()->SetPoints({{-3, -2}, {0, -2.5f}, {3, -2}});
    RunSteps(e, 150);
    EXPECT_NEAR(ball.position().y, -2.5f + 0.25f, 0.05f) << "fell and rolled into the new dip";
    // The ray ends at y = -1. That is past the old line at 0 but above the new one, which is at
    // about -2.17 there, so any hit would be a leftover.
    EXPECT_TRUE(e.physics().RaycastAll({-2, 1}, {0, -1}, 2).empty()) << "the old line is gone";
}

TEST(Shape, ClosedChainKeepsABallInAndAnotherOut) {
    Engine e;
    e.physics().SetGravity({0, 0});
    // The last point repeats the first, which closes the chain into a square.
    MakeEdge(e, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}, {-2, -2}}, "Pen");
    GameObject& inside = MakeBall(e, {0, 0}, 0.2f, "Inside");
    GameObject& outside = MakeBall(e, {-5, 0.3f}, 0.2f, "Outside");
    // Full bounce with no gravity keeps the inner ball striking the walls throughout the run.
    inside.GetComponent<CircleCollider2D>()->SetBounciness(1);
    inside.GetComponent<Rigidbody2D>()->SetVelocity({23, 17});
    outside.GetComponent<Rigidbody2D>()->SetVelocity({30, 0});
    // Steps one at a time, so a ball that slips through a wall is caught at that step and not only
    // if it is still across at the end.
    for (int i = 0; i < 100; ++i) {
        e.RunFrame(engine::kFixedStep);
        Vec2 p = inside.position().xy();
        ASSERT_LT(std::max(std::abs(p.x), std::abs(p.y)), 2) << "step " << i;
        ASSERT_LT(outside.position().x, -2) << "step " << i;
    }
}

TEST(Shape, ConcaveAndManyCorneredPolygonsKeepTheirOutline) {
    Engine e;
    GameObject& o = e.CreateObject("Shapes");
    auto& ell = o.AddComponent<PolygonCollider2D>();
    ell.SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    EXPECT_TRUE(ell.OverlapPoint({2.5f, 0.5f}));
    EXPECT_TRUE(ell.OverlapPoint({0.5f, 2.5f}));
    EXPECT_TRUE(ell.OverlapPoint({0.5f, 0.5f}));
    // The point is inside the square around the L but outside its outline, so filling in the
    // concave corner would fail here.
    EXPECT_FALSE(ell.OverlapPoint({2, 2})) << "the notch stays empty";

    GameObject& round = e.CreateObject("Round");
    round.SetPosition({10, 0, 0});
    std::vector<Vec2> rim;
    for (int i = 0; i < 20; ++i) {
        float a = engine::kPi * 2 * static_cast<float>(i) / 20;
        rim.push_back({2 * std::cos(a), 2 * std::sin(a)});
    }
    auto& disc = round.AddComponent<PolygonCollider2D>();
    disc.SetPoints(rim);
    for (int i = 0; i < 12; ++i) {
        float a = engine::kPi * 2 * (static_cast<float>(i) + 0.5f) / 12;
        Vec2 d{std::cos(a), std::sin(a)};
        // The rim's corners are 2 from the centre and the middles of its sides 2 * cos(pi / 20) =
        // 1.98. So 1.85 is inside and 2.1 outside in any direction, and dropping corners to
        // simplify the shape would show.
        EXPECT_TRUE(disc.OverlapPoint(Vec2{10, 0} + d * 1.85f)) << i;
        EXPECT_FALSE(disc.OverlapPoint(Vec2{10, 0} + d * 2.1f)) << i;
    }
}

TEST(Shape, ScalingAChildObjectRemakesItsShape) {
    Engine e;
    GameObject& piece = e.CreateObject("Splitter");
    GameObject& gate = e.CreateObject("NubLeft", &piece);
    gate.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    RunSteps(e, 1);
    EXPECT_FALSE(Contains(e, {0.8f, 0}, "NubLeft"));
    gate.SetLocalScale({2, 2, 1});
    RunSteps(e, 1);
    // The radius of 0.5 doubles to 1 in the world, so 0.8 from the centre is now inside.
    EXPECT_TRUE(Contains(e, {0.8f, 0}, "NubLeft"));
    gate.SetLocalScale({0, 0, 1});  // shrunk to nothing: no shape, and no complaint
    // Capturing starts only here, so the check for silence covers just the step that meets the
    // zero scale.
    physicstest::LogCapture log;
    RunSteps(e, 1);
    EXPECT_FALSE(Contains(e, {0, 0}, "NubLeft"));
    EXPECT_TRUE(log.lines.empty());
}

TEST(Shape, BadGeometryMakesNoShapeAndSaysWhy) {
    physicstest::LogCapture log;
    Engine e;
    GameObject& bow = e.CreateObject("BowTie");
    // Joined in this order, the sides (0, 0) to (2, 2) and (2, 0) to (0, 2) cross at (1, 1).
    bow.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    GameObject& stub = e.CreateObject("Stub");
    stub.AddComponent<EdgeCollider2D>().SetPoints({{0, 0}});
    GameObject& dot = e.CreateObject("Dot");
    dot.AddComponent<CircleCollider2D>().SetRadius(-1);
    GameObject& flat = e.CreateObject("Flat");
    // Three points on one line are enough in number but enclose nothing.
    flat.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {1, 0}, {2, 0}});
    RunSteps(e, 2);
    EXPECT_TRUE(log.Has({"PolygonCollider2D on 'BowTie'", "crosses itself"}));
    EXPECT_TRUE(log.Has({"EdgeCollider2D on 'Stub'", "at least 2 points"}));
    EXPECT_TRUE(log.Has({"CircleCollider2D on 'Dot'", "radius"}));
    EXPECT_TRUE(log.Has({"PolygonCollider2D on 'Flat'", "no area"}));
    EXPECT_TRUE(e.physics().OverlapPointAll({1, 0.5f}).empty());
    // A negative friction is refused and logged, and the value from before, here the default of
    // 0.4, stays.
    bow.GetComponent<Collider2D>()->SetFriction(-1);
    EXPECT_TRUE(log.Has({"'BowTie'", "friction"}));
    EXPECT_FLOAT_EQ(bow.GetComponent<Collider2D>()->friction(), 0.4f);
}

}  // namespace
