/*
 * Tests the colour picker through its methods, its hex field and simulated mouse input. Make
 * builds a picker at a known place and collects the colours it reports, while OnRing, OnSquare and
 * Screen turn positions on the picker into screen points for Click, Press, MoveTo and Drag. Those
 * mouse helpers run their own frames, so a test can read the result straight after them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::ColorPicker;
using engine::Vec2;

// A picker 400 x 440 canvas units at (100, 200) on an unscaled canvas, so screen pixels and
// local units differ only by the offset.
class ColorPickerTest : public engine::test::UiTest {
protected:
    // The picker is placed and subscribed to before its first frame. Tests that count reports
    // clear the list once their starting colour is set.
    ColorPicker& Make(bool withAlpha) {
        ColorPicker& picker =
            engine::CreateColorPicker(canvas->gameObject(), "Picker", {400, 440}, withAlpha);
        engine::test::Place(picker.rectTransform(), {100, 200, 400, 440});
        picker.onColorChanged.Subscribe([this](Color c) { reported.push_back(c); });
        Frames(1);
        return picker;
    }

    // A screen point from a point of the picker's layout.
    static Vec2 Screen(const ColorPicker& picker, Vec2 local) {
        return picker.rectTransform().LocalToScreen().Apply(engine::Vec3(local)).xy();
    }
    // Hue runs from 0 to 1 as a full turn, starting at the right: 0.5 is 180 degrees, the leftmost
    // point. A stretch of 1 hits the middle of the ring; smaller values move towards the centre
    // and larger ones outwards, at the same angle.
    static Vec2 OnRing(const ColorPicker& picker, float hue, float stretch = 1) {
        auto layout = picker.Layout();
        float radius = (layout.innerRadius + layout.outerRadius) * 0.5f * stretch;
        float angle = hue * 2 * engine::kPi;
        return Screen(picker, layout.center + Vec2{std::cos(angle), std::sin(angle)} * radius);
    }
    // Saturation and value are fractions from the lower left corner. Values outside 0 to 1 give
    // points beyond the square: 1.6 lies 0.6 of its width past the right edge.
    static Vec2 OnSquare(const ColorPicker& picker, float s, float v) {
        auto sq = picker.Layout().square;
        return Screen(picker, {sq.x + s * sq.width, sq.y + v * sq.height});
    }

    std::vector<Color> reported;
};

TEST_F(ColorPickerTest, ColoursSurviveTheHsvRoundTripToTheByte) {
    ColorPicker& picker = Make(false);
    // The list includes the awkward inputs: greys, white and black have no hue of their own, and
    // #010203 is so dark that its channels differ by single steps.
    for (const char* hex : {"#5BAE5B", "#4B768A", "#D71EA3", "#FF0000", "#00FF00", "#0000FF",
                            "#FFFFFF", "#000000", "#808080", "#123456", "#FEDCBA", "#010203"}) {
        SCOPED_TRACE(hex);
        picker.SetColor(*engine::ParseHexColor(hex));
        EXPECT_EQ(engine::ToHexColor(picker.CurrentColor()), hex);
        EXPECT_EQ(picker.hexField->text(), hex);
    }
}

TEST_F(ColorPickerTest, TheHexFieldShowsAlphaOnlyWhenThePickerEditsIt) {
    ColorPicker& opaque = Make(false);
    opaque.SetColor(*engine::ParseHexColor("#D71EA3DD"));
    EXPECT_EQ(opaque.hexField->text(), "#D71EA3");
    // The DD given as alpha is dropped, not just hidden from the text: without alpha editing the
    // colour stays opaque.
    EXPECT_EQ(opaque.CurrentColor().a, 1);

    ColorPicker& clear = Make(true);
    clear.SetColor(*engine::ParseHexColor("#D71EA3DD"));
    EXPECT_EQ(clear.hexField->text(), "#D71EA3DD");
    EXPECT_EQ(engine::ToHexColor(clear.CurrentColor(), true), "#D71EA3DD");
}

TEST_F(ColorPickerTest, TypingAColourStringAppliesIt) {
    ColorPicker& picker = Make(false);
    struct Case {
        const char* typed;
        const char* shown;
    };
    // The text may lack the hash sign or be in lower case; the field is rewritten in the standard
    // form, so c0ffee becomes #C0FFEE. That rewrite must not count as another edit, hence exactly
    // one report.
    for (const Case& c :
         {Case{"#1A2B3C", "#1A2B3C"}, Case{"c0ffee", "#C0FFEE"}, Case{"#abcdef", "#ABCDEF"}}) {
        SCOPED_TRACE(c.typed);
        reported.clear();
        picker.hexField->SetText(c.typed);
        EXPECT_EQ(engine::ToHexColor(picker.CurrentColor()), c.shown);
        EXPECT_EQ(picker.hexField->text(), c.shown);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(engine::ToHexColor(reported[0]), c.shown);
    }
}

TEST_F(ColorPickerTest, AFieldLeftHoldingNoColourGoesBackToTheColour) {
    ColorPicker& picker = Make(false);
    picker.SetColor(*engine::ParseHexColor("#336699"));
    reported.clear();
    for (const char* bad : {"#12", "#GGGGGG", "336699FF00", "", "red"}) {
        SCOPED_TRACE(bad);
        // The colour is checked while the field is still being edited, the text only after leaving
        // it, because leaving is what restores the text.
        picker.hexField->ActivateInputField();
        picker.hexField->SetText(bad);
        EXPECT_EQ(engine::ToHexColor(picker.CurrentColor()), "#336699");
        picker.hexField->DeactivateInputField();
        EXPECT_EQ(picker.hexField->text(), "#336699");
    }
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(picker.SetHex("#1234"));
}

// Black and grey have no hue, so the picker keeps the last one it had. Orange sets the hue to
// 1/12; black and grey then change only saturation and value, and a click at full saturation and
// value brings back #FF8000.
TEST_F(ColorPickerTest, GreysAndBlackKeepTheHue) {
    ColorPicker& picker = Make(false);
    picker.SetColor({1, 0.5f, 0, 1});  // orange
    const float hue = picker.hsv().h;
    picker.SetColor({0, 0, 0, 1});
    picker.SetColor({0.5f, 0.5f, 0.5f, 1});
    EXPECT_FLOAT_EQ(picker.hsv().h, hue);
    // Back to full saturation and value on the square: the same orange.
    Click(OnSquare(picker, 1, 1));
    EXPECT_EQ(engine::ToHexColor(picker.CurrentColor()), "#FF8000");
}

// The part under the press keeps the drag until release, and on the ring only the angle counts.
// Hue 1/3 is 120 degrees, green; 0.5 is cyan; 2/3 is blue, even at three times the ring's radius.
TEST_F(ColorPickerTest, PressAndDragOnTheRingTurnTheHueEvenOffTheRing) {
    ColorPicker& picker = Make(false);
    picker.SetColor({1, 0, 0, 1});
    Click(OnRing(picker, 1.0f / 3));
    EXPECT_EQ(engine::ToHexColor(picker.CurrentColor()), "#00FF00");
    // The drag strays far outside and across the square; the ring keeps the grab.
    Press(OnRing(picker, 0.5f));
    EXPECT_EQ(engine::ToHexColor(picker.CurrentColor()), "#00FFFF");
    MoveTo(OnRing(picker, 0.6f, 0.3f));
    MoveTo(OnRing(picker, 2.0f / 3, 3));
    Release(OnRing(picker, 2.0f / 3, 3));
    EXPECT_EQ(engine::ToHexColor(picker.CurrentColor()), "#0000FF");
    EXPECT_FALSE(reported.empty());
}

TEST_F(ColorPickerTest, TheSquareSetsSaturationAcrossAndValueUp) {
    ColorPicker& picker = Make(false);
    picker.SetColor({0, 0, 1, 1});
    Drag(OnSquare(picker, 0.9f, 0.9f), OnSquare(picker, 0.5f, 0.25f));
    EXPECT_NEAR(picker.hsv().s, 0.5f, 0.01f);
    EXPECT_NEAR(picker.hsv().v, 0.25f, 0.01f);
    // A drag on the square leaves the hue alone: it is still the 2/3 of the starting blue.
    EXPECT_FLOAT_EQ(picker.hsv().h, 2.0f / 3);
    // Dragged beyond the square, the values stop at its edges.
    Drag(OnSquare(picker, 0.5f, 0.5f), OnSquare(picker, 1.6f, -0.5f));
    // The drag ends at 1.6 and -0.5, which are held to 1 and 0, so the results are exact and need
    // no tolerance.
    EXPECT_FLOAT_EQ(picker.hsv().s, 1);
    EXPECT_FLOAT_EQ(picker.hsv().v, 0);
}

TEST_F(ColorPickerTest, TheAlphaBarSetsAlphaAndTheCornersTakeNoPresses) {
    ColorPicker& picker = Make(true);
    auto bar = picker.Layout().alphaBar;
    ASSERT_GT(bar.width, 0);
    // A press 30 percent along the bar sets alpha to 0.3; the height within the bar is just its
    // middle.
    Click(Screen(picker, {bar.x + bar.width * 0.3f, bar.y + bar.height * 0.5f}));
    EXPECT_NEAR(picker.alpha(), 0.3f, 0.01f);

    engine::Rect rect = picker.rectTransform().rect();
    // This point is one unit inside the top left corner of the rectangle, outside every part.
    // HitTest refuses it, so the click below must report no colour.
    EXPECT_EQ(picker.PartAt({rect.x + 1, rect.y + rect.height - 1}), ColorPicker::Part::None);
    EXPECT_FALSE(picker.HitTest({rect.x + 1, rect.y + rect.height - 1}));
    EXPECT_EQ(picker.PartAt(picker.Layout().center), ColorPicker::Part::Square);
    reported.clear();
    Click(Screen(picker, {rect.x + 1, rect.y + rect.height - 1}));
    EXPECT_TRUE(reported.empty());
}

}  // namespace
