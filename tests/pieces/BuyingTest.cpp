/*
 * Drives the shop of the loaded game scene: what pieces cost, what deleting them gives back, how
 * upgrades and overlays behave, and which pointer gestures buy. The price cases set the wallet and
 * work through Entry, Buy and Pieces, comparing Buy's result with the points expected to be spent,
 * or 0 when nothing is. The pointer cases press, move and release at places worked out from a
 * button's screen rectangle. Each deletion is followed by a frame before its effect on the wallet
 * or the field is measured.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "marbles/BallSpawnerScript.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/pieces/ShopFixture.h"

namespace {

using shop_test::ShopTest;
using tumblewick::ButtonScript;
using tumblewick::Wallet;

SHARED_SCENE_TEST_F(ShopTest, FirstDispenserAndFirstStarterSlideAreFreeTheSecondSlideCostsTen) {
    wallet->totalPoints = 100;
    EXPECT_EQ(Buy("ID000"), 0);
    EXPECT_EQ(Buy("ID002"), 0);
    EXPECT_EQ(Buy("ID002"), 10);
    EXPECT_EQ(Buy("ID002"), 20);
    EXPECT_EQ(Pieces("ID000").size(), 1u);
    EXPECT_EQ(Pieces("ID002").size(), 3u);
    // Matches the three ID002 pieces, so the dispenser is not counted.
    EXPECT_EQ(game->NumOfFirstPiece(), 3);
}

SHARED_SCENE_TEST_F(ShopTest, PricesDoubleAndADeletedPieceRefundsTheLastPrice) {
    wallet->totalPoints = 10000;
    EXPECT_EQ(Buy("ID003"), 234);
    EXPECT_EQ(Buy("ID003"), 468);
    EXPECT_EQ(Buy("ID003"), 936);
    auto slides = Pieces("ID003");
    ASSERT_EQ(slides.size(), 3u);

    double before = wallet->totalPoints;
    // Whichever piece goes, the most recent price comes back.
    slides.front()->DeleteMe(true);
    engine.RunFrame(0.1);
    EXPECT_EQ(wallet->totalPoints - before, 936);
    EXPECT_EQ(Pieces("ID003").size(), 2u);
    // With two pieces left, the next one is the third again and costs 936, not the 1,872 that
    // would follow three.
    EXPECT_EQ(Buy("ID003"), 936);
}

SHARED_SCENE_TEST_F(ShopTest, NotEnoughPointsBuysNothing) {
    // One point short of the price of 234, the closest amount that must still be refused.
    wallet->totalPoints = 233;
    EXPECT_EQ(Buy("ID003"), 0);
    EXPECT_TRUE(Pieces("ID003").empty());
    EXPECT_EQ(Entry("ID003").buyPrice, 234);
    EXPECT_FALSE(Entry("ID003").SpawnMe(true));
}

SHARED_SCENE_TEST_F(ShopTest, DispensersStepToSoldOutAndCountDown) {
    // Near 1e17 doubles lie 16 apart, and each price below is a multiple of 16, so the
    // subtractions and the refund are exact and can be compared with EXPECT_EQ.
    wallet->totalPoints = 1e17;
    // Starts with the labels before any purchase, so five purchases give six pairs to compare.
    std::vector<std::pair<std::string, std::string>> shown = {
        {PriceText("ID000"), LevelText("ID000")}};
    std::vector<double> paid;
    for (int i = 0; i < 5; ++i) {
        paid.push_back(Buy("ID000"));
        shown.emplace_back(PriceText("ID000"), LevelText("ID000"));
    }
    // After the free one and the 50,000, each price is 5,000 times the one before: 50,000 * 5,000
    // = 2.5e8, and so on up to 6.25e15.
    EXPECT_EQ(paid, (std::vector<double>{0, 50000, 2.5e8, 1.25e12, 6.25e15}));
    std::vector<std::pair<std::string, std::string>> expected = {
        {"$0", "5 Left"},
        {"$" + Wallet::shortNotation(50000), "4 Left"},
        {"$" + Wallet::shortNotation(2.5e8), "3 Left"},
        {"$" + Wallet::shortNotation(1.25e12), "2 Left"},
        {"$" + Wallet::shortNotation(6.25e15), "1 Left"},
        {"", "0 Left"},
    };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Entry("ID000").buyPrice, ButtonScript::kSoldOut);

    // A sixth is refused before anything is spent.
    double before = wallet->totalPoints;
    EXPECT_EQ(Buy("ID000"), 0);
    EXPECT_EQ(wallet->totalPoints, before);
    EXPECT_EQ(Pieces("ID000").size(), 5u);

    // Deleting one of five brings back the fifth price.
    Pieces("ID000").back()->DeleteMe(true);
    engine.RunFrame(0.1);
    EXPECT_EQ(wallet->totalPoints - before, 6.25e15);
    EXPECT_EQ(LevelText("ID000"), "1 Left");
}

SHARED_SCENE_TEST_F(ShopTest, DeletingTheOnlyDispenserRefundsItsMarbleLimitLevels) {
    Buy("ID000");
    auto dispensers = Pieces("ID000");
    ASSERT_EQ(dispensers.size(), 1u);
    engine::GameObject* child = dispensers[0]->gameObject().FindChild("BallSpawningChild");
    ASSERT_NE(child, nullptr);
    auto* spawner = child->GetComponent<tumblewick::BallSpawnerScript>();
    ASSERT_NE(spawner, nullptr);
    // Sets the level directly, without paying for it; the refund is worked out from the level
    // alone.
    spawner->maxBallLevel = 3;
    double before = wallet->totalPoints;
    dispensers[0]->DeleteMe(true);
    engine.RunFrame(0.1);
    // Level 3 is two steps above the first, worth 25 and 625. The dispenser itself was free and
    // adds nothing, so 650 comes back.
    EXPECT_EQ(wallet->totalPoints - before, 25 + 625);
    EXPECT_EQ(Entry("ID000").buyPrice, 0);
}

SHARED_SCENE_TEST_F(ShopTest, RecreatedPiecesAdvanceThePricesWithoutSpending) {
    wallet->totalPoints = 1000;
    // Puts the prices back to their start, so that what is checked below comes from the recreated
    // pieces alone.
    for (const char* code : {"ID000", "ID002", "ID003"}) Entry(code).ResetBuyPrice();
    const engine::Color white{1, 1, 1, 1};
    auto recreate = [&](const char* code, const char* saved) {
        Entry(code).SpawnPiece(saved, true, 1, 1, 1, false, {3, 4, 0}, {1, 1, 1}, white, white,
                               white);
    };
    recreate("ID000", "ID000_TubeTeleporterExit1x1(Clone)0");
    recreate("ID000", "ID000_TubeTeleporterExit1x1(Clone)1");
    recreate("ID002", "ID002_TubeSlide4x2(Clone)2");
    recreate("ID003", "ID003_TubeSlide7x4(Clone)3");
    engine.RunFrame(0.1);
    EXPECT_EQ(wallet->totalPoints, 1000);
    // Two dispensers on the field make the next one the third, at 2.5e8. One ID002 makes the next
    // cost 10, and one ID003 doubles 234 to 468.
    EXPECT_EQ(Entry("ID000").buyPrice, 2.5e8);
    EXPECT_EQ(Entry("ID002").buyPrice, 10);
    EXPECT_EQ(Entry("ID003").buyPrice, 468);
    EXPECT_EQ(LevelText("ID000"), "3 Left");
}

// Buying, reloading the saved field and deleting each count the pieces at a different moment;
// all three must agree on what the next piece costs and on what comes back.
SHARED_SCENE_TEST_F(ShopTest, ASavedFieldReloadsToThePricesItWasBoughtAtAndRefundsTheLastOne) {
    struct Row {
        const char* code;
        int bought;
    };
    // The rows include single free pieces, whose refund is 0, and five dispensers, which leave the
    // entry sold out.
    for (const Row& row : {Row{"ID000", 1}, Row{"ID000", 3}, Row{"ID000", 5}, Row{"ID002", 1},
                           Row{"ID002", 3}, Row{"ID003", 2}}) {
        SCOPED_TRACE(testing::Message() << row.bought << " of " << row.code);
        // The rows share one scene, so pieces from the row before would raise this row's prices.
        // They are cleared and the price reset before the wallet is filled, which keeps anything
        // done here out of the sums below.
        for (tumblewick::SlideScript* piece : Pieces(row.code)) piece->DeleteMe(false);
        engine.RunFrame(0.1);
        Entry(row.code).ResetBuyPrice();
        // Enough for five dispensers, with every price exact in the total.
        wallet->SetPoints(std::string(row.code) == "ID000" ? 1e17 : 1e6);
        std::vector<double> paid;
        for (int i = 0; i < row.bought; ++i) paid.push_back(Buy(row.code));
        const double boughtPrice = Entry(row.code).buyPrice;

        // Hands the game's own data straight back to it, so the field is rebuilt from what would
        // be saved and the prices have to be found again from the pieces.
        game->SetGameData(game->GetGameData());
        engine.RunFrame(0.1);
        ASSERT_EQ(Pieces(row.code).size(), static_cast<size_t>(row.bought));
        EXPECT_EQ(Entry(row.code).buyPrice, boughtPrice);
        // A sold-out entry shows no price at all, which here is the row with five dispensers.
        EXPECT_EQ(PriceText(row.code), boughtPrice == ButtonScript::kSoldOut
                                           ? ""
                                           : "$" + Wallet::shortNotation(boughtPrice));

        const double before = wallet->totalPoints;
        Pieces(row.code).back()->DeleteMe(true);
        engine.RunFrame(0.1);
        // For three dispensers, paid is 0, 50,000 and 2.5e8: deleting one returns 2.5e8, and
        // buying again costs the same 2.5e8.
        EXPECT_EQ(wallet->totalPoints - before, paid.back());
        EXPECT_EQ(Buy(row.code), paid.back());
    }
}

SHARED_SCENE_TEST_F(ShopTest, AnUpgradeWithNothingOnTheFieldRaisesNoEvent) {
    std::vector<std::pair<std::string, int>> raised;
    // Upgrader is a static member shared by the shop's entries, while the callback refers to a
    // local vector. The vector's address is the key under which the callback is removed again
    // before the vector goes out of scope.
    ButtonScript::Upgrader.Subscribe(
        [&raised](const std::string& code, int level) { raised.emplace_back(code, level); },
        &raised);
    wallet->totalPoints = 10000;
    ButtonScript& entry = Entry("ID003");
    entry.Upgrade();
    // The upgrade is paid for and counted although no event is raised: the level goes to 2 and the
    // price from 2,345 to 4,690.
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(entry.upgradePoints, 2);
    EXPECT_EQ(entry.upgradePrice, 2345 * 2);
    EXPECT_EQ(LevelText("ID003"), "Level 2");

    Buy("ID003");
    entry.Upgrade();
    ButtonScript::Upgrader.Unsubscribe(&raised);
    // Only the upgrade made with a piece on the field is heard, and it carries the new level, 3,
    // not the number of steps since the piece was bought.
    EXPECT_EQ(raised, (std::vector<std::pair<std::string, int>>{{"ID003", 3}}));
    // The piece earns base points times the level squared.
    EXPECT_EQ(Pieces("ID003").front()->GetNumbersForBall(), 8.0 * 9);
}

SHARED_SCENE_TEST_F(ShopTest, AnUpgradeThatCannotBePaidChangesNothing) {
    ButtonScript& entry = Entry("ID003");
    entry.Upgrade();
    EXPECT_EQ(entry.upgradePoints, 1);
    EXPECT_EQ(entry.upgradePrice, 2345);
    // The case never sets the wallet, so 15 is what the scene starts with, far below the upgrade
    // price of 2,345.
    EXPECT_EQ(wallet->totalPoints, 15);
}

SHARED_SCENE_TEST_F(ShopTest, OverlaysDimWhatCannotBePaid) {
    auto alpha = [&](const char* code, const char* part) {
        return Entry(code)
            .gameObject()
            .FindChild(std::string(part) + "/Affordance")
            ->GetComponent<engine::UiImage>()
            ->color.a;
    };
    EXPECT_EQ(alpha("ID002", "Purchaser"), 0);           // free
    EXPECT_FLOAT_EQ(alpha("ID003", "Purchaser"), 0.4f);  // 234 of 15
    // Each change of the points is followed by setPointsText, and the overlays are read after that
    // call.
    wallet->totalPoints = 5000;
    wallet->setPointsText();
    EXPECT_EQ(alpha("ID003", "Purchaser"), 0);
    EXPECT_EQ(alpha("ID003", "Upgrader"), 0);
    EXPECT_FLOAT_EQ(alpha("ID005", "Purchaser"), 0.4f);  // 45,678 of 5,000
    EXPECT_TRUE(Entry("ID003").GetAfford());
    wallet->totalPoints = 10;
    wallet->setPointsText();
    EXPECT_FLOAT_EQ(alpha("ID003", "Purchaser"), 0.4f);
    EXPECT_FALSE(Entry("ID003").GetAfford());
}

// --- Buying with the pointer -----------------------------------------------------------------

class ShopPointerTest : public ShopTest {
protected:
    using ShopTest::ShopTest;

    engine::Rect ButtonRect(const char* code) {
        auto& rect = *Entry(code).gameObject().GetComponent<engine::RectTransform>();
        return rect.ScreenRect();
    }
    engine::Vec2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
};

SHARED_SCENE_TEST_F(ShopPointerTest, ATapBuysAPieceAtTheCamera) {
    engine::Vec2 at = Centre(ButtonRect("ID002"));
    Press(at);
    Release(at);
    engine.RunFrame(0.1);
    ASSERT_EQ(Pieces("ID002").size(), 1u);
    EXPECT_FALSE(game->dragging);
}

SHARED_SCENE_TEST_F(ShopPointerTest, PullingAPieceOutThroughTheTopBuysItAlreadyDragged) {
    engine::Rect r = ButtonRect("ID002");
    engine::Vec2 at = Centre(r);
    Press(at);
    // The top edge is at r.y + r.height, so this lands 40 above the button and just 20 to the
    // side. The purchase is expected from the move itself, before any release, and the new piece
    // already follows the pointer.
    MoveTo({at.x + 20, r.y + r.height + 40});
    ASSERT_EQ(Pieces("ID002").size(), 1u);
    EXPECT_TRUE(game->dragging);
    EXPECT_TRUE(Pieces("ID002").front()->following);
}

SHARED_SCENE_TEST_F(ShopPointerTest, ASidewaysSlideOutOfTheButtonBuysNothing) {
    engine::Rect r = ButtonRect("ID002");
    engine::Vec2 at = Centre(r);
    Press(at);
    // As high above the button as in the pull that buys, but 300 to the side: the height reached
    // is not enough on its own.
    MoveTo({at.x + 300, r.y + r.height + 40});
    Release({at.x + 300, r.y + r.height + 40});
    engine.RunFrame(0.1);
    EXPECT_TRUE(Pieces("ID002").empty());
    EXPECT_FALSE(game->dragging);
}

// A tap buys once; a later press that jumps straight to another control or the field, as a
// finger or a script's tap does, buys nothing more, however far above the button it lands.
class PressElsewhereAfterATap : public ShopPointerTest,
                                public testing::WithParamInterface<const char*> {
protected:
    // The visible shop button whose centre lies nearest in x to the point.
    engine::GameObject* ButtonBelow(engine::Vec2 at) {
        engine::GameObject* best = nullptr;
        // Starts beyond any distance on the screen, so the first button that passes the filter is
        // taken. With none, the result stays null and the caller has to check it.
        float bestDx = 1e9f;
        for (engine::GameObject* button : engine.FindGameObjectsWithTag("buttonTag")) {
            if (!button->activeInHierarchy()) continue;
            engine::Rect r = button->GetComponent<engine::RectTransform>()->ScreenRect();
            engine::Vec2 c = Centre(r);
            engine::Vec2 screen = engine.Service<engine::EventSystem>().screenSize();
            // Skips buttons whose centre is off either side or below the screen, or lies higher
            // than the button's own height plus 210. A button 100 high may have its centre at 310
            // at most.
            if (c.x < 0 || c.x > screen.x || c.y < 0 || c.y > r.height + 210) continue;
            // The comma joins both assignments under the one condition, so distance and button
            // change together. On a tie the earlier button stays.
            if (std::abs(c.x - at.x) < bestDx) bestDx = std::abs(c.x - at.x), best = button;
        }
        return best;
    }
};

TEST_P(PressElsewhereAfterATap, BuysNothingMore) {
    // Set high so that a lack of points is unlikely to be what prevents a second purchase.
    wallet->totalPoints = 1e9;
    engine::Vec2 screen = engine.Service<engine::EventSystem>().screenSize();
    engine::Vec2 target;
    if (std::string(GetParam()) == "field") {
        target = {screen.x * 0.5f, screen.y * 0.6f};
    } else {
        target = Centre(Object(std::string("UI Canvas/") + GetParam())
                            .GetComponent<engine::RectTransform>()
                            ->ScreenRect());
    }
    // Choosing the button nearest in x keeps sideways distance from being the easy reason that
    // nothing is bought.
    engine::GameObject* button = ButtonBelow(target);
    ASSERT_NE(button, nullptr);
    // The first five characters of the button's name are the piece code, such as ID002, which
    // Pieces expects.
    const std::string code = button->name().substr(0, 5);
    engine::Vec2 at = Centre(button->GetComponent<engine::RectTransform>()->ScreenRect());
    // Without this height the later press would not resemble a pull out through the top, and the
    // case would pass without testing anything.
    ASSERT_GT(target.y, at.y + 60) << "the target lies above the button";
    Press(at);
    Release(at);
    engine.RunFrame(0.1);
    ASSERT_EQ(Pieces(code).size(), 1u) << "the tap buys";
    Press(target);
    // The small move gives the button tapped earlier a chance to mistake this press for a pull
    // that began on it.
    MoveTo(target + engine::Vec2{4, 4});
    Release(target + engine::Vec2{4, 4});
    engine.RunFrame(0.1);
    EXPECT_EQ(Pieces(code).size(), 1u) << "a press on " << GetParam() << " bought again";
    EXPECT_FALSE(game->dragging);
}

INSTANTIATE_TEST_SUITE_P(Targets, PressElsewhereAfterATap,
                         testing::Values("Snap Button", "Marble Cam Toggle",
                                         "LeftPanel/Left Panel Pullout", "field"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, so "LeftPanel/Left Panel Pullout" becomes
                             // LeftPanelLeftPanelPullout.
                             std::erase_if(name, [](char c) { return !std::isalnum(c); });
                             return name;
                         });

SHARED_SCENE_TEST_F(ShopPointerTest, APanThatDipsIntoAButtonAndLeavesThroughItsTopBuysNothing) {
    engine::Rect r = ButtonRect("ID002");
    engine::Vec2 at = Centre(r);
    engine::Vec2 above{at.x, r.y + r.height + 80};
    Press(above);
    // Goes down in steps of 20 to the button's centre and back up the same way. The way out looks
    // just like a pull that buys; the difference is that the press began 80 above the button.
    for (float y = above.y; y > at.y; y -= 20) MoveTo({at.x, y});
    for (float y = at.y; y < above.y; y += 20) MoveTo({at.x, y});
    Release(above);
    engine.RunFrame(0.1);
    EXPECT_TRUE(Pieces("ID002").empty());
    EXPECT_FALSE(game->dragging);
}

SHARED_SCENE_TEST_F(ShopPointerTest, ASlowPullOutThroughTheTopStillBuysItDragged) {
    engine::Rect r = ButtonRect("ID002");
    engine::Vec2 at = Centre(r);
    Press(at);
    // Steps of 5 give many moves inside the button before the top is crossed, and some beyond it.
    // The pull must still count, and the moves after the crossing must not buy a second piece.
    for (float y = at.y; y < r.y + r.height + 30; y += 5) MoveTo({at.x, y});
    ASSERT_EQ(Pieces("ID002").size(), 1u);
    EXPECT_TRUE(Pieces("ID002").front()->following);
}

}  // namespace
