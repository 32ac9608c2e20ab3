/*
 * Draws text labels into a recording device and measures where the text and its backing land, how
 * large they are and whether texels match pixels. Render runs one whole frame through the draw
 * list and the text cache, then reduces the recorded calls to bounds, telling text from backing by
 * whether a call has a texture. The tests change a label, call Render and compare bounds.
 * Rectangles are given with y going up on a 1280 x 720 canvas, while drawn bounds count rows from
 * the top, so at one pixel per unit y becomes 720 - y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/graphics/Drawable.h"
#include "engine/render/DrawList.h"
#include "engine/render/OrthoCamera.h"
#include "engine/render/TextCache.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RecordingDevice.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

using testing_support::RecordingDevice;

// Bounds of what one frame drew with textures (the text), in device pixels from the top left.
struct Drawn {
    // Starts inside out so that the first vertex sets each side. If nothing is drawn, left stays
    // greater than right, which the backing test uses to recognise that.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;  // the part of the texture shown
    TextureId texture;
    float width() const { return right - left; }
    float height() const { return bottom - top; }
};

class TextTest : public UiTest {
protected:
    // Returns the bounds of the textured calls and leaves those of the untextured ones in backing,
    // replacing the previous frame's. Backing must therefore be read before the next call.
    Drawn Render(float pixelScale = 1) {
        device.calls.clear();
        camera.viewportWidth = 1280;
        camera.viewportHeight = 720;
        // The list and the cache are begun before a canvas draws with them, and the calls are read
        // after Flush has sent the list to the device.
        list.Begin(camera, pixelScale);
        cache.BeginFrame(engine.time().time, pixelScale);
        DrawContext context{list, cache, camera, 0, pixelScale, {1280, 720}};
        for (Canvas* c : events.canvases()) c->Draw(context);
        list.Flush(device);
        Drawn drawn;
        backing = Drawn{};
        for (const RecordingDevice::Call& call : device.calls) {
            if (!call.texture) {
                for (const DeviceVertex& v : call.vertices) {
                    backing.left = std::min(backing.left, v.x);
                    backing.right = std::max(backing.right, v.x);
                    backing.top = std::min(backing.top, v.y);
                    backing.bottom = std::max(backing.bottom, v.y);
                }
                continue;
            }
            // Bounds join over several textured calls but only the last texture is kept, so the u
            // and v range has a clear meaning only when the text comes from one texture.
            drawn.texture = call.texture;
            for (const DeviceVertex& v : call.vertices) {
                drawn.left = std::min(drawn.left, v.x);
                drawn.right = std::max(drawn.right, v.x);
                drawn.top = std::min(drawn.top, v.y);
                drawn.bottom = std::max(drawn.bottom, v.y);
                drawn.u0 = std::min(drawn.u0, v.u);
                drawn.u1 = std::max(drawn.u1, v.u);
                drawn.v0 = std::min(drawn.v0, v.v);
                drawn.v1 = std::max(drawn.v1, v.v);
            }
        }
        return drawn;
    }
    Text& Label(const std::string& text, Rect r) {
        GameObject& o = Object("Label");
        Place(*o.GetComponent<RectTransform>(), r);
        Text& label = o.AddComponent<Text>();
        label.text = text;
        return label;
    }

    // Large enough for 1280 x 720 at two pixels per unit. It is declared before the cache, which
    // is built on it, so it is also destroyed after it.
    RecordingDevice device{2560, 1440};
    // Bounds of what the last Render drew without a texture (a text's backing).
    Drawn backing;
    TextCache cache{device};
    DrawList list;
    OrthoCamera camera;
};

struct Placement {
    TextAlign align;
    VerticalAlign vertical;
    float x;  // the point of the text box expected on the rectangle's matching point
    float y;  // device rows from the top
};

// Names the case in test names and failure messages.
void PrintTo(const Placement& c, std::ostream* os) {
    constexpr const char* kAligns[] = {"left", "centre", "right"};
    constexpr const char* kVerticals[] = {"top", "middle", "bottom"};
    *os << kVerticals[static_cast<int>(c.vertical)] << " " << kAligns[static_cast<int>(c.align)];
}

class TextPlacement : public TextTest, public testing::WithParamInterface<Placement> {};

TEST_P(TextPlacement, TheBoxSitsAtTheAlignedSideOfItsRectangle) {
    // The rectangle spans x 100..500 and y 100..300, which is device rows 420..620.
    Text& label = Label("Marbles", {100, 100, 400, 200});
    label.wrap = false;
    label.alignment = GetParam().align;
    label.verticalAlignment = GetParam().vertical;
    Drawn drawn = Render();
    ASSERT_TRUE(drawn.texture);
    // Picks the point of the text box to compare: 0 is its left or top side, 0.5 its middle, 1 its
    // right or bottom side. Comparing just that point keeps the test independent of how large the
    // font makes the text.
    float fx = GetParam().align == TextAlign::Left     ? 0
               : GetParam().align == TextAlign::Center ? 0.5f
                                                       : 1;
    float fy = GetParam().vertical == VerticalAlign::Top      ? 0
               : GetParam().vertical == VerticalAlign::Middle ? 0.5f
                                                              : 1;
    EXPECT_NEAR(drawn.left + drawn.width() * fx, GetParam().x, 1);
    EXPECT_NEAR(drawn.top + drawn.height() * fy, GetParam().y, 1);
}

// Indexed by the position in the list below, not by enum values, so each case needs a name here in
// the same order.
std::string PlacementName(const testing::TestParamInfo<Placement>& info) {
    static const char* const kNames[] = {"LeftTop", "CenterMiddle", "RightBottom"};
    return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, TextPlacement,
    testing::Values(Placement{TextAlign::Left, VerticalAlign::Top, 100, 420},
                    Placement{TextAlign::Center, VerticalAlign::Middle, 300, 520},
                    Placement{TextAlign::Right, VerticalAlign::Bottom, 500, 620}),
    PlacementName);

TEST_F(TextTest, BestFitShrinksALongCaptionIntoItsBox) {
    Text& label = Label("A rather long caption", {100, 100, 200, 40});
    label.fontSize = 40;
    label.wrap = false;
    // Confirms first that the caption is too wide at full size; otherwise the fit would have
    // nothing to do.
    Drawn spilling = Render();
    EXPECT_GT(spilling.width(), 200);
    label.bestFit = true;
    label.minFontSize = 10;
    Drawn fitted = Render();
    EXPECT_LE(fitted.width(), 201);
    EXPECT_LT(label.shownFontSize(), 40);
    EXPECT_GE(label.shownFontSize(), 10);
    EXPECT_GT(fitted.width(), 150) << "as large as fits, not merely smaller";
    // Read before the next Render begins a new frame in the cache. At most one render means that
    // trying out sizes does not rasterise each of them.
    int renders = cache.RendersThisFrame();
    Render();
    EXPECT_EQ(cache.RendersThisFrame(), 0) << "an unchanged label costs no rasterising";
    EXPECT_LE(renders, 1);
}

TEST_F(TextTest, TextFollowsTheScalerAndIsRasterisedAtTheScreensPixels) {
    SetScreen(1280, 720, 2);  // a HiDPI window: 2560 x 1440 device pixels
    Canvas& scaled = DefaultControls::CreateCanvas(engine, "Scaled");  // 2/3 at 1280 x 720
    GameObject& o = Object("Caption", &scaled.gameObject());
    Place(*o.GetComponent<RectTransform>(), {0, 0, 600, 100});
    Text& caption = o.AddComponent<Text>();
    caption.text = "Level Up";
    caption.fontSize = 30;
    canvas->gameObject().SetActive(false);
    Drawn drawn = Render(2);
    ASSERT_TRUE(drawn.texture);
    // The string's texels, on whatever texture (or part of one) holds them.
    PixelSize texture = device.TextureSize(drawn.texture);
    // The share of the texture times its size gives the text's own texels, which must equal the
    // device pixels it covers.
    const float texelsWide = (drawn.u1 - drawn.u0) * static_cast<float>(texture.width);
    const float texelsHigh = (drawn.v1 - drawn.v0) * static_cast<float>(texture.height);
    EXPECT_NEAR(drawn.width(), texelsWide, 0.01f) << "one texel per device pixel: crisp";
    EXPECT_NEAR(drawn.height(), texelsHigh, 0.01f);
    // With the window as reference the scale is 1, so the font goes from 30 * 2/3 * 2 = 40 device
    // pixels to 60, a ratio of 2/3.
    scaled.gameObject().GetComponent<CanvasScaler>()->referenceResolution = {1280, 720};
    Drawn unscaled = Render(2);
    EXPECT_NEAR(drawn.height() / unscaled.height(), 2.0f / 3, 0.05f) << "sized by the scaler";
}

// Toasts and tooltips: the panel behind a text is as large as what it says, not its rectangle.
TEST_F(TextTest, ABackingIsSizedToTheTextAndStaysInsideTheRectangle) {
    const Rect area{100, 100, 800, 200};  // device rows 420..620
    Text& label = Label("Snap + Grid", area);
    label.alignment = TextAlign::Center;
    label.verticalAlignment = VerticalAlign::Top;
    label.backingColor = {0, 0, 0, 0.7f};
    label.backingPadding = {20, 10};
    Drawn text = Render();
    ASSERT_TRUE(text.texture);
    ASSERT_LT(text.width(), 400) << "a short message";
    // The one-pixel smoothing fringe lies outside the panel's edge.
    EXPECT_NEAR(backing.width(), text.width() + 40, 2.5f);
    EXPECT_NEAR(backing.height(), text.height() + 20, 2.5f);
    EXPECT_NEAR((backing.left + backing.right) / 2, 500, 1) << "centred like the text";
    EXPECT_NEAR(backing.top, 420, 1) << "at the top of its rectangle";

    label.text.clear();
    // Long enough to need more than one line, so the backing meets its limit, the rectangle's
    // sides at 100 and 900.
    for (int n = 0; n < 30; ++n) label.text += "marble ";
    Drawn wrapped = Render();
    EXPECT_GT(wrapped.height(), 2 * text.height() - 2) << "too long for one line: it wraps";
    EXPECT_GE(backing.left, 100 - 1.5f);
    EXPECT_LE(backing.right, 900 + 1.5f);

    label.backingColor = {0, 0, 0, 0};
    // A fully transparent colour draws no backing, so its bounds keep their inside-out start.
    Render();
    EXPECT_GT(backing.left, backing.right) << "no backing unless it has a colour";
}

}  // namespace
}  // namespace engine::test
