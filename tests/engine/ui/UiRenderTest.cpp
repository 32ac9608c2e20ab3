// The interface drawn headless through SDL's software renderer, checked by its pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/graphics/Drawable.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/OrthoCamera.h"
#include "engine/render/TextCache.h"
#include "engine/render/sdl/SdlRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

// The device, the camera and the screen all take this size in SetUp, so a point of the interface
// and a pixel have the same coordinates, apart from the direction of y.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr Color kBackground{0.85f, 0.88f, 0.80f, 1};

// Sums the differences of red, green and blue, 0 for equal colours and 765 for black against
// white; alpha is left out.
int Distance(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

Color32 Opaque(Color c) {
    return ToColor32(c.WithAlpha(1));
}

class UiRender : public UiTest {
protected:
    // The device comes first because the text cache is built on it. A failed ASSERT here makes the
    // framework skip the test body, so the tests need no check of their own.
    void SetUp() override {
        device = SdlRenderDevice::CreateOffscreen(kWidth, kHeight);
        ASSERT_NE(device, nullptr);
        cache = std::make_unique<TextCache>(*device);
        camera.viewportWidth = kWidth;
        camera.viewportHeight = kHeight;
        SetScreen(kWidth, kHeight);
    }

    // Clearing first makes each image stand alone, and the pixels are read only after Flush has
    // sent the collected drawing to the device.
    Image Render() {
        device->Clear(kBackground);
        list.Begin(camera, 1);
        cache->BeginFrame(engine.time().time, 1);
        DrawContext context{list, *cache, camera, engine.time().time, 1, {kWidth, kHeight}};
        canvas->Draw(context);
        list.Flush(*device);
        return device->ReadPixels();
    }
    // The pixel at (x, y) counted from the bottom left, as the interface places things.
    static Color32 At(const Image& image, int x, int y) {
        // Image rows count from the top: in a 360-high image y 20 is row 339.
        return image.At(x, image.height - 1 - y);
    }
    // Pixels in [x0, x1) x [y0, y1) (bottom-left origin) within 60 of a colour.
    static int CountNear(const Image& image, int x0, int y0, int x1, int y1, Color32 colour) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Distance(At(image, x, y), colour) < 60 ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order, so the cache goes before the device it was built on.
    std::unique_ptr<SdlRenderDevice> device;
    std::unique_ptr<TextCache> cache;
    DrawList list;
    OrthoCamera camera;
};

TEST_F(UiRender, APanelWithATitleAndAButtonLooksAsDesignedInAPng) {
    const UiTheme& theme = kDefaultUiTheme;
    UiImage& panel = DefaultControls::CreatePanel(canvas->gameObject(), "Panel", {400, 240});
    // x 120..520, y 60..300
    Text& title = DefaultControls::CreateText(panel.gameObject(), "Title", "Options", {360, 50});
    title.alignment = TextAlign::Center;
    title.rectTransform().SetAnchoredPosition({0, 80});  // y 235..285
    Button& play = DefaultControls::CreateButton(panel.gameObject(), "Play", "Play");
    play.rectTransform().SetSizeDelta({200, 60});
    play.rectTransform().SetAnchoredPosition({0, -60});  // x 220..420, y 90..150
    Frames(1);

    Image image = Render();
    std::filesystem::path png =
        std::filesystem::temp_directory_path() / ("tw_ui_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(SavePng(image, png.string()));
    std::optional<Image> loaded = LoadImageFile(png.string());
    // Removed before the ASSERT, so a failed load leaves no file behind. The checks below read the
    // loaded copy, so they cover saving and loading too.
    std::filesystem::remove(png);
    ASSERT_TRUE(loaded);
    const Image& shot = *loaded;

    Color32 background = ToColor32(kBackground);
    EXPECT_EQ(At(shot, 20, 20), background);
    EXPECT_LT(Distance(At(shot, 150, 200), Opaque(theme.panel)), 12) << "panel body";
    EXPECT_GT(Distance(At(shot, 120, 299), Opaque(theme.panel)), 60) << "rounded corner";
    // Eight pixels under the panel's bottom edge at 60.
    Color32 shadow = At(shot, 320, 52);
    EXPECT_LT(shadow.r + shadow.g + shadow.b, background.r + background.g + background.b - 30)
        << "a soft shadow under the panel";
    // Inside the button but left of its caption, so the letters do not disturb the sample; the
    // same point is read again under the pointer.
    Color32 face = At(shot, 236, 140);
    EXPECT_LT(Distance(face, Opaque(theme.accent)), 6) << "button face";
    Color32 white = ToColor32(theme.text);
    EXPECT_GT(CountNear(shot, 140, 235, 500, 285, white), 60) << "the title is drawn";
    EXPECT_GT(CountNear(shot, 280, 100, 360, 140, white), 30) << "the caption is drawn";
    // The band between the title's bottom at 235 and the button's top at 150.
    EXPECT_EQ(CountNear(shot, 130, 160, 500, 230, white), 0) << "and nothing else is white";

    MoveTo({320, 120});
    Frames(12);
    Color32 hovered = At(Render(), 236, 140);
    EXPECT_LT(hovered.r, face.r - 10);
    EXPECT_LT(hovered.b, face.b - 10) << "hovering darkens the button clearly";
}

TEST_F(UiRender, AScrollViewCutsItsContentAtTheViewportEdge) {
    ScrollRect& scroll =
        DefaultControls::CreateScrollView(canvas->gameObject(), "List", {300, 200});
    scroll.movementType = ScrollRect::MovementType::Unrestricted;
    // Viewport x 170..442 (the scroll bar's gutter on the right), y 80..280.
    RectTransform& content = *scroll.content;
    content.SetSizeDelta({0, 500});
    content.SetAnchoredPosition({0, 50});  // its top 50 above the viewport's: its bottom at -170
    UiImage& row = Box("Row", {20, 200, 200, 100}, &content.gameObject());  // screen y 30..130
    row.color = {1, 0, 0, 1};
    Frames(1);
    Image image = Render();
    Color32 red{255, 0, 0, 255};
    // The row spans x 190..390, so x 300 lies within it at all four heights, and only the
    // viewport's edge at y 80 decides: 100 and 82 show red, 77 and 40 do not.
    EXPECT_EQ(At(image, 300, 100), red);
    EXPECT_EQ(At(image, 300, 82), red);
    EXPECT_NE(At(image, 300, 77), red) << "the part below the viewport is cut away";
    EXPECT_NE(At(image, 300, 40), red);
}

TEST_F(UiRender, APasswordFieldDrawsExactlyWhatItsMaskWouldDraw) {
    // Each call makes a field of the same size and x position, so that two of them can be compared
    // pixel by pixel.
    auto field = [&](const char* name, float y, bool password, const char* text) -> RectTransform& {
        InputField& f = DefaultControls::CreateInputField(canvas->gameObject(), name, "");
        f.rectTransform().SetSizeDelta({300, 60});
        f.rectTransform().SetAnchoredPosition({0, y});
        if (password) f.SetContentType(InputField::ContentType::Password);
        f.SetText(text);
        return f.rectTransform();
    };
    RectTransform& secret = field("Secret", 100, true, "hunter2");
    // Seven asterisks for the seven characters of the password.
    RectTransform& mask = field("Mask", 0, false, "*******");
    RectTransform& clear = field("Clear", -100, false, "hunter2");
    Frames(1);
    Image image = Render();
    // Counts pixels that differ at the same offset from each box's bottom-left corner. The first
    // rectangle's size is used for both, so the boxes must be equally large.
    auto differences = [&](const RectTransform& a, const RectTransform& b) {
        Rect ra = a.ScreenRect(), rb = b.ScreenRect();
        int n = 0;
        for (int y = 0; y < static_cast<int>(ra.height); ++y)
            for (int x = 0; x < static_cast<int>(ra.width); ++x)
                n += At(image, static_cast<int>(ra.x) + x, static_cast<int>(ra.y) + y) ==
                             At(image, static_cast<int>(rb.x) + x, static_cast<int>(rb.y) + y)
                         ? 0
                         : 1;
        return n;
    };
    EXPECT_EQ(differences(secret, mask), 0);
    EXPECT_GT(differences(secret, clear), 50) << "the comparison can tell texts apart";
}

}  // namespace
}  // namespace engine::test
