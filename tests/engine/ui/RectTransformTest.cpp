/*
 * Checks where rectangles land on the screen when anchors, pivots, size deltas, canvas scale,
 * object scale and rotation combine. The tests build a small tree of RectTransforms under a
 * canvas, set its layout inputs and compare ScreenRect with numbers worked out by hand, the origin
 * being the bottom left. One parameterized test repeats the same layout for several window sizes
 * and scaler settings. The others cover nested rectangles, reuse of computed layout, hit tests and
 * a scaler with an unusable reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    constexpr float kTolerance = 0.01f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << what;
}

// A window size, a scaler match, and the scale the 1920 x 1080 reference must get there.
struct ScaleCase {
    Vec2 window;
    float match;
    float scale;
};

// Names the case in test names and failure messages.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.window.x << "x" << c.window.y << ", match " << c.match;
}

class AnchorsUnderScaler : public UiTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(AnchorsUnderScaler, StretchCornerAndCentreLandWhereTheScaleSays) {
    const ScaleCase& c = GetParam();
    SetScreen(static_cast<int>(c.window.x), static_cast<int>(c.window.y));
    Canvas& scaled = DefaultControls::CreateCanvas(engine, "Scaled");
    scaled.gameObject().GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    GameObject& root = scaled.gameObject();
    // Stops here if the scale is wrong, since each rectangle below is derived from it.
    ASSERT_NEAR(scaled.scaleFactor(), c.scale, 1e-4f);

    // Stretch: 40 left, 30 bottom, 20 right and 10 top canvas units inside the screen.
    RectTransform& stretch = RequireRectTransform(Object("Stretch", &root));
    stretch.SetAnchorMin({0, 0});
    stretch.SetAnchorMax({1, 1});
    stretch.SetPivot({0.5f, 0.5f});
    // With the anchors at opposite corners, the size delta is added to the parent's size: -(40 +
    // 20) and -(30 + 10). The centred pivot then moves by half the difference of opposite margins:
    // (40 - 20) / 2 and (30 - 10) / 2.
    stretch.SetSizeDelta({-60, -40});
    stretch.SetAnchoredPosition({10, 10});
    // Corner: 200 x 100, its top-right corner 20 units in from the screen's top-right corner.
    RectTransform& corner = RequireRectTransform(Object("Corner", &root));
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({200, 100});
    // Pivot and anchor are both the top-right corner, so the left edge lies 200 + 20 units from
    // the right and the bottom edge 100 + 20 from the top.
    corner.SetAnchoredPosition({-20, -20});
    // Centre: 300 x 200, its centre 50 units above the screen's centre.
    RectTransform& centre = RequireRectTransform(Object("Centre", &root));
    centre.SetSizeDelta({300, 200});
    centre.SetAnchoredPosition({0, 50});

    const float s = c.scale, w = c.window.x, h = c.window.y;
    ExpectRect(stretch.ScreenRect(), {40 * s, 30 * s, w - 60 * s, h - 40 * s}, "stretch");
    ExpectRect(corner.ScreenRect(), {w - 220 * s, h - 120 * s, 200 * s, 100 * s}, "corner");
    ExpectRect(centre.ScreenRect(), {w / 2 - 150 * s, h / 2 - 50 * s, 300 * s, 200 * s}, "centre");
    EXPECT_NEAR(centre.rect().width, 300, 1e-3f) << "sizes stay in canvas units";
}

// Gives names such as 1280x720Match50; window and match together keep them unique, which
// GoogleTest requires.
std::string ScaleCaseName(const testing::TestParamInfo<ScaleCase>& info) {
    return std::to_string(static_cast<int>(info.param.window.x)) + "x" +
           std::to_string(static_cast<int>(info.param.window.y)) + "Match" +
           std::to_string(static_cast<int>(info.param.match * 100));
}

// 1280 x 720 has the reference's shape, so both ratios are 2/3 and the match makes no difference.
// At 720 x 1280 they are 0.375 and about 1.185, so the match decides.
INSTANTIATE_TEST_SUITE_P(
    Windows, AnchorsUnderScaler,
    testing::Values(ScaleCase{{1280, 720}, 0, 2.0f / 3}, ScaleCase{{1280, 720}, 0.5f, 2.0f / 3},
                    ScaleCase{{1280, 720}, 1, 2.0f / 3}, ScaleCase{{720, 1280}, 0, 0.375f},
                    // sqrt(720/1920 * 1280/1080): the blend is of logarithms, not of ratios.
                    ScaleCase{{720, 1280}, 0.5f, 2.0f / 3},
                    ScaleCase{{720, 1280}, 1, 1280.0f / 1080}, ScaleCase{{1920, 1080}, 0, 1},
                    ScaleCase{{1920, 1080}, 0.5f, 1}, ScaleCase{{1920, 1080}, 1, 1}),
    ScaleCaseName);

TEST_F(UiTest, ChildrenFollowTheirParentsRectangleAndScaleAboutItsPivot) {
    RectTransform& panel = RequireRectTransform(Object("Panel"));
    Place(panel, {100, 100, 400, 200});
    RectTransform& child = RequireRectTransform(Object("Child", &panel.gameObject()));
    child.SetAnchorMin({0.5f, 0});
    child.SetAnchorMax({1, 1});  // the right half, full height
    // The right half is x 300..500; a delta of -20 around the centred pivot takes 10 off each
    // side.
    child.SetSizeDelta({-20, -20});
    ExpectRect(child.ScreenRect(), {310, 110, 180, 180}, "right half, 10 inset");

    panel.SetSizeDelta({600, 200});
    ExpectRect(child.ScreenRect(), {410, 110, 280, 180}, "after the parent grew");

    // A scale on the object (a tween, a press) works about the pivot, here the bottom left.
    panel.gameObject().SetLocalScale({0.5f, 0.5f, 1});
    // Distances from (100, 100) halve: x is 100 + 310 / 2 = 255 and y is 100 + 10 / 2 = 105.
    ExpectRect(child.ScreenRect(), {255, 105, 140, 90}, "scaled to half");
    panel.SetPivot({0.5f, 0.5f});
    panel.SetAnchoredPosition({400, 200});
    panel.gameObject().SetLocalScale({2, 2, 1});
    // 600 x 200 doubled is 1200 x 400 around (400, 200), which starts at x -200 and y 0.
    ExpectRect(panel.ScreenRect(), {-200, 0, 1200, 400}, "scaled twice about the centre");
}

TEST_F(UiTest, LayoutIsRecomputedOnlyWhenSomethingItDependsOnChanged) {
    RectTransform& panel = RequireRectTransform(Object("Panel"));
    Place(panel, {0, 0, 400, 200});
    RectTransform& child = RequireRectTransform(Object("Child", &panel.gameObject()));
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    child.SetSizeDelta({0, 0});
    // Reading the layout must leave the stamp alone, while a change to the parent or the screen
    // must give the child a new one, though no setter on the child was called.
    uint64_t stamp = child.layoutStamp();
    child.rect();
    child.ScreenRect();
    EXPECT_EQ(child.layoutStamp(), stamp);
    panel.SetSizeDelta({500, 200});
    EXPECT_NE(child.layoutStamp(), stamp);
    EXPECT_FLOAT_EQ(child.rect().width, 500);
    stamp = child.layoutStamp();
    SetScreen(800, 600);
    EXPECT_NE(child.layoutStamp(), stamp) << "the root follows the screen";
}

TEST_F(UiTest, RotatedRectanglesHitWhereTheyAreDrawn) {
    RectTransform& bar = RequireRectTransform(Object("Bar"));
    bar.SetAnchorMin({0, 0});
    bar.SetAnchorMax({0, 0});
    bar.SetAnchoredPosition({500, 300});
    bar.SetSizeDelta({200, 20});
    bar.gameObject().SetLocalEulerAngles({0, 0, 90});  // now 20 wide and 200 tall
    // Each point lies in just one of two shapes: (500, 390) in the turned bar, (590, 300) in the
    // bar as it was before turning, x 400..600.
    EXPECT_TRUE(bar.ContainsScreenPoint({500, 390}));
    EXPECT_FALSE(bar.ContainsScreenPoint({590, 300}));
    ExpectRect(bar.ScreenRect(), {490, 200, 20, 200}, "turned bounds");
}

TEST_F(UiTest, SetScreenPositionPutsThePivotOnThePoint) {
    RectTransform& panel = RequireRectTransform(Object("Panel"));
    Place(panel, {100, 100, 400, 200});
    RectTransform& tag = RequireRectTransform(Object("Tag", &panel.gameObject()));
    tag.SetAnchorMin({1, 1});
    tag.SetAnchorMax({1, 1});
    tag.SetPivot({0, 1});
    tag.SetSizeDelta({50, 30});
    // The point is on the screen, not relative to the panel: from the anchor at the panel's corner
    // (500, 300) it is an offset of (200, 350).
    tag.SetScreenPosition({700, 650});
    ExpectRect(tag.ScreenRect(), {700, 620, 50, 30}, "top-left corner on the point");
}

TEST_F(UiTest, AScalerWithoutAUsableReferenceFallsBackToOneAndSaysSo) {
    std::vector<std::string> lines;
    Log::SetStderrEnabled(false);
    auto sink = Log::AddSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    Canvas& broken = DefaultControls::CreateCanvas(engine, "Broken");
    broken.gameObject().GetComponent<CanvasScaler>()->referenceResolution = {0, 1080};
    EXPECT_FLOAT_EQ(broken.scaleFactor(), 1);
    EXPECT_FLOAT_EQ(broken.scaleFactor(), 1);
    // Turned back on before the assertion, which can leave the test early.
    Log::SetStderrEnabled(true);
    ASSERT_EQ(lines.size(), 1u) << "one line, not one per question";
    EXPECT_NE(lines[0].find("Broken"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
