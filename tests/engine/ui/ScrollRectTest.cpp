/*
 * Drives scroll views with simulated drags, wheel steps, scroll bar values and direct calls, and
 * reads the result from where the content ends up on the screen. All tests but the sideways one
 * share a fixture whose content is 1000 high in a 300-high view, so at rest the content's top edge
 * lies between 510 at the start of the list and 1210 at its end. The glide and the spring need
 * further frames after the input to finish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiLookup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

// A 400 x 300 scroll view centred on the canvas (viewport y 210..510) holding ten 100-high
// rows, each with a button "Buy i".
class ScrollTest : public UiTest {
protected:
    ScrollTest()
        : scroll(DefaultControls::CreateScrollView(canvas->gameObject(), "Shop", {400, 300})) {
        RectTransform& content = *scroll.content;
        content.SetSizeDelta({0, 1000});
        for (int i = 0; i < 10; ++i) {
            std::string name = "Buy " + std::to_string(i);
            Button& button = DefaultControls::CreateButton(content.gameObject(), name, name);
            RectTransform& row = button.rectTransform();
            row.SetAnchorMin({0, 1});
            row.SetAnchorMax({1, 1});
            row.SetPivot({0.5f, 1});
            row.SetSizeDelta({-20, 90});
            // Row i fills from 100 * i + 5 to 100 * i + 95 below the content's top, so row 9 ends
            // at 995 of the 1000.
            row.SetAnchoredPosition({0, -100.0f * i - 5});
            button.onClick.Subscribe([this, i] { clicked.push_back(i); });
            rows.push_back(&row);
        }
        Frames(1);
    }
    // Scrolling down the list raises this edge. The 1000 is the content height set in the
    // constructor and must change with it.
    float ContentTop() { return scroll.content->ScreenRect().y + 1000; }
    Rect View() { return scroll.viewRect().ScreenRect(); }
    bool Inside(const Rect& inner, const Rect& outer) {
        return inner.y >= outer.y - 0.01f &&
               inner.y + inner.height <= outer.y + outer.height + 0.01f;
    }

    ScrollRect& scroll;
    std::vector<RectTransform*> rows;
    std::vector<int> clicked;
};

TEST_F(ScrollTest, DraggingMovesTheContentAndItGlidesOnAfterTheRelease) {
    ASSERT_FLOAT_EQ(ContentTop(), 510);
    EXPECT_NEAR(scroll.normalizedPosition().y, 1, 1e-4f) << "the view starts at the top";
    // Steps of 25 pixels: the drag begins at the first one, so 175 of the 200 move the content.
    Drag({600, 300}, {600, 500});
    EXPECT_NEAR(ContentTop(), 510 + 175, 0.5f);
    EXPECT_GT(scroll.velocity().y, 0);
    // No input arrives in this frame, so any movement past 510 + 175 = 685 comes from the
    // remaining velocity.
    Frames(1);
    float glided = ContentTop();
    EXPECT_GT(glided, 685);
    Frames(600);
    EXPECT_EQ(scroll.velocity().y, 0) << "gliding stops";
    EXPECT_GT(ContentTop(), glided);
    EXPECT_TRUE(clicked.empty()) << "a drag over a button does not press it";
}

TEST_F(ScrollTest, PulledPastEitherEndItStretchesAndSpringsBack) {
    // Down from the top: 275 pixels of pull (the first step only starts the drag).
    Drag({600, 500}, {600, 200}, 12);
    EXPECT_LT(ContentTop(), 510);
    EXPECT_GT(ContentTop(), 510 - 200) << "it stretches far less than pulled";
    Frames(120);
    EXPECT_NEAR(ContentTop(), 510, 0.5f);

    // Zero is the bottom end: the content can travel 1000 - 300 = 700.
    scroll.SetNormalizedPosition({0, 0});
    ASSERT_NEAR(ContentTop(), 510 + 700, 0.01f) << "the last row's bottom on the view's";
    Drag({600, 250}, {600, 500}, 10);
    EXPECT_GT(ContentTop(), 510 + 700);
    Frames(120);
    EXPECT_NEAR(ContentTop(), 510 + 700, 0.5f);
}

TEST_F(ScrollTest, TheWheelScrollsWithinTheEnds) {
    MoveTo({600, 300});
    Step([&] { input.InjectWheel(-1); });  // towards the player: further down the list
    EXPECT_NEAR(ContentTop(), 510 + scroll.scrollSensitivity, 0.01f);
    // Two steps back after one down would overshoot the top by one step, so the move has to be
    // clamped.
    Step([&] { input.InjectWheel(2); });
    EXPECT_NEAR(ContentTop(), 510, 0.01f) << "stops at the top";
    Frames(30);
    EXPECT_NEAR(ContentTop(), 510, 0.01f);
}

TEST_F(UiTest, ASidewaysListTakesTheWheelSideways) {
    ScrollRect& shelf =
        DefaultControls::CreateScrollView(canvas->gameObject(), "Shelf", {400, 200});
    shelf.horizontal = true;
    shelf.vertical = false;
    RectTransform& content = *shelf.content;
    content.SetAnchorMin({0, 0});
    content.SetAnchorMax({0, 1});
    content.SetPivot({0, 0.5f});
    content.SetSizeDelta({1500, 0});
    Frames(1);
    float left = content.ScreenRect().x;
    MoveTo({640, 360});
    Step([&] { input.InjectWheel(1); });
    EXPECT_NEAR(content.ScreenRect().x, left - shelf.scrollSensitivity, 0.01f)
        << "away from the player shows what lies to the right";
    // One step was taken from the left end, so three back would pass it by two; the content has to
    // stop where it began.
    Step([&] { input.InjectWheel(-3); });
    EXPECT_NEAR(content.ScreenRect().x, left, 0.01f);
}

TEST_F(ScrollTest, ScrollToBringsAChildIntoViewMovingAsLittleAsPossible) {
    ASSERT_FALSE(Inside(rows[8]->ScreenRect(), View()));
    // Row 8 ends 895 below the content's top, so the content rises by 895 - 300 = 595 and the view
    // then covers 595..895, which already holds row 7 at 705..795.
    scroll.ScrollTo(*rows[8]);
    EXPECT_TRUE(Inside(rows[8]->ScreenRect(), View()));
    EXPECT_NEAR(rows[8]->ScreenRect().y, View().y, 0.01f) << "just enough: at the bottom edge";
    scroll.ScrollTo(*rows[7]);
    EXPECT_NEAR(rows[8]->ScreenRect().y, View().y, 0.01f) << "already visible: no move";
    // Row 0 starts 5 below the content's top, so the content stops 5 short of its own start.
    scroll.ScrollTo(*rows[0]);
    Rect first = rows[0]->ScreenRect();
    EXPECT_NEAR(first.y + first.height, View().y + View().height, 0.01f) << "top on the top edge";
}

TEST_F(ScrollTest, TheScrollbarShowsAndSetsThePosition) {
    Scrollbar* vertical = scroll.gameObject().GetComponentInChildren<Scrollbar>();
    ASSERT_NE(vertical, nullptr);
    // The handle's share is view over content, 300 / 1000.
    EXPECT_NEAR(vertical->size(), 0.3f, 1e-3f);
    EXPECT_NEAR(vertical->value(), 1, 1e-3f);
    scroll.SetNormalizedPosition({0, 0});
    Frames(1);
    EXPECT_NEAR(vertical->value(), 0, 1e-3f);
    // Setting the bar moves the content without waiting for a frame: half of the 700 travel is
    // 350.
    vertical->SetValue(0.5f);
    EXPECT_NEAR(scroll.normalizedPosition().y, 0.5f, 1e-3f);
    EXPECT_NEAR(ContentTop(), 510 + 350, 0.01f);
}

TEST_F(ScrollTest, AScriptFindsAControlRevealsItAndPressesIt) {
    Selectable* control = FindControl(events, "Buy 6");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(FindControl(events, "Buy 60"), nullptr);
    EXPECT_EQ(FindControl(events, "Viewport"), nullptr) << "an object without a control";
    // Row 6 lies 605..695 below the top, outside the first 300, so without this step the click
    // would not reach it.
    EXPECT_TRUE(RevealInScrollViews(control->rectTransform()));
    Click(PointerPositionOf(events, control->rectTransform()));
    EXPECT_EQ(clicked, std::vector<int>{6});
}

TEST_F(ScrollTest, ScrollToIgnoresWhatIsNotInItsContentAndSaysSo) {
    std::vector<std::string> lines;
    Log::SetStderrEnabled(false);
    auto sink = Log::AddSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    Button& stray = DefaultControls::CreateButton(canvas->gameObject(), "Stray", "Stray");
    // The stray button hangs on the canvas beside the scroll view, so there is no place in the
    // content to scroll to; the content stays put and one line names the button.
    scroll.ScrollTo(stray.rectTransform());
    Log::SetStderrEnabled(true);
    EXPECT_NEAR(ContentTop(), 510, 0.01f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Stray"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
