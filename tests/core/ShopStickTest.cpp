// A game controller's right stick scrolls the shop page in view, within its ends.

#include <gtest/gtest.h>

#include "core/PanelScript.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "tests/pieces/ShopFixture.h"

namespace finishing_test {
namespace {

class ShopStickTest : public shop_test::ShopTest {
protected:
    engine::ScrollRect& Page(const char* name) {
        return Get<engine::ScrollRect>(std::string("UI Canvas/BottomPanel/") + name);
    }
    float At(const char* name) { return Page(name).normalizedPosition().x; }
    // Holds the right stick at value for frames frames of 1/60 s, then lets it go.
    void Stick(float value, int frames) {
        auto& input = engine.Service<engine::Input>().state();
        for (int i = 0; i < frames; ++i) {
            input.BeginFrame();
            input.InjectAxis("ScrollbarH", value);
            engine.RunFrame(1.0 / 60);
        }
        input.BeginFrame();
        input.InjectAxis("ScrollbarH", 0);
        engine.RunFrame(1.0 / 60);
    }
};

TEST_F(ShopStickTest, TheStickScrollsTheBuildPageBothWaysAndStopsAtTheEnds) {
    ASSERT_NEAR(At("Build Scroll"), 0, 1e-3);
    Stick(1, 10);
    const float moved = At("Build Scroll");
    EXPECT_GT(moved, 0.01f);
    EXPECT_LT(moved, 1);
    // Half the deflection, half the speed.
    Stick(0.5f, 10);
    EXPECT_NEAR(At("Build Scroll") - moved, moved / 2, moved * 0.1f);
    Stick(1, 600);
    EXPECT_NEAR(At("Build Scroll"), 1, 1e-3);
    Stick(-1, 600);
    EXPECT_NEAR(At("Build Scroll"), 0, 1e-3);
}

TEST_F(ShopStickTest, ARestingStickLeavesTheShopAlone) {
    Stick(0.005f, 30);
    EXPECT_NEAR(At("Build Scroll"), 0, 1e-3);
}

TEST_F(ShopStickTest, OnlyThePageInViewScrolls) {
    const float fun = At("Fun Scroll");
    Stick(1, 10);
    EXPECT_FLOAT_EQ(At("Fun Scroll"), fun);

    // With the fun page shown, the build page stays where it was.
    auto& shop = Get<tumblewick::PanelScript>("UI Canvas/BottomPanel");
    shop.EnableFun();
    Get<engine::Toggle>("UI Canvas/BottomPanel/Bottom Panel Fun Button").SetIsOn(true);
    engine.RunFrame(0.1);
    const float build = At("Build Scroll");
    Stick(1, 10);
    EXPECT_FLOAT_EQ(At("Build Scroll"), build);
}

}  // namespace
}  // namespace finishing_test
