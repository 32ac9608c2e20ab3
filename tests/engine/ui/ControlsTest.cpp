/*
 * Drives the default button, toggle, slider and scrollbar with simulated pointer input on a 1280 x
 * 720 canvas and checks the values, tints and notifications that result. Most fixtures build a
 * control through DefaultControls and subscribe to its event, so a test can compare what was
 * reported with the control's own state. Pointer positions are screen points with y growing
 * upwards, worked out from a control's size and place. Values are checked straight after the
 * input, tint changes and the checkmark after some frames have run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include <cmath>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

using testing::ElementsAre;

void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

// The default button: 320 x 84, centred on the 1280 x 720 canvas.
class ButtonTest : public UiTest {
protected:
    ButtonTest() : button(DefaultControls::CreateButton(canvas->gameObject(), "Buy", "Buy")) {
        button.onClick.Subscribe([this] { ++clicks; });
    }
    Graphic& face() { return *button.targetGraphic; }

    Button& button;
    int clicks = 0;
    const Vec2 centre{640, 360};
    // The button covers x 480..800 and y 318..402, so this point is well above it.
    const Vec2 outside{640, 600};
};

TEST_F(ButtonTest, ClicksOnlyWhenPressedAndReleasedOnIt) {
    Click(centre);
    EXPECT_EQ(clicks, 1);
    Press(centre);
    Release(outside);
    Press(outside);
    Release(centre);
    EXPECT_EQ(clicks, 1);
    Click(centre + Vec2{150, 35});  // near the corner, still inside
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ADisabledButtonNeitherClicksNorLightsUp) {
    button.interactable = false;
    Frames(1);
    MoveTo(centre);
    Click(centre);
    Frames(10);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.currentState(), Selectable::SelectionState::Disabled);
    ExpectColor(face().tint(), button.colors.disabledColor, "disabled tint");
}

TEST_F(ButtonTest, HoverAndPressTintsFadeInAndOut) {
    ExpectColor(face().tint(), button.colors.normalColor, "at rest");
    MoveTo(centre);
    // One frame is short enough to catch the fade between its two ends; the ten frames used below
    // are enough for it to finish.
    Frames(1);
    // Part of the way: the change is a fade, not a jump.
    Color partway = face().tint();
    EXPECT_LT(partway.r, button.colors.normalColor.r);
    EXPECT_GT(partway.r, button.colors.highlightedColor.r);
    Frames(10);
    ExpectColor(face().tint(), button.colors.highlightedColor, "hovered");
    Press(centre);
    Frames(10);
    ExpectColor(face().tint(), button.colors.pressedColor, "pressed");
    // Letting go away from the button also ends the hover, so the tint returns to normal and not
    // to highlighted.
    Release(outside);
    Frames(10);
    ExpectColor(face().tint(), button.colors.normalColor, "left again");
    EXPECT_LT(button.colors.pressedColor.r, button.colors.highlightedColor.r)
        << "pressed reads darker than hovered";
}

class ToggleTest : public UiTest {
protected:
    Toggle& Make(const char* name, float y) {
        Toggle& toggle = DefaultControls::CreateToggle(canvas->gameObject(), name, name);
        toggle.rectTransform().SetAnchoredPosition({0, y});
        toggle.onValueChanged.Subscribe([this, name](bool on) {
            changes.push_back(std::string(name) + (on ? " on" : " off"));
        });
        return toggle;
    }
    // The check box of a toggle made by Make: at its left end.
    Vec2 BoxOf(const Toggle& toggle) {
        return toggle.rectTransform().ScreenCenter() - Vec2{140, 0};
    }
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, AClickFlipsItAndTheCheckmarkFollows) {
    Toggle& sound = Make("Sound", 0);
    Frames(1);
    EXPECT_FALSE(sound.graphic->enabled());
    Click(BoxOf(sound));
    EXPECT_TRUE(sound.isOn());
    Frames(1);
    EXPECT_TRUE(sound.graphic->enabled());
    Click(sound.rectTransform().ScreenCenter() + Vec2{100, 0});  // on the label's area
    EXPECT_FALSE(sound.isOn());
    // The first call turns it on without an event and the second finds it on already, so the list
    // still holds just the two clicks.
    sound.SetIsOnWithoutNotify(true);
    sound.SetIsOn(true);
    EXPECT_THAT(changes, ElementsAre("Sound on", "Sound off")) << "silent and unchanged sets";
}

TEST_F(ToggleTest, AGroupKeepsExactlyOneOn) {
    ToggleGroup& group = canvas->gameObject().AddComponent<ToggleGroup>();
    Toggle& wide = Make("Wide", 100);
    Toggle& tall = Make("Tall", 0);
    Toggle& square = Make("Square", -100);
    // Wide is on before it joins, so the group starts with one member on; the list is then cleared
    // of that change.
    wide.SetIsOn(true);
    for (Toggle* t : {&wide, &tall, &square}) t->SetGroup(&group);
    changes.clear();
    Click(BoxOf(tall));
    // The order counts too: the old choice reports off before the new one reports on.
    EXPECT_THAT(changes, ElementsAre("Wide off", "Tall on"));
    EXPECT_EQ(group.ActiveToggle(), &tall);
    Click(BoxOf(tall));
    EXPECT_TRUE(tall.isOn()) << "the last one on stays on";
    group.allowSwitchOff = true;
    Click(BoxOf(tall));
    EXPECT_FALSE(group.AnyTogglesOn());
}

// The default slider: 400 wide, centred; its handle travels over x 462..818.
class SliderTest : public UiTest {
protected:
    SliderTest() : slider(DefaultControls::CreateSlider(canvas->gameObject(), "Volume")) {
        slider.onValueChanged.Subscribe([this](float v) { values.push_back(v); });
    }
    // Maps a value from 0 to 1 to the screen point of the handle's centre: At(0.25f) is x 462 + 89
    // = 551. Fractions above 1 give points past the end, such as x 996 for 1.5.
    static Vec2 At(float fraction) { return {462 + 356 * fraction, 360}; }

    Slider& slider;
    std::vector<float> values;
};

TEST_F(SliderTest, PressingAndDraggingSetTheValue) {
    Press(At(0.25f));
    EXPECT_NEAR(slider.value(), 0.25f, 1e-3f);
    MoveTo(At(0.5f));
    MoveTo(At(0.75f));
    Release(At(0.75f));
    EXPECT_NEAR(slider.value(), 0.75f, 1e-3f);
    // One value each for the press and the two moves; the release at the last point adds none.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[1], 0.5f, 1e-3f);
    Drag(At(0.75f), At(1.5f));
    EXPECT_FLOAT_EQ(slider.value(), 1) << "clamped at the end";
    Frames(1);
    EXPECT_NEAR(slider.handleRect->ScreenCenter().x, At(1).x, 0.01f) << "the handle follows";
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotMakeItJump) {
    slider.SetValue(0.5f);
    Frames(1);
    // Taking this point as the new centre would give about 0.528 (10 / 356 more), so the slider
    // has to keep the offset of the grab, during the move as well.
    Press(At(0.5f) + Vec2{10, 0});  // on the handle, right of its centre
    EXPECT_NEAR(slider.value(), 0.5f, 1e-3f);
    MoveTo(At(0.6f) + Vec2{10, 0});
    EXPECT_NEAR(slider.value(), 0.6f, 1e-3f);
}

TEST_F(SliderTest, WholeNumbersAndRangesClampAndRound) {
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    // 0.33 of the range 0..10 is 3.3, which rounds to 3.
    Press(At(0.33f));
    EXPECT_FLOAT_EQ(slider.value(), 3);
    slider.SetValue(42);
    EXPECT_FLOAT_EQ(slider.value(), 10);
    // Not a number is ignored: the value stays at 10 and, as the final list shows, nothing is
    // reported.
    slider.SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider.value(), 10);
    slider.SetMaxValue(4);
    EXPECT_FLOAT_EQ(slider.value(), 4) << "a smaller range pulls the value in";
    EXPECT_THAT(values, ElementsAre(3, 10, 4));
}

// A bare 200 x 200 slider at (100, 100) whose 20-wide handle travels over all of it.
struct DirectionCase {
    SlideDirection direction;
    Vec2 quarter;  // where a quarter of the way lies
};

// Names the case in test names and failure messages.
void PrintTo(const DirectionCase& c, std::ostream* os) {
    constexpr const char* kNames[] = {"left to right", "right to left", "bottom to top",
                                      "top to bottom"};
    *os << kNames[static_cast<int>(c.direction)];
}

class SliderDirections : public UiTest, public testing::WithParamInterface<DirectionCase> {};

TEST_P(SliderDirections, AQuarterLiesAQuarterOfTheWayInTheDirection) {
    GameObject& root = Box("Slider", {100, 100, 200, 200}).gameObject();
    Slider& slider = root.AddComponent<Slider>();
    RectTransform& area = RequireRectTransform(Object("Area", &root));
    DefaultControls::Stretch(area);
    RectTransform& handle = RequireRectTransform(Object("Handle", &area.gameObject()));
    DefaultControls::Stretch(handle);
    handle.SetSizeDelta({20, 20});
    slider.handleRect = &handle;
    slider.direction = GetParam().direction;
    slider.SetValue(0.25f);
    EXPECT_NEAR((handle.ScreenCenter() - GetParam().quarter).Length(), 0, 0.01f);
    // Moves the handle to the far end first. Pressed while still at the quarter, it would count as
    // a grab, and the value would stay 0.25 without testing how a point becomes a value.
    slider.SetValue(1);
    Press(GetParam().quarter);
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
}

// GoogleTest accepts only letters, digits and underscores in these names, so the spaced names of
// PrintTo can't serve here. Both tables are indexed by the enum value and must keep its order.
std::string DirectionName(const testing::TestParamInfo<DirectionCase>& info) {
    static const char* const kNames[] = {"LeftToRight", "RightToLeft", "BottomToTop",
                                         "TopToBottom"};
    return kNames[static_cast<int>(info.param.direction)];
}

// The slider spans 100..300 on both axes, so a quarter is 50 from the starting side: 150 when
// counting up, 250 when counting down.
INSTANTIATE_TEST_SUITE_P(All, SliderDirections,
                         testing::Values(DirectionCase{SlideDirection::LeftToRight, {150, 200}},
                                         DirectionCase{SlideDirection::RightToLeft, {250, 200}},
                                         DirectionCase{SlideDirection::BottomToTop, {200, 150}},
                                         DirectionCase{SlideDirection::TopToBottom, {200, 250}}),
                         DirectionName);

TEST_F(UiTest, DraggingAScrollbarHandleMovesItsValueByTheDistance) {
    Scrollbar& bar = DefaultControls::CreateScrollbar(canvas->gameObject(), "Bar", false);
    bar.rectTransform().SetSizeDelta({400, 20});  // x 440..840
    // A quarter of the 400 pixels makes the handle 100 long; at value 0 it lies at x 440..540 with
    // its centre at 490.
    bar.SetSize(0.25f);
    bar.SetValue(0);
    Frames(1);
    EXPECT_NEAR(bar.handleRect->ScreenRect().width, 100, 0.01f);
    // The handle travels 300 pixels from value 0 to 1.
    Drag({490, 360}, {640, 360});
    EXPECT_NEAR(bar.value(), 0.5f, 1e-3f);
    Click({820, 360});  // beside the handle: its centre jumps there
    // The handle's centre can reach only 790 before its end meets the bar's, so a click at 820
    // stops at 1.
    EXPECT_NEAR(bar.value(), 1, 1e-3f);
    bar.numberOfSteps = 3;
    bar.SetValue(0.3f);
    // Three steps allow 0, 0.5 and 1, and 0.3 is nearest to 0.5.
    EXPECT_NEAR(bar.value(), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
