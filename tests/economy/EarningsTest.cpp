// What the player earns on the real game: Jacks on top of the earnings without them, and the
// "/s" line, which shows what really comes in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "app/GameState.h"
#include "core/HelpTextLauncherScript.h"
#include "economy/Wallet.h"
#include "engine/graphics/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/core/GameRun.h"
#include "tests/engine/platform/TestSupport.h"

namespace {

using core_test::GameRun;

class EarningsTest : public testing::Test {
protected:
    engine::GameObject& Object(std::string_view path) {
        engine::GameObject* found = run.engine.Find("Game")->FindChild(path);
        if (!found) throw std::runtime_error("no object Game/" + std::string(path));
        return *found;
    }
    std::string IncomeLine() {
        return Object("UI Canvas/Points Panel/Income Button/Income Text")
            .GetComponent<engine::Text>()
            ->text;
    }
    std::string Message() {
        const std::string* text = run.game->helpText ? run.game->helpText->shownText() : nullptr;
        return text ? *text : "";
    }
    // The figure of a "$12/s" line.
    static double Figure(const std::string& line) {
        EXPECT_TRUE(line.starts_with("$") && line.ends_with("/s")) << line;
        return std::stod(line.substr(1, line.size() - 3));
    }

    platform_test::LogCapture log;
    platform_test::TempFolder folder;
    GameRun run{folder.path()};
};

struct JackCase {
    int jacks;
    const char* message;
};

// Names the case in test names and failure messages.
void PrintTo(const JackCase& c, std::ostream* os) {
    *os << c.jacks << " jacks";
}

class JacksTest : public EarningsTest, public testing::WithParamInterface<JackCase> {};

TEST_P(JacksTest, TakingJacksRaisesEarningsByWhatTheMessageSays) {
    const JackCase& c = GetParam();
    tumblewick::Wallet& wallet = run.wallet();
    wallet.SetPoints(0);
    wallet.addPoints(10);
    const double without = wallet.GetPoints();
    EXPECT_EQ(without, 40);  // the boost and the base rate, as ever

    wallet.tempJacks = c.jacks;  // what a high enough income offers
    Object("UI Canvas/Points Panel/Jack Button").GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_EQ(Message(), c.message);
    wallet.SetPoints(0);
    wallet.addPoints(10);
    EXPECT_DOUBLE_EQ(wallet.GetPoints(), without * (1 + 0.05 * c.jacks));
}

INSTANTIATE_TEST_SUITE_P(Jacks, JacksTest,
                         testing::Values(JackCase{1, "Added 1 Jacks! Earnings now boosted 5%"},
                                         JackCase{5, "Added 5 Jacks! Earnings now boosted 25%"},
                                         JackCase{19, "Added 19 Jacks! Earnings now boosted 95%"},
                                         JackCase{40, "Added 40 Jacks! Earnings now boosted 200%"},
                                         JackCase{1000,
                                                  "Added 1000 Jacks! Earnings now boosted 5,000%"}),
                         [](const testing::TestParamInfo<JackCase>& info) {
                             return "Take" + std::to_string(info.param.jacks);
                         });

TEST_F(EarningsTest, TheIncomeLineShowsWhatIsCreditedPerSecondFromTheFirstSeconds) {
    run.game->CloseAllPanels();
    run.Bought("ID000");
    run.Bought("ID002");  // continues the dispenser
    tumblewick::Wallet& wallet = run.wallet();
    wallet.SetPoints(0);
    // The first marble is out after 2 s and earns on the slide a second later.
    run.Run(5);
    EXPECT_GT(Figure(IncomeLine()), 0) << "a few seconds into the run";

    run.Run(15);
    const double start = wallet.GetPoints();
    run.Run(10);
    const double credited = (wallet.GetPoints() - start) / 10;
    ASSERT_GT(credited, 1);
    // The line looks back over the same ten seconds, give or take its last second.
    EXPECT_NEAR(Figure(IncomeLine()), credited, 0.2 * credited) << IncomeLine();
    const auto state = nlohmann::json::parse(tumblewick::GameStateJson(run.engine));
    EXPECT_NEAR(state["income"].get<double>(), credited, 0.2 * credited);
}

TEST_F(EarningsTest, Screenshots) {
    const char* shots = std::getenv("TUMBLEWICK_INCOME_SHOTS");
    if (!shots) GTEST_SKIP() << "set TUMBLEWICK_INCOME_SHOTS to a folder to write them";
    run.game->CloseAllPanels();
    run.Bought("ID000");
    run.Bought("ID002");
    auto& graphics = run.engine.Service<engine::Graphics>();
    for (auto [width, height] : {std::pair{1280, 720}, {1920, 1080}, {720, 1280}}) {
        graphics.SetScreen({width, height}, 1);
        run.Run(6);
        graphics.RequestScreenshot(std::string(shots) + "/income-" + std::to_string(width) + "x" +
                                   std::to_string(height) + ".png");
        run.Run(0.1);
    }
}

}  // namespace
