// A placed piece is the type of the template it was made from, whatever its running number or
// a later rename puts into its name.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "marbles/TheBall.h"
#include "pieces/SlideScript.h"
#include "tests/core/GameRun.h"
#include "tests/engine/platform/TestSupport.h"

namespace {

using core_test::GameRun;

// A test name from a piece name: its letters and digits.
std::string NameOf(std::string_view pieceName) {
    std::string name;
    for (char c : pieceName)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

class PieceTypeTest : public testing::Test {
protected:
    PieceTypeTest() { run.game->CloseAllPanels(); }

    // A piece bought through the shop, then named as a save or a rename may name it.
    engine::GameObject& Bought(std::string_view code, const std::string& name) {
        engine::GameObject* piece = run.engine.Find(run.Bought(code).Name);
        if (!piece) throw std::runtime_error("no piece bought for " + std::string(code));
        piece->SetName(name);
        return *piece;
    }
    // One of the game's marbles dropped into the piece's entrance from just above it.
    engine::GameObject& DropInto(engine::GameObject& piece) {
        auto tmpl =
            run.engine.Service<tumblewick::GameContent>().resources().Load("Marbles/TheBall");
        if (!tmpl) throw std::runtime_error(tmpl.error());
        const engine::Vec3 in = piece.FindChild("InBlock")->position();
        return engine::Instantiate(run.engine, **tmpl, {in.x, in.y + 0.6f, 0}, 0);
    }

    platform_test::LogCapture log;
    platform_test::TempFolder folder;
    GameRun run{folder.path()};
};

struct GoalCase {
    const char* code;
    const char* name;
    bool goal;
};

// Names the case in test names and failure messages.
void PrintTo(const GoalCase& c, std::ostream* os) {
    *os << c.name;
}

class GoalTypeTest : public PieceTypeTest, public testing::WithParamInterface<GoalCase> {};

TEST_P(GoalTypeTest, OnlyTheGoalSwallowsTheMarblesThatEnterIt) {
    const GoalCase& c = GetParam();
    engine::GameObject& piece = Bought(c.code, c.name);
    EXPECT_EQ(piece.GetComponent<tumblewick::SlideScript>()->IsType("ID001"), c.goal);
    engine::Ref<engine::GameObject> marble = &DropInto(piece);
    run.wallet().SetPoints(0);
    run.Run(1);
    // A goal drains the marble a quarter of a second after it enters; a slide carries it on.
    EXPECT_EQ(!marble || !marble->GetComponent<tumblewick::TheBall>()->canEarn, c.goal);
}

INSTANTIATE_TEST_SUITE_P(
    Names, GoalTypeTest,
    testing::Values(GoalCase{"ID003", "ID003_TubeSlide7x4(Clone)1001", false},
                    GoalCase{"ID003", "ID003_TubeSlide7x4(Clone)10010", false},
                    GoalCase{"ID016", "ID016_TubeSlide4x3(Clone)2001", false},
                    GoalCase{"ID001", "ID001_TubeTeleporterEntrance1x1(Clone)7", true},
                    GoalCase{"ID001", "ID001_TubeTeleporterEntrance1x1(Clone)2002", true}),
    [](const testing::TestParamInfo<GoalCase>& info) { return NameOf(info.param.name); });

struct PanelCase {
    const char* code;
    const char* name;
    bool dispenser;
};

// Names the case in test names and failure messages.
void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelTypeTest : public PieceTypeTest, public testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTypeTest, ThePieceTabShowsTheDispenserPanelOnlyForADispenser) {
    const PanelCase& c = GetParam();
    engine::GameObject& piece = Bought(c.code, c.name);
    run.game->SelectSlide(*piece.GetComponent<tumblewick::SlideScript>());
    ASSERT_TRUE(run.game->selection.pieceTab);
    run.game->selection.pieceTab->onClick.Raise();
    EXPECT_EQ(run.game->selection.rightTopSpawnSubPanel->activeSelf(), c.dispenser);
    EXPECT_EQ(run.game->selection.rightTopPieceSubPanel->activeSelf(), !c.dispenser);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PanelTypeTest,
    testing::Values(PanelCase{"ID003", "ID003_TubeSlide7x4(Clone)1000", false},
                    PanelCase{"ID002", "ID002_TubeSlide4x2(Clone)20001", false},
                    PanelCase{"ID000", "ID000_TubeTeleporterExit1x1(Clone)3", true}),
    [](const testing::TestParamInfo<PanelCase>& info) { return NameOf(info.param.name); });

}  // namespace
