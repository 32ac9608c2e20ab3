// A world text label drawn headless through the software renderer, measured on the screenshot.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/TextRenderer.h"
#include "engine/render/Image.h"
#include "engine/scene/Engine.h"
#include "tests/engine/graphics/GraphicsScenes.h"
#include "tests/engine/platform/TestSupport.h"

namespace marblefx_test {
namespace {

constexpr engine::PixelSize kScreen{640, 360};
// As bytes this is 250, 255, 172, which meets the colour test in FaceBox: red and green above 200,
// blue below it.
constexpr engine::Color kFace{250 / 255.0f, 1, 172 / 255.0f, 1};

// The screen box of the pixels showing the label's face colour.
struct Box {
    // The limits start inside out, so the first matching pixel sets all four. While none has
    // matched, right stays at -1, which is what empty() tests; width and height mean nothing until
    // then.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    bool empty() const { return right < 0; }
    // Both edges are included: columns 10 to 12 are 3 pixels wide.
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

class TextRendererTest : public testing::Test {
protected:
    void SetUp() override {
        e.Service<engine::Graphics>().SetScreen(kScreen, 1);
        camera = &enginetest::AddMainCamera(e);
        engine::GameObject& o = e.CreateObject("Score Pop-Up");
        o.SetPosition({1, 1, 0});
        label = &o.AddComponent<engine::TextRenderer>();
        label->text = "$42";
        label->fontSize = 1;
        label->color = kFace;
    }

    // Draws one frame and measures it. The screenshot must be requested before RunFrame, since
    // that frame produces the file loaded afterwards.
    Box FaceBox() {
        const std::string path = (folder.path() / "shot.png").string();
        e.Service<engine::Graphics>().RequestScreenshot(path);
        e.RunFrame(1.0 / 60);
        std::optional<engine::Image> image = engine::LoadImageFile(path);
        EXPECT_TRUE(image.has_value());
        Box box;
        // An unreadable image has already failed the test above; the empty box just avoids
        // dereferencing nothing.
        if (!image) return box;
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) {
                const engine::Color32 c = image->At(x, y);
                // The limit on blue keeps white pixels out of the box.
                if (c.r > 200 && c.g > 200 && c.b < 200) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
            }
        return box;
    }

    // The screen pixel column and row of a world point (rows counted from the top).
    engine::Vec2 Pixel(engine::Vec2 world) const {
        engine::Vec3 s = camera->WorldToScreenPoint({world, 0});
        // The camera counts y from the bottom and the image from the top, so a y of 260 on the
        // 360-pixel screen becomes row 100.
        return {s.x, kScreen.height - s.y};
    }

    // Members are destroyed in reverse order, so the folder outlives the engine that writes into
    // it.
    platform_test::TempFolder folder;
    engine::Engine e;
    engine::Camera* camera = nullptr;
    engine::TextRenderer* label = nullptr;
};

TEST_F(TextRendererTest, DrawsTheTextCentredOnItsObjectAtItsWorldSize) {
    const Box box = FaceBox();
    ASSERT_FALSE(box.empty());
    const engine::Vec2 centre = Pixel({1, 1});
    // orthographicSize is half the visible height in world units; a size of 5 would give 360 / 10
    // = 36 pixels per unit.
    const float pixelsPerUnit = kScreen.height / (2 * camera->orthographicSize);
    EXPECT_NEAR((box.left + box.right) / 2.0f, centre.x, 0.1f * pixelsPerUnit);
    EXPECT_NEAR((box.top + box.bottom) / 2.0f, centre.y, 0.25f * pixelsPerUnit);
    // Digits and the dollar sign fill most of an em.
    EXPECT_GT(box.height(), 0.55f * pixelsPerUnit);
    EXPECT_LT(box.height(), 1.2f * pixelsPerUnit);
    EXPECT_GT(box.width(), box.height());
}

TEST_F(TextRendererTest, ZoomingOutShrinksItWithTheWorld) {
    const Box near = FaceBox();
    // Twice the visible height halves the pixels per unit, so a label 30 pixels high should shrink
    // to about 15, with 3 pixels allowed for rasterised edges.
    camera->orthographicSize *= 2;
    const Box far = FaceBox();
    ASSERT_FALSE(near.empty());
    ASSERT_FALSE(far.empty());
    EXPECT_NEAR(far.height(), near.height() / 2.0f, 3);
}

TEST_F(TextRendererTest, TransparentOrEmptyTextDrawsNothing) {
    label->color.a = 0;
    EXPECT_TRUE(FaceBox().empty());
    // Alpha is restored first, so that only the missing text can explain the second empty result.
    label->color.a = 1;
    label->text.clear();
    EXPECT_TRUE(FaceBox().empty());
}

}  // namespace
}  // namespace marblefx_test
