/*
 * Checks that a theme change reaches each place that holds colours: the seven meta colours in
 * ColorScript, the controller's palette, the backdrop gradient, the marble colours and the stars
 * or rays behind the field. The background object keeps the theme name, and switching flips it
 * between "default" and "xmas". Because the same colour is stored in several objects, the tests
 * compare each holder separately after one change.
 */
#include <gtest/gtest.h>

#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "look/GradientBackground.h"
#include "tests/look/ColourScene.h"

namespace {

using colours_test::ColourSceneTest;
using engine::Color;
using tumblewick::MetaColors;

// Takes the parsed value without checking it, so pass only literals that are valid hex colours.
Color Hex(const char* text) {
    return *engine::ParseHexColor(text);
}

// The expected middle of the backdrop gradient. Alpha is fixed at 1 instead of being averaged.
Color Average(Color a, Color b) {
    return {(a.r + b.r) * 0.5f, (a.g + b.g) * 0.5f, (a.b + b.b) * 0.5f, 1};
}

// Slot order matters: 0 to 2 are the palette, 3 and 4 the backdrop's top and bottom, 5 the ball
// colour and 6 the eye colour.
const MetaColors kDefaultSeven = {Color{0.42f, 0.68f, 0.42f, 1},    Color{0.35f, 0.48f, 0.54f, 1},
                                  Color{0.75f, 0.82f, 0.51f, 1},    Color{0.447f, 0.58f, 0.647f, 1},
                                  Color{0.933f, 0.976f, 0.796f, 1}, Color{0.84f, 0.11f, 0.64f, 1},
                                  Color{0.86f, 0.13f, 0.66f, 1}};

class ThemeTest : public ColourSceneTest {
protected:
    void SetUp() override { Start(); }

    tumblewick::GradientBackground& Backdrop() {
        // An ASSERT returns without a value and so cannot be used in a function that returns a
        // reference.
        EXPECT_TRUE(background->background);
        return *background->background;
    }
    // A missing object counts as not shown, for the stars and the rays alike.
    bool StarsShown() { return background->starField && background->starField->activeSelf(); }
    bool RaysShown() { return background->godRays && background->godRays->activeSelf(); }
};

TEST_F(ThemeTest, TheHolidayThemeSetsItsPaletteBackgroundStarsAndMarbleDress) {
    ASSERT_TRUE(game->palette.holidayThemeToggle) << "the options need the holiday switch";
    EXPECT_TRUE(RaysShown());
    EXPECT_FALSE(StarsShown());

    // Going through the switch, not Themer, also proves that the option is wired to the theme.
    game->palette.holidayThemeToggle->SetIsOn(true);

    EXPECT_EQ(background->GetTheme(), "xmas");
    EXPECT_EQ(Message(), "Toggling Theme");
    EXPECT_EQ(game->col1, Hex("#D43937"));
    EXPECT_EQ(colors->theCol1, Hex("#D43937"));
    EXPECT_EQ(colors->theBot, Hex("#C0C0C0"));
    EXPECT_EQ(game->palette.c1, "#D43937");
    EXPECT_EQ(game->GetMarbleColors(), "xmas");
    EXPECT_EQ(Backdrop().top, Hex("#6D7BAB"));
    EXPECT_EQ(Backdrop().bottom, Hex("#C0C0C0"));
    // The middle is worked out from the new ends: red 109 and 192 meet at 150.5 of 255.
    EXPECT_EQ(Backdrop().middle, Average(Hex("#6D7BAB"), Hex("#C0C0C0")));
    EXPECT_TRUE(StarsShown());
    EXPECT_FALSE(RaysShown());
    // The palette swatches show the new palette.
    ASSERT_TRUE(game->colButton1);
    EXPECT_EQ(game->colButton1->color, Hex("#D43937"));
}

TEST_F(ThemeTest, TogglingTwiceReturnsTheDefaultColoursWhateverThePlayerPicked) {
    MetaColors picked;
    for (size_t n = 0; n < picked.size(); ++n)
        picked[n] = {0.1f * static_cast<float>(n), 0.5f, 0.9f, 1};
    // The picks are opaque, since translucent ones would not be stored, and their red runs from 0
    // to 0.6 so that no two slots match.
    colors->setMetaColors(picked);
    ASSERT_EQ(colors->getMetaColors(), picked);

    // The first call moves to the holiday theme and the second back to the default, which loads
    // the built-in colours and not the player's picks.
    game->ChangeTheme();
    game->ChangeTheme();

    EXPECT_EQ(background->GetTheme(), "default");
    EXPECT_EQ(colors->getMetaColors(), kDefaultSeven);
    EXPECT_EQ(game->col1, kDefaultSeven[0]);
    EXPECT_EQ(game->col2, kDefaultSeven[1]);
    EXPECT_EQ(game->col3, kDefaultSeven[2]);
    EXPECT_EQ(game->GetMarbleColors(), "default");
    EXPECT_EQ(Backdrop().top, kDefaultSeven[3]);
    EXPECT_EQ(Backdrop().bottom, kDefaultSeven[4]);
    EXPECT_EQ(Backdrop().middle, Average(kDefaultSeven[3], kDefaultSeven[4]));
    EXPECT_EQ(colors->GetBallCol(), kDefaultSeven[5]);
    EXPECT_EQ(colors->GetEyeCol(), kDefaultSeven[6]);
    EXPECT_TRUE(RaysShown());
    EXPECT_FALSE(StarsShown());
}

TEST_F(ThemeTest, AnUnknownThemeNameIsKeptAndChangesNothingElse) {
    const MetaColors before = colors->getMetaColors();
    const Color top = Backdrop().top;
    background->Themer("spooky");
    EXPECT_EQ(background->GetTheme(), "spooky");
    EXPECT_EQ(Message(), "Toggling Theme");
    EXPECT_EQ(colors->getMetaColors(), before);
    EXPECT_EQ(Backdrop().top, top);
    EXPECT_TRUE(RaysShown());
    EXPECT_FALSE(StarsShown());
    // An unknown theme does not toggle either.
    background->Themer();
    EXPECT_EQ(background->GetTheme(), "spooky");
}

TEST_F(ThemeTest, OpaqueMetaColoursReplaceTheSlotsAndOthersOnlyReapplyThePalette) {
    MetaColors faint = kDefaultSeven;
    for (Color& c : faint) c = {0.9f, 0.1f, 0.1f, 0.5f};
    game->col1 = {0, 0, 0, 1};
    // The palette colour and the blend are spoiled on purpose: they can only match again below if
    // the call reapplies them even though it rejects all seven half-transparent colours.
    Backdrop().middle = {0, 0, 0, 1};

    colors->setMetaColors(faint);

    EXPECT_EQ(colors->getMetaColors(), kDefaultSeven) << "an old save's placeholders are kept out";
    EXPECT_EQ(game->col1, kDefaultSeven[0]) << "the palette still reaches the controller";
    EXPECT_EQ(Backdrop().middle, Average(Backdrop().top, Backdrop().bottom))
        << "the blend is still redone";
}

}  // namespace
