/*
 * Checks the shop as UIBuilder leaves it once ShopTest has run the scene until the builder
 * finished. The tests read the finished state through the builder pointer: names and order of the
 * buttons on both pages, the loading screen, the button pictures and the layout of the row. The
 * demo scene goes through the same build under another scene name and must give its own shorter
 * shop.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "pieces/Catalogue.h"
#include "pieces/RenderTextureCacheScript.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/pieces/ShopFixture.h"

namespace {

using shop_test::ShopTest;
using testing::ElementsAre;

// Keeps the order of the children, which is the shop order the tests compare.
std::vector<std::string> ChildNames(const engine::GameObject& content) {
    std::vector<std::string> names;
    for (const engine::GameObject* child : content.children()) names.push_back(child->name());
    return names;
}

SHARED_SCENE_TEST_F(ShopTest, BuildsOneButtonPerCatalogueEntryInShopOrder) {
    std::vector<std::string> base = ChildNames(*builder->baseContent);
    // Has to stop the test on a wrong count, since fixed positions are read next.
    ASSERT_EQ(base.size(), 34u);
    EXPECT_EQ(base.front(), "ID000_TubeTeleporterExit1x1Spawner");
    EXPECT_EQ(base[3], "ID003_TubeSlide7x4Spawner");
    // Positions do not follow the codes all the way: ID021 stands at index 20.
    EXPECT_EQ(base[20], "ID021_TubeSlide3x5Spawner");
    EXPECT_EQ(base.back(), "ID125_Snail7x9Spawner");
    // The literals above pin a few places by hand, while this ties every base button to the
    // catalogue.
    for (size_t i = 0; i < base.size(); ++i)
        EXPECT_EQ(base[i], tumblewick::ButtonName(tumblewick::BasePage()[i]));
    EXPECT_THAT(ChildNames(*builder->funContent),
                ElementsAre("IDF00_Bumper2x2Spawner", "IDF01_TubeWheelHolderSolo1x1Spawner",
                            "IDF02_PinTypeC1x1Spawner"));
    // 34 base buttons and 3 fun ones. The search covers the scene, so a stray tagged button
    // outside the two pages would show up here.
    EXPECT_EQ(engine.FindGameObjectsWithTag("buttonTag").size(), 37u);
}

SHARED_SCENE_TEST_F(ShopTest, TheLoadingBarEndsExactlyFullAndTheLoadingScreenGoes) {
    // Compared exactly, so a bar that stops a rounding error short of full fails.
    EXPECT_EQ(builder->loadBar->anchorMax().x, 1.0f);
    EXPECT_FALSE(builder->loadingCanvas->activeSelf());
    EXPECT_TRUE(game->firstLoadDone());
}

SHARED_SCENE_TEST_F(ShopTest, TheFunPageWaitsOutOfViewAndThePicturesAreMade) {
    engine::GameObject* funScroll = builder->funContent->parent()->parent();
    engine::GameObject* buildScroll = builder->baseContent->parent()->parent();
    // Measured from the build page, so moving both pages together does not break the test.
    EXPECT_EQ(funScroll->GetComponent<engine::RectTransform>()->anchoredPosition().y,
              buildScroll->GetComponent<engine::RectTransform>()->anchoredPosition().y - 5000);
    // The photo studio is cleared away.
    EXPECT_FALSE(builder->allMeshes);
    EXPECT_FALSE(builder->rtScript->RTCam);
    for (engine::GameObject* button : engine.FindGameObjectsWithTag("buttonTag")) {
        auto* image =
            button->FindChild("Purchaser/RenderedTexture")->GetComponent<engine::RawImage>();
        // Looked up after the studio camera is gone, so the pictures must outlast it.
        const engine::Image* picture = builder->rtScript->PictureOf(*image);
        ASSERT_NE(picture, nullptr) << button->name();
        EXPECT_EQ(picture->width, 512);
        EXPECT_EQ(picture->height, 512);
    }
}

SHARED_SCENE_TEST_F(ShopTest, ButtonsSitInARowThatThePageHolds) {
    const auto& buttons = builder->baseContent->children();
    // Starts at -1 because the comparison is strict: a first button at x = 0 still passes, while
    // later buttons that touch or overlap their neighbour fail.
    float previousRight = -1;
    for (const engine::GameObject* button : buttons) {
        engine::Rect r = button->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_GT(r.x, previousRight) << button->name();
        previousRight = r.x + r.width;
    }
    engine::Rect page = builder->baseContent->GetComponent<engine::RectTransform>()->ScreenRect();
    // previousRight now holds the right edge of the last button, which the page must reach.
    EXPECT_GE(page.x + page.width, previousRight);
}

class DemoBuilderTest : public ShopTest {
protected:
    void SetUp() override { BuildShop("Final Scene Demo"); }
};

TEST_F(DemoBuilderTest, TheDemoShopHasNineButtonsAndNoFunPage) {
    // ElementsAre checks order too: in the demo ID004 comes before ID003.
    EXPECT_THAT(ChildNames(*builder->baseContent),
                ElementsAre("ID000_TubeTeleporterExit1x1Spawner",
                            "ID001_TubeTeleporterEntrance1x1Spawner", "ID002_TubeSlide4x2Spawner",
                            "ID004_TubeCurveOpen5x5Spawner", "ID003_TubeSlide7x4Spawner",
                            "ID022_TubeRamp5x2Spawner", "ID023_TubeCatcher4x4Spawner",
                            "ID011_TubeLoop7x4Spawner", "ID015_TubeWheelHolder4x2Spawner"));
    EXPECT_TRUE(builder->funContent->children().empty());
    EXPECT_EQ(builder->loadBar->anchorMax().x, 1.0f);
}

}  // namespace
