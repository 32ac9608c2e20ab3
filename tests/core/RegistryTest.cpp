// The registry of placed pieces: one record per piece, the dispenser and starter-slide counts,
// and the wallet told whether anything lies on the field.

#include <gtest/gtest.h>

#include "economy/Wallet.h"
#include "engine/scene/GameObject.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/core/GameSceneFixture.h"

namespace editing_test {
namespace {

using engine::Color;
using engine::Vec3;

// Adds, changes and removes pieces through the game script, then checks the records, counts and
// wallet flag that result. The fixture starts the scene and empties the registry, so indexes and
// counts begin at zero, and Add puts in pieces that differ just in name and colour. Later calls
// find a record by its full name. ColourRounding runs its value table on the same fixture. The
// checks read pieceData directly and take references into it after the last Add, as a growing
// vector may move its records.
class RegistryTest : public core_test::GameSceneTest {
protected:
    using GameSceneTest::GameSceneTest;

    // Clearing has to follow Start, so that nothing registered while starting is counted. The two
    // counts are fields apart from the list and need their own reset. The wallet's flag isn't
    // touched here.
    void SetUp() override {
        Start();
        game->registry.pieceData.clear();
        game->registry.numSpawners = 0;
        game->registry.numFirstPiece = 0;
    }
    // One colour serves as main, highlight and shade. Give each piece in a case its own trailing
    // number, since changes and removals go by name.
    void Add(const std::string& name, Color main = {}) {
        game->AddPiece(name, {1, 2, 0}, {1, 1, 1}, 1, 1, 1, false, main, main, main);
    }
    tumblewick::Wallet& wallet() { return *game->gameObject().GetComponent<tumblewick::Wallet>(); }
};

// A channel value handed to AddPiece and the value its record should then hold.
struct RoundCase {
    float in;
    float out;
};

// Names the case in test names and failure messages.
void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << c.in;
}
class ColourRounding : public core_test::CasesFromOneSetUp<RegistryTest, RoundCase> {
protected:
    void ExpectRounded();
};

// Binary-exact halves show the tie rule: they go to the even hundredth.
TEST_P(ColourRounding, ColoursKeepTwoDecimalsHalvesToEvenAndAlphaOne) {
    RunCase([this] { ExpectRounded(); });
}

void ColourRounding::ExpectRounded() {
    const float v = GetParam().in;
    // The value goes into different channels of the three colours, and the alphas 0.3, 0 and 0.5
    // all differ from the 1 expected of each record.
    game->AddPiece("ID003_TubeSlide7x4(Clone)0", {}, {1, 1, 1}, 1, 1, 1, false, {v, v, v, 0.3f},
                   {v, 0, 0, 0}, {0, 0, v, 0.5f});
    // The newest record is at the back, so records left by earlier cases under the same name don't
    // matter.
    const tumblewick::PieceData& record = game->registry.pieceData.back();
    EXPECT_FLOAT_EQ(record.MainColor.r, GetParam().out);
    EXPECT_FLOAT_EQ(record.MainColor.b, GetParam().out);
    EXPECT_FLOAT_EQ(record.HighlightColor.r, GetParam().out);
    EXPECT_FLOAT_EQ(record.ShadeColor.b, GetParam().out);
    EXPECT_EQ(record.MainColor.a, 1);
    EXPECT_EQ(record.HighlightColor.a, 1);
    EXPECT_EQ(record.ShadeColor.a, 1);
}
// 0.125 is 12.5 hundredths and goes down to 12, while 0.375 is 37.5 and goes up to 38; rounding
// halves up would give 0.13 and 0.63 for the first and third cases. 0.3449 and 0.996 are no ties
// and go to the nearest hundredth.
INSTANTIATE_TEST_SUITE_P(Halves, ColourRounding,
                         testing::Values(RoundCase{0.125f, 0.12f}, RoundCase{0.375f, 0.38f},
                                         RoundCase{0.625f, 0.62f}, RoundCase{0.3449f, 0.34f},
                                         RoundCase{0.996f, 1.0f}, RoundCase{0, 0}));

// ID000 counts as a dispenser and ID002 as a starter slide; ID003 raises just the total.
SHARED_SCENE_TEST_F(RegistryTest, DispensersAndStarterSlidesAreCountedByTheirCode) {
    Add("ID000_TubeTeleporterExit1x1(Clone)0");
    Add("ID000_TubeTeleporterExit1x1(Clone)1");
    Add("ID002_TubeSlide4x2(Clone)2");
    Add("ID003_TubeSlide7x4(Clone)3");
    EXPECT_EQ(game->NumOfSpawners(), 2);
    EXPECT_EQ(game->NumOfFirstPiece(), 1);
    EXPECT_EQ(game->GetPieceDataCount(), 4);
    EXPECT_EQ(game->GetAllPiecesNum(), 4.0);

    // These are the two middle records, so the list checked below also shows that the remaining
    // ones keep their order.
    game->RemovePiece("ID000_TubeTeleporterExit1x1(Clone)1");
    game->RemovePiece("ID002_TubeSlide4x2(Clone)2");
    EXPECT_EQ(game->NumOfSpawners(), 1);
    EXPECT_EQ(game->NumOfFirstPiece(), 0);
    EXPECT_EQ(game->GetPieceNames(),
              (std::vector<std::string>{"ID000_TubeTeleporterExit1x1(Clone)0",
                                        "ID003_TubeSlide7x4(Clone)3"}));
}

SHARED_SCENE_TEST_F(RegistryTest, TheWalletHearsWhenTheFirstPieceComesAndTheLastGoes) {
    // SetUp empties the registry without telling the wallet, so the flag is put down by hand; the
    // true below must then come from adding.
    wallet().SetPiecesOnField(false);
    Add("ID003_TubeSlide7x4(Clone)0");
    Add("ID004_TubeCurveOpen5x5(Clone)1");
    EXPECT_TRUE(wallet().piecesOnField);
    game->RemovePiece("ID003_TubeSlide7x4(Clone)0");
    EXPECT_TRUE(wallet().piecesOnField);
    game->RemovePiece("ID004_TubeCurveOpen5x5(Clone)1");
    EXPECT_FALSE(wallet().piecesOnField);
}

// The depth of 25 is dropped, but x stays 3.456: positions aren't rounded here, and the negative x
// scale survives.
SHARED_SCENE_TEST_F(RegistryTest, APositionChangeStoresZeroDepthAndTheScaleAsGiven) {
    Add("ID003_TubeSlide7x4(Clone)0");
    game->PieceChanged("ID003_TubeSlide7x4(Clone)0", Vec3{3.456f, -1.5f, 25}, Vec3{-1, 1, 1});
    const tumblewick::PieceData& record = game->registry.pieceData.front();
    EXPECT_EQ(record.Position, (Vec3{3.456f, -1.5f, 0}));
    EXPECT_EQ(record.Scale, (Vec3{-1, 1, 1}));
}

// Adding would turn 0.125 into 0.12 and any alpha into 1; PieceChanged keeps 0.125 and the alphas
// 0.4 and 0.5.
SHARED_SCENE_TEST_F(RegistryTest, ColourAndSettingChangesAreStoredUnrounded) {
    Add("ID000_TubeTeleporterExit1x1(Clone)0");
    game->PieceChanged("ID000_TubeTeleporterExit1x1(Clone)0", Color{0.125f, 0.2f, 0.3f, 0.4f},
                       Color{1, 1, 1, 1}, Color{0, 0, 0, 0.5f});
    game->PieceChanged("ID000_TubeTeleporterExit1x1(Clone)0", 3, 4, 2, true);
    const tumblewick::PieceData& record = game->registry.pieceData.front();
    EXPECT_EQ(record.MainColor, (Color{0.125f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(record.ShadeColor.a, 0.5f);
    EXPECT_EQ(record.Upgrade1, 3);
    EXPECT_EQ(record.Upgrade2, 4);
    EXPECT_EQ(record.Upgrade3, 2);
    EXPECT_TRUE(record.SpawnRNG);
}

// The whole name must match: one unknown name differs in its last digit, the other is just the
// leading code of an existing piece.
SHARED_SCENE_TEST_F(RegistryTest, ChangesToANameWithoutARecordChangeNothing) {
    Add("ID003_TubeSlide7x4(Clone)0");
    // A copy, not a reference, or the record would be compared with itself.
    const tumblewick::PieceData before = game->registry.pieceData.front();
    game->PieceChanged("ID003_TubeSlide7x4(Clone)9", Vec3{5, 5, 0}, Vec3{-1, 1, 1});
    game->PieceChanged("ID003_TubeSlide7x4(Clone)9", 2, 2, 2, true);
    game->PieceChanged("ID003", Color{}, Color{}, Color{});
    EXPECT_EQ(game->registry.pieceData.size(), 1u);
    EXPECT_EQ(game->registry.pieceData.front().Position, before.Position);
    EXPECT_EQ(game->registry.pieceData.front().Upgrade1, before.Upgrade1);
    EXPECT_EQ(game->registry.pieceData.front().MainColor, before.MainColor);
}

SHARED_SCENE_TEST_F(RegistryTest, TheRecordReadsBackFromItsJsonInFieldOrder) {
    tumblewick::PieceData record;
    record.Name = "ID015_TubeWheelHolder4x2(Clone)3";
    record.Position = {1.5f, -2, 0};
    record.Scale = {-1, 1, 1};
    record.Upgrade1 = 2;
    record.MainColor = {0.5f, 0.25f, 0, 1};
    const std::string text = engine::ToJson(record);
    // Position 0 means the text opens with Name, with no whitespace before it.
    EXPECT_EQ(text.find("{\"Name\":"), 0u) << text;
    EXPECT_LT(text.find("\"SpawnRNG\""), text.find("\"Style\"")) << text;
    tumblewick::PieceData back;
    ASSERT_TRUE(engine::FromJson(text, back));
    EXPECT_EQ(back.Name, record.Name);
    EXPECT_EQ(back.Scale, record.Scale);
    EXPECT_EQ(back.Upgrade1, 2);
    EXPECT_EQ(back.MainColor, record.MainColor);
}

}  // namespace
}  // namespace editing_test
