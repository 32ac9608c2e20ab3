// The piece spawner: unique names with the running number, saved names kept, settings and
// colours restored, placement next to the selected piece, registration, and clearing the field.

#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/WheelJoint2D.h"
#include "pieces/PieceSpawner.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/core/EditingFixture.h"

namespace editing_test {
namespace {

using engine::Color;
using engine::Vec3;
using tumblewick::PieceSpawner;
using tumblewick::SlideScript;

// The three colours differ, so that a mix-up of main, highlight and shade shows in the checks.
constexpr Color kMain{0.2f, 0.4f, 0.6f, 1};
constexpr Color kHigh{1, 1, 1, 1};
constexpr Color kShade{0.1f, 0.1f, 0.1f, 1};

// Fixture that buys and loads pieces through SpawnPiece on a field that starts out empty.
class SpawnerTest : public EditingTest {
protected:
    using EditingTest::EditingTest;

    // Stops at the first thing the spawner cases cannot do without: the tagged holder, its spawner
    // and a filled piece list. The frame after clearing lets the old pieces go, and the empty
    // registry is what makes counts and `pieceData.back()` in the cases refer to their own pieces.
    void SetUp() override {
        EditingTest::SetUp();
        engine::GameObject* holder = engine.FindWithTag("spawnerTag");
        ASSERT_NE(holder, nullptr);
        spawner = holder->GetComponent<PieceSpawner>();
        ASSERT_NE(spawner, nullptr);
        ASSERT_FALSE(spawner->allPieces.empty());
        spawner->KillAllPieces(false);
        Frame();
        ASSERT_TRUE(game->registry.pieceData.empty());
    }
    void UseSetUpScene() {
        EditingTest::UseSetUpScene();
        spawner = engine.FindWithTag("spawnerTag")->GetComponent<PieceSpawner>();
    }
    // A purchase passes only the type code and lets the spawner build the full name. The result is
    // the running number after the purchase, not the number in the name.
    int64_t Buy(const std::string& code, Vec3 at = {0, 0, 0}, bool dragged = false) {
        return spawner->SpawnPiece(code, false, at, {1, 1, 1}, 1, 1, 1, false, kMain, kHigh, kShade,
                                   dragged);
    }
    // A loaded piece passes its full saved name, with the second argument true. `up1` is the saved
    // upgrade value that the motor cases vary.
    int64_t Load(const std::string& name, Vec3 at, Vec3 scale = {1, 1, 1}, int up1 = 1) {
        return spawner->SpawnPiece(name, true, at, scale, up1, 1, 1, false, kMain, kHigh, kShade,
                                   false);
    }
    // Compares whole names, running number included, among the objects on the field. Null when
    // there is none, which tells a piece that exists apart from a mere record.
    engine::GameObject* Placed(const std::string& name) {
        for (engine::GameObject* piece : engine.FindGameObjectsWithTag("slideTag"))
            if (piece->name() == name) return piece;
        return nullptr;
    }
    PieceSpawner* spawner = nullptr;
};

// The name takes the current number and the call returns the next one: starting at 7, the first
// piece is named with 7 and returns 8.
SHARED_SCENE_TEST_F(SpawnerTest, PurchasesAreNamedWithTheRunningNumber) {
    spawner->pieceNum = 7;
    EXPECT_EQ(Buy("ID002"), 8);
    EXPECT_EQ(Buy("ID002"), 9);
    EXPECT_EQ(game->GetPieceNames(), (std::vector<std::string>{"ID002_TubeSlide4x2(Clone)7",
                                                               "ID002_TubeSlide4x2(Clone)8"}));
    EXPECT_NE(Placed("ID002_TubeSlide4x2(Clone)7"), nullptr);
    EXPECT_NE(Placed("ID002_TubeSlide4x2(Clone)8"), nullptr);
    EXPECT_EQ(game->NumOfFirstPiece(), 2);
}

// The two names are entered as records without spawning anything, so the registry is what marks a
// number as taken. With 0 and 1 gone, the purchase is named with 2 and returns 3.
SHARED_SCENE_TEST_F(SpawnerTest, ARunningNumberAlreadyTakenIsSkipped) {
    game->AddPiece("ID003_TubeSlide7x4(Clone)0", {}, {1, 1, 1}, 1, 1, 1, false, {}, {}, {});
    game->AddPiece("ID003_TubeSlide7x4(Clone)1", {}, {1, 1, 1}, 1, 1, 1, false, {}, {}, {});
    EXPECT_EQ(Buy("ID003"), 3);
    EXPECT_EQ(game->GetPieceNames().back(), "ID003_TubeSlide7x4(Clone)2");
}

SHARED_SCENE_TEST_F(SpawnerTest, ASavedPieceKeepsItsNameAndItsExactPlace) {
    spawner->pieceNum = 0;
    Load("ID002_TubeSlide4x2(Clone)7", {3.25f, -1.75f, 0}, {-1, 1, 1});
    engine::GameObject* piece = Placed("ID002_TubeSlide4x2(Clone)7");
    ASSERT_NE(piece, nullptr);
    // Compared exactly: a loaded piece must not be snapped to the grid, or a saved run would
    // shift.
    EXPECT_EQ(piece->position().x, 3.25f);
    EXPECT_EQ(piece->position().y, -1.75f);
    EXPECT_TRUE(piece->GetComponent<SlideScript>()->wasLoaded);
    const tumblewick::PieceData& record = game->registry.pieceData.back();
    EXPECT_EQ(record.Name, "ID002_TubeSlide4x2(Clone)7");
    EXPECT_EQ(record.Scale, (Vec3{-1, 1, 1}));
    // Loading counts up by one from 0 and does not jump to the 7 in the saved name. A later clash
    // is left to the search for a free number.
    EXPECT_EQ(spawner->pieceNum, 1);
}

// The first load keeps its 3 and moves the running number on to 4. The second finds the name taken
// and ends up with 5, not 4.
SHARED_SCENE_TEST_F(SpawnerTest, ASavedNameAlreadyOnTheFieldGetsTheNextFreeNumber) {
    spawner->pieceNum = 3;
    Load("ID002_TubeSlide4x2(Clone)3", {0, 0, 0});
    Load("ID002_TubeSlide4x2(Clone)3", {5, 0, 0});
    EXPECT_EQ(game->GetPieceNames(), (std::vector<std::string>{"ID002_TubeSlide4x2(Clone)3",
                                                               "ID002_TubeSlide4x2(Clone)5"}));
    EXPECT_NE(Placed("ID002_TubeSlide4x2(Clone)5"), nullptr);
}

SHARED_SCENE_TEST_F(SpawnerTest, TheRecordHoldsWhereThePieceEndedAndItsColours) {
    Buy("ID004", {10, 10, 0});
    const tumblewick::PieceData& record = game->registry.pieceData.back();
    engine::GameObject* piece = Placed(record.Name);
    ASSERT_NE(piece, nullptr);
    // Placement may move the piece away from the requested (10, 10), so the record is compared
    // with where the object really is.
    EXPECT_EQ(record.Position.x, piece->position().x);
    EXPECT_EQ(record.Position.y, piece->position().y);
    EXPECT_EQ(record.MainColor, kMain);
    EXPECT_EQ(record.ShadeColor, kShade);
    auto* renderer = piece->GetComponentInChildren<engine::Renderer>(true);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->material().GetColor(engine::Material::kColorMain), kMain);
    EXPECT_EQ(renderer->material().GetColor(engine::Material::kColorHighlight), kHigh);
    EXPECT_EQ(game->selectedSlide.Get(), piece->GetComponent<SlideScript>());
}

// One saved upgrade value and the motor state it has to bring back.
struct MotorCase {
    int up1;
    bool on;
};

// Names the case in test names and failure messages.
void PrintTo(const MotorCase& c, std::ostream* os) {
    *os << "up1 " << c.up1 << (c.on ? ", on" : ", off");
}
class SavedMotor : public SpawnerTest, public testing::WithParamInterface<MotorCase> {};

TEST_P(SavedMotor, AWheelPieceComesBackWithItsMotorState) {
    // Taken before loading, so that the off case can demand an unchanged message.
    const std::string before = Message();
    Load("ID015_TubeWheelHolder4x2(Clone)2", {0, 0, 0}, {1, 1, 1}, GetParam().up1);
    engine::GameObject* piece = Placed("ID015_TubeWheelHolder4x2(Clone)2");
    ASSERT_NE(piece, nullptr);
    std::vector<engine::WheelJoint2D*> joints;
    piece->GetComponentsInChildren(joints, true);
    // Without a joint the loop below would pass without checking anything.
    ASSERT_FALSE(joints.empty());
    for (auto* joint : joints) EXPECT_EQ(joint->useMotor(), GetParam().on);
    EXPECT_EQ(Message(), GetParam().on ? "Motor enabled" : before);
}
// The same coding the motor toggle writes: 2 is on, 1 is off.
INSTANTIATE_TEST_SUITE_P(OnOff, SavedMotor,
                         testing::Values(MotorCase{2, true}, MotorCase{1, false}));

// A code without a template must not use up a number: 4 comes back as 4, with no record and no
// object.
SHARED_SCENE_TEST_F(SpawnerTest, AnUnknownNameCreatesNothing) {
    spawner->pieceNum = 4;
    EXPECT_EQ(Buy("ID999"), 4);
    EXPECT_TRUE(game->registry.pieceData.empty());
    EXPECT_TRUE(engine.FindGameObjectsWithTag("slideTag").empty());
}

SHARED_SCENE_TEST_F(SpawnerTest, APieceBoughtByDraggingFollowsThePointerWhereItIs) {
    Buy("ID003", {4, 4, 0}, true);
    auto* piece = game->selectedSlide.Get();
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->following);
}

