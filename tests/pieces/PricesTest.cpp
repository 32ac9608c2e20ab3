/*
 * Pins what shop entries cost and earn, first against the tier table alone and then in a scene
 * whose shop ShopTest builds. The case table states the values of an entry nobody has bought yet,
 * so those checks must come before a purchase, which can step the price. Later tests reprice the
 * entries, either by calling PriceUpdate directly or through the sandbox toggle, and read back
 * prices, points and texts. The demo scene gets a fixture of its own because its prices replace
 * the tiers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/ui/Toggle.h"
#include "pieces/Catalogue.h"
#include "pieces/ShopPrices.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/pieces/ShopFixture.h"

namespace {

using shop_test::ShopTest;
using tumblewick::ButtonScript;

// Goes on counting after the first hit, so a gap between tiers shows as 0 and an overlap as 2. The
// match text may stand anywhere in the name.
int MatchingTiers(const std::string& buttonName) {
    int matches = 0;
    for (const tumblewick::PriceTier& tier : tumblewick::PriceTiers())
        if (buttonName.find(tier.match) != std::string::npos) ++matches;
    return matches;
}

TEST(PriceTiers, EveryShopButtonFallsIntoExactlyOneTier) {
    for (const auto& page : {tumblewick::BasePage(), tumblewick::FunPage()})
        for (const tumblewick::CatalogueEntry& entry : page)
            EXPECT_EQ(MatchingTiers(tumblewick::ButtonName(entry)), 1) << entry.name;
    // The top tier waits for a piece the catalogue does not have yet.
    EXPECT_EQ(MatchingTiers("ID130_FutureThing3x3Spawner"), 1);
}

// What an entry must hold before its first purchase. The code also becomes the test's name, so it
// has to be unique in the table and made of letters and digits.
struct PriceCase {
    const char* code;
    double buy;
    double upgrade;
    double levelOnePoints;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << c.code;
}

class TierPrices : public core_test::CasesFromOneSetUp<ShopTest, PriceCase> {};

TEST_P(TierPrices, FreshEntryTakesItsTier) {
    RunCase([this] {
        const PriceCase& c = GetParam();
        ButtonScript& entry = Entry(c.code);
        EXPECT_EQ(entry.buyPrice, c.buy);
        EXPECT_EQ(entry.baseBuyPrice, c.buy);
        EXPECT_EQ(entry.upgradePrice, c.upgrade);
        // The expected points are worked out with divisions and powers, so they may differ from
        // the entry's in the last bits. The prices are plain literals and are compared exactly.
        EXPECT_DOUBLE_EQ(entry.basePoints, c.levelOnePoints);
        EXPECT_EQ(entry.upgradePoints, 1);
    });
}

// Larger points are written as twice a power over a divisor: 256 is 4 to the 4th, so ID005 earns 2
// * 256 / 3, about 170.67, and 823543 is 7 to the 7th, so ID009 earns 164708.6. The ".0" matters,
// since integer division would cut 170.67 down to 170.
INSTANTIATE_TEST_SUITE_P(
    Shop, TierPrices,
    testing::Values(PriceCase{"ID000", 0, 0, 2}, PriceCase{"ID001", 50, 1e300, 2},
                    PriceCase{"ID002", 0, 123, 4}, PriceCase{"ID003", 234, 2345, 8},
                    PriceCase{"ID004", 3456, 34567, 54},
                    PriceCase{"ID005", 45678, 456789, 2 * 256.0 / 3},
                    PriceCase{"ID006", 567891, 5678910, 1562.5},
                    PriceCase{"ID009", 78910123, 789101234, 2 * 823543.0 / 10},
                    PriceCase{"ID017", 1.456e15, 1.4e16, 2 * std::pow(14.0, 14.0) / 500000},
                    PriceCase{"ID021", 1.678e17, 1.6e18, 2 * std::pow(16.0, 16.0) / 5e7},
                    PriceCase{"ID028", 2.345e24, 2.3e25, 2 * std::pow(23.0, 23.0) / 1e14},
                    PriceCase{"ID125", 3.012e30, 2.9e31, 2 * std::pow(29.0, 29.0) / 1e20},
                    PriceCase{"IDF00", 5000000, 1e300, 2}, PriceCase{"IDF01", 5e9, 1e300, 2},
                    PriceCase{"IDF02", 1, 1e300, 2}),
    [](const testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.code); });

SHARED_SCENE_TEST_F(ShopTest, PriceTextsReadAtAGlance) {
    EXPECT_EQ(PriceText("ID003"), "$234");
    EXPECT_EQ(PriceText("ID010"), "$891.01 M");
    EXPECT_EQ(LevelText("ID003"), "Level 1");
    EXPECT_EQ(LevelText("ID001"), "");
    EXPECT_EQ(LevelText("IDF01"), "");
    // This entry shows how many are left in the place where ID003 shows its level.
    EXPECT_EQ(LevelText("ID000"), "5 Left");
}

SHARED_SCENE_TEST_F(ShopTest, SandboxMakesEveryPieceFreeButDispensersAndStarterSlidesStillStep) {
    // Reprices the whole shop before anything is checked, so a button that disturbed another one's
    // price would be noticed.
    for (engine::GameObject* button : engine.FindGameObjectsWithTag("buttonTag"))
        button->GetComponent<ButtonScript>()->PriceUpdate(true);
    for (engine::GameObject* button : engine.FindGameObjectsWithTag("buttonTag"))
        EXPECT_EQ(button->GetComponent<ButtonScript>()->buyPrice, 0) << button->name();
    EXPECT_EQ(Buy("ID003"), 0);
    // The second purchase shows that the first one did not lift the price off zero.
    EXPECT_EQ(Buy("ID003"), 0);
    EXPECT_EQ(Entry("ID003").buyPrice, 0);
    Buy("ID000");
    EXPECT_EQ(Entry("ID000").buyPrice, 50000);
    Buy("ID002");
    EXPECT_EQ(Entry("ID002").buyPrice, 10);
}

SHARED_SCENE_TEST_F(ShopTest, SwitchingSandboxBackAndForthKeepsTheFirstBasePoints) {
    std::vector<double> first;
    auto buttons = engine.FindGameObjectsWithTag("buttonTag");
    // The same button list serves all three loops, so first[i] stays the value of buttons[i].
    for (engine::GameObject* button : buttons)
        first.push_back(button->GetComponent<ButtonScript>()->basePoints);
    // Even passes switch sandbox on and odd ones off: on, off, on, off, on, off. Points that were
    // scaled again on each switch would drift from the first values, and ending on "off" is what
    // lets the last check expect the normal 234.
    for (int i = 0; i < 6; ++i)
        for (engine::GameObject* button : buttons)
            button->GetComponent<ButtonScript>()->PriceUpdate(i % 2 == 0);
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->GetComponent<ButtonScript>()->basePoints, first[i])
            << buttons[i]->name();
    EXPECT_EQ(Entry("ID003").buyPrice, 234);
}

class DemoShopTest : public ShopTest {
protected:
    // Replaces the base SetUp instead of extending it, so only the demo scene is loaded.
    void SetUp() override { BuildShop("Final Scene Demo"); }
};

TEST_F(DemoShopTest, EveryEntryCostsThreeAndEarnsThree) {
    auto buttons = engine.FindGameObjectsWithTag("buttonTag");
    // Stops here on a wrong count; with an empty list the loop below would pass without checking
    // anything.
    ASSERT_EQ(buttons.size(), 9u);
    for (engine::GameObject* button : buttons) {
        const ButtonScript& entry = *button->GetComponent<ButtonScript>();
        EXPECT_EQ(entry.buyPrice, 3) << button->name();
        EXPECT_EQ(entry.baseBuyPrice, 3) << button->name();
        EXPECT_EQ(entry.upgradePrice, 3) << button->name();
        EXPECT_EQ(entry.basePoints, 3) << button->name();
    }
    // Covers both purchases: 100 goes to 97 and then to 94.
    wallet->totalPoints = 100;
    EXPECT_EQ(Buy("ID003"), 3);
    EXPECT_EQ(Entry("ID003").buyPrice, 6);
    EXPECT_EQ(Buy("ID002"), 3);
    // The same 10 that ID002 steps to in sandbox mode, reached there from 0 and here from 3.
    EXPECT_EQ(Entry("ID002").buyPrice, 10);
}

}  // namespace

namespace {

SHARED_SCENE_TEST_F(ShopTest, TheSandboxSwitchRepricesTheShopAndSaysItIsFree) {
    ASSERT_TRUE(game->sandboxButton);
    game->sandboxButton->SetIsOn(true);
    // Prices and texts are read only after a frame has run with the new switch position.
    engine.RunFrame(0.1);
    EXPECT_EQ(Entry("ID003").buyPrice, 0);
    // The strips stay: the price reads "Free" and the level is still the type's.
    EXPECT_TRUE(Entry("ID003").buyText->gameObject().activeSelf());
    EXPECT_EQ(Entry("ID003").buyText->text, "Free");
    EXPECT_TRUE(Entry("ID003").upgradeText->gameObject().activeSelf());
    EXPECT_EQ(Entry("ID003").upgradeText->text, "Level 1");
    game->sandboxButton->SetIsOn(false);
    engine.RunFrame(0.1);
    EXPECT_EQ(Entry("ID003").buyPrice, 234);
    // The points are back at the tier's 8 after the round trip, not only the price.
    EXPECT_EQ(Entry("ID003").basePoints, 8);
    EXPECT_EQ(Entry("ID003").buyText->text, "$234");
}

}  // namespace
