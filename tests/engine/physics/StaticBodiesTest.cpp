// Static colliders under one root object, as a placed piece has them: all of them follow the
// root as one, and switching them off or destroying the root leaves no body behind.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/engine/physics/PhysicsScene.h"

namespace {

using engine::Collider2D;
using engine::EdgeCollider2D;
using engine::Engine;
using engine::GameObject;
using engine::Vec2;
using physicstest::ContactLog;
using physicstest::FoundWhereItsObjectIs;
using physicstest::MakeBall;
using physicstest::MakeBox;
using physicstest::MakeEdge;
using physicstest::RunSteps;

// A floor, a wall at its right end and an exit trigger above the floor's left half, under one
// root without a rigidbody, built at the origin.
GameObject& MakePiece(Engine& e) {
    GameObject& root = e.CreateObject("Piece");
    MakeEdge(e, {{-3, 0}, {3, 0}}, "Floor", &root);
    MakeEdge(e, {{3, 0}, {3, 3}}, "Wall", &root);
    MakeBox(e, {-1.5f, 0.5f}, {3, 1}, "Exit", true, &root);
    return root;
}

int Bodies(Engine& e) {
    return e.physics().box2dWorld().GetBodyCount();
}

std::vector<Collider2D*> CollidersOf(GameObject& root) {
    std::vector<Collider2D*> colliders;
    root.GetComponentsInChildren(colliders);
    return colliders;
}

TEST(StaticBodies, MovingAndTurningTheRootCarriesEveryColliderAlong) {
    Engine e;
    GameObject& piece = MakePiece(e);
    RunSteps(e, 1);
    piece.SetPosition({10, -4, 0});
    piece.SetRotation(30);
    RunSteps(e, 1);
    for (Collider2D* c : CollidersOf(piece))
        EXPECT_TRUE(FoundWhereItsObjectIs(e, *c)) << c->gameObject().name();
    // Mirrored, as a flipped piece is: the shapes are remade.
    piece.SetLocalScale({-1, 1, 1});
    RunSteps(e, 1);
    for (Collider2D* c : CollidersOf(piece))
        EXPECT_TRUE(FoundWhereItsObjectIs(e, *c)) << c->gameObject().name() << " mirrored";
}

TEST(StaticBodies, AMarbleRollingOverTheWallsMeetsEachByName) {
    Engine e;
    GameObject& piece = MakePiece(e);
    piece.SetPosition({0, -1, 0});
    piece.SetRotation(-10);  // the floor falls to the right, towards the wall
    GameObject& ball = MakeBall(e, {-2.5f, 0});
    std::vector<std::string> journal;
    ball.AddComponent<ContactLog>(journal, "ball");
    RunSteps(e, 240);
    const auto folded = physicstest::Folded(journal);
    auto saw = [&](const std::string& entry) {
        return std::find(folded.begin(), folded.end(), entry) != folded.end();
    };
    EXPECT_TRUE(saw("ball.collide:Floor"));
    EXPECT_TRUE(saw("ball.collide:Wall"));
    EXPECT_TRUE(saw("ball.enter:Exit"));
    EXPECT_TRUE(saw("ball.exit:Exit")) << "rolled out of the exit towards the wall";
    EXPECT_GT(ball.position().x, 0) << "rests against the wall";
}

TEST(StaticBodies, SwitchingCollidersOffOrDestroyingTheRootLeavesNoBodyBehind) {
    Engine e;
    const int before = Bodies(e);
    GameObject& piece = MakePiece(e);
    RunSteps(e, 1);
    const int withPiece = Bodies(e);
    // A dragged piece keeps only its pick-up collider switched on.
    std::vector<Collider2D*> colliders = CollidersOf(piece);
    for (Collider2D* c : colliders) c->SetEnabled(false);
    RunSteps(e, 1);
    EXPECT_EQ(Bodies(e), before);
    for (Collider2D* c : colliders) c->SetEnabled(true);
    RunSteps(e, 1);
    EXPECT_EQ(Bodies(e), withPiece);
    for (Collider2D* c : colliders) EXPECT_TRUE(FoundWhereItsObjectIs(e, *c));
    e.Destroy(piece);
    RunSteps(e, 1);
    EXPECT_EQ(Bodies(e), before);
}

TEST(StaticBodies, AWallMovedUnderAnotherRootFollowsThatRoot) {
    Engine e;
    GameObject& piece = MakePiece(e);
    GameObject& other = e.CreateObject("Other");
    RunSteps(e, 1);
    GameObject& wall = *piece.children()[1];
    ASSERT_EQ(wall.name(), "Wall");
    wall.SetParent(&other);
    RunSteps(e, 1);
    other.SetPosition({5, 5, 0});
    piece.SetPosition({-5, 0, 0});
    RunSteps(e, 1);
    for (Collider2D* c : CollidersOf(piece))
        EXPECT_TRUE(FoundWhereItsObjectIs(e, *c)) << c->gameObject().name();
    EXPECT_TRUE(FoundWhereItsObjectIs(e, *wall.GetComponent<EdgeCollider2D>()));
}

}  // namespace