SHARED_SCENE_TEST_F(SpawnerTest, ABoughtPieceChainsOntoAMirroredSelection) {
    // The x scale of -1 makes this the mirrored piece that the purchase has to continue.
    Load("ID003_TubeSlide7x4(Clone)0", {-10, 5, 0}, {-1, 1, 1});
    Frame();
    engine::GameObject* first = Placed("ID003_TubeSlide7x4(Clone)0");
    ASSERT_NE(first, nullptr);
    game->SelectSlide(*first->GetComponent<SlideScript>());
    spawner->pieceNum = 1;
    // (30, 30) is far from the selected piece, so the two ends can only meet if chaining moved the
    // new piece.
    Buy("ID004", {30, 30, 0});
    engine::GameObject* next = Placed("ID004_TubeCurveOpen5x5(Clone)1");
    ASSERT_NE(next, nullptr);
    EXPECT_LT(next->localScale().x, 0) << "mirrored like the piece before it";
    // World positions, so the mirroring of both pieces is already included. The new piece's
    // entrance has to lie on the exit of the one before.
    const Vec3 in = next->FindChild("InBlock")->position();
    const Vec3 out = first->FindChild("OutBlock")->position();
    EXPECT_NEAR(in.x, out.x, 1e-4);
    EXPECT_NEAR(in.y, out.y, 1e-4);
    // The camera moves to the new piece in x and y but keeps its depth of -10.
    const Vec3 cam = camera().gameObject().position();
    EXPECT_NEAR(cam.x, next->position().x, 1e-4);
    EXPECT_NEAR(cam.y, next->position().y, 1e-4);
    EXPECT_EQ(cam.z, -10);
}

