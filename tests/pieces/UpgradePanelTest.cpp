/*
 * Checks what the upgrade panel shows for a selected piece and how it reacts to the wallet. Select
 * buys a piece through the shop, empties the wallet and hands entry and piece straight to the
 * panel, so each test starts from a panel that cannot afford anything. From there the tests change
 * the wallet and read the texts, the affordable flag and the overlay that greys the button.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "pieces/UpgradeButtonScript.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/pieces/ShopFixture.h"

namespace {

using shop_test::ShopTest;
using tumblewick::UpgradeButtonScript;

class UpgradePanelTest : public ShopTest {
protected:
    using ShopTest::ShopTest;

    void SetUp() override {
        // The scene has to exist before the panel can be looked up in it. UseSetUpScene keeps the
        // same order.
        ShopTest::SetUp();
        UsePanel();
    }
    void UseSetUpScene() {
        ShopTest::UseSetUpScene();
        UsePanel();
    }
    void UsePanel() {
        panel = &Get<UpgradeButtonScript>(
            "UI Canvas/RightPanel/RightDomPanel/Right Top Panel/Piece Sub Panel");
        ASSERT_NE(panel, nullptr);
    }

    /// Buys a piece of the type and shows it in the panel.
    void Select(const std::string& code) {
        // Rich enough to buy, then emptied, so that a purchase never leaves points that would make
        // the upgrade affordable.
        wallet->totalPoints = 1e12;
        Buy(code);
        wallet->totalPoints = 0;
        wallet->setPointsText();
        auto pieces = Pieces(code);
        ASSERT_FALSE(pieces.empty()) << code;
        // Pieces lists them in buying order, so the last one is the piece just bought.
        panel->SlideSelected(Entry(code), *pieces.back());
    }

    std::string Earnings() { return panel->earningsText->text; }
    std::string Caption() { return panel->upgradeText->text; }
    std::string PriceLine() { return panel->upgradePoints->text; }

    UpgradeButtonScript* panel = nullptr;
};

SHARED_SCENE_TEST_F(UpgradePanelTest, TheGoalHasNoUpgrades) {
    Select("ID001");
    EXPECT_EQ(Earnings(), "Rewards based\non total\nslides used\nper marble");
    EXPECT_EQ(Caption(), "No upgrades");
    // Continues the caption: "No upgrades" and "available" read as one sentence over two lines.
    EXPECT_EQ(PriceLine(), "available");
}

SHARED_SCENE_TEST_F(UpgradePanelTest, AFunPieceIsJustForFun) {
    Select("IDF00");
    EXPECT_EQ(Earnings(), "This piece\nis just\nfor fun!");
    EXPECT_EQ(Caption(), "No upgrades");
    EXPECT_EQ(PriceLine(), "");
}

SHARED_SCENE_TEST_F(UpgradePanelTest, SandboxModeNeedsNoUpgrades) {
    // Set before Select, because the panel is filled when the piece is selected.
    game->sandboxMode = true;
    Select("ID003");
    EXPECT_EQ(Earnings(), "Sandbox mode\nenabled");
    EXPECT_EQ(Caption(), "No upgrades");
    EXPECT_EQ(PriceLine(), "necessary");
}

SHARED_SCENE_TEST_F(UpgradePanelTest, AnOrdinaryPieceShowsLevelEarningsAndPriceAndLevelsUp) {
    Select("ID003");
    EXPECT_EQ(Earnings(), "Level 1\n$8\nper marble");
    EXPECT_EQ(Caption(), "Level Up");
    EXPECT_EQ(PriceLine(), "$2,345");
    EXPECT_FALSE(panel->affordable);
    EXPECT_FLOAT_EQ(panel->affordanceImage->color.a, 0.4f);

    panel->UpgradePiece();  // greyed out: nothing happens
    EXPECT_EQ(Entry("ID003").upgradePoints, 1);

    wallet->totalPoints = 3000;
    // totalPoints is written directly, so this call is what brings the new total to the panel.
    wallet->setPointsText();
    EXPECT_TRUE(panel->affordable);
    EXPECT_EQ(panel->affordanceImage->color.a, 0);
    panel->UpgradePiece();
    EXPECT_EQ(Entry("ID003").upgradePoints, 2);
    EXPECT_EQ(wallet->totalPoints, 3000 - 2345);
    EXPECT_EQ(Earnings(), "Level 2\n$32\nper marble");
    EXPECT_EQ(PriceLine(), "$4,690");
    // 3000 - 2345 leaves 655, far below the next price of 4690, which is twice the first.
    EXPECT_FALSE(panel->affordable);
}

SHARED_SCENE_TEST_F(UpgradePanelTest, ThePanelFollowsTheWalletEvenWhileHidden) {
    Select("ID003");
    ASSERT_FALSE(panel->affordable);
    // Hidden before the points arrive, so the panel has to learn of the change while inactive.
    panel->gameObject().SetActive(false);
    wallet->addPoints(2000);  // with the base rate alone enough for the 2,345 upgrade
    panel->gameObject().SetActive(true);
    EXPECT_TRUE(panel->affordable);
    EXPECT_EQ(panel->affordanceImage->color.a, 0);
    // Spends the whole balance, which must grey the button again without a new selection.
    ASSERT_TRUE(wallet->SpendPoints(wallet->GetPoints()));
    EXPECT_FALSE(panel->affordable);
    EXPECT_FLOAT_EQ(panel->affordanceImage->color.a, 0.4f);
}

}  // namespace