SHARED_SCENE_TEST_F(SpawnerTest, ABoughtPieceWithNothingSelectedLandsOnTheGrid) {
    Buy("ID002", {0, 0, 0});
    SlideScript* piece = game->selectedSlide.Get();
    ASSERT_NE(piece, nullptr);
    piece->gameObject().SetPosition({2.5f, -1.5f, 25});
    // With no last selected piece there is nothing to chain to, which leaves the rounding alone to
    // decide the place.
    game->selection.lastSelectedSlide = nullptr;
    game->snappy = true;
    game->BetterSpawn();
    // Halves go to the even neighbour: 2.5 becomes 2 and -1.5 becomes -2. The z of 25 for a
    // selected piece is left alone.
    EXPECT_EQ(piece->gameObject().position(), (Vec3{2, -2, 25}));

    game->snappy = false;
    piece->gameObject().SetPosition({2.345f, -1.125f, 25});
    game->BetterSpawn();
    EXPECT_NEAR(piece->gameObject().position().x, 2.35f, 1e-5) << "registry not empty: hundredths";
    // With snapping off the step is a hundredth, with the same rule for halves: -1.125 is exactly
    // -112.5 hundredths and goes to -112. As a float, 2.345 lies just above its half and so goes
    // up to 2.35.
    EXPECT_EQ(piece->gameObject().position().y, -1.12f);
}

SHARED_SCENE_TEST_F(SpawnerTest, KillAllPiecesClearsTheFieldAndTheRegistry) {
    Buy("ID003");
    Buy("ID000");
    ASSERT_EQ(game->NumOfSpawners(), 1);
    spawner->KillAllPieces(false);
    // Both pieces are listed for deletion at once, but the field is checked only after the next
    // frame. The dispenser count has to drop to 0 as well.
    EXPECT_EQ(spawner->goDelete.size(), 2u);
    Frame();
    EXPECT_TRUE(engine.FindGameObjectsWithTag("slideTag").empty());
    EXPECT_TRUE(game->registry.pieceData.empty());
    EXPECT_EQ(game->NumOfSpawners(), 0);
}

}  // namespace
}  // namespace editing_test
