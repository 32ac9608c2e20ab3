/*
 * Checks text on its way from markup to texture: tagged text is split into runs of one style, runs
 * are laid out as positioned fragments, and a cache turns styled text into textures that it reuses
 * between frames. Expected sizes come largely from measuring with the same font, not from fixed
 * pixel numbers. The cache tests use a null device, which still reports texture counts and sizes.
 * BeginFrame has to come before the cache is used, as it sets the time and pixel scale and
 * restarts the per-frame counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RichText.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/null/NullRenderDevice.h"

namespace engine {
namespace {

// The colour given to text outside colour tags. It differs from the tag colours below, so a run
// with the wrong one of them is noticed.
constexpr Color kBase{1, 1, 1, 1};
const Color kRed = *ParseHexColor("#FF0000");
const Color kGreen = *ParseHexColor("#00FF00");

struct ExpectedRun {
    std::string text;
    bool bold;
    Color color;
};

struct RichCase {
    const char* input;
    std::vector<ExpectedRun> runs;
};

// Names the case in test names and failure messages.
void PrintTo(const RichCase& c, std::ostream* os) {
    *os << '"' << c.input << '"';
}

class RichTextTable : public testing::TestWithParam<RichCase> {};

TEST_P(RichTextTable, SplitsIntoStyledRuns) {
    const RichCase& c = GetParam();
    std::vector<TextRun> runs;
    ParseRichText(c.input, kBase, runs);
    // Stops on a wrong count, because the loop uses one index for both lists.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].text) << c.input << " run " << i;
        EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.input << " run " << i;
        EXPECT_EQ(runs[i].color, c.runs[i].color) << c.input << " run " << i;
    }
}

// Closing a colour tag returns to the colour around it, so the text after the nested green is red
// again. Tags with nothing between them make no empty run, a bold tag left open lasts to the end,
// and rejected tags join the plain text beside them in a single run.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextTable,
    testing::Values(
        RichCase{"plain text", {{"plain text", false, kBase}}}, RichCase{"", {}},
        RichCase{"a <b>bold</b> move",
                 {{"a ", false, kBase}, {"bold", true, kBase}, {" move", false, kBase}}},
        RichCase{"<color=#FF0000>red <color=#00FF00>green</color> red</color>!",
                 {{"red ", false, kRed},
                  {"green", false, kGreen},
                  {" red", false, kRed},
                  {"!", false, kBase}}},
        RichCase{"<b><color=#00FF00>x</color></b>", {{"x", true, kGreen}}},
        RichCase{"<color=#80808080>half</color>", {{"half", false, *ParseHexColor("#80808080")}}},
        // Malformed, unknown or unmatched tags stay as text.
        RichCase{"<color=red>x</color>", {{"<color=red>x</color>", false, kBase}}},
        RichCase{"<color=#FF00>x", {{"<color=#FF00>x", false, kBase}}},
        RichCase{"<i>x</i></b>", {{"<i>x</i></b>", false, kBase}}},
        RichCase{"a < b > c", {{"a < b > c", false, kBase}}},
        RichCase{"<b>open", {{"open", true, kBase}}},
        RichCase{"<color=#FF0000", {{"<color=#FF0000", false, kBase}}}));

// The shared default font is loaded once for all tests.
Font& DefaultFont() {
    // Checked on each use, because a font that failed to load still measures by estimate, and the
    // tests would then fail on sizes without showing why.
    Font& font = Font::Default();
    EXPECT_TRUE(font.IsLoaded());
    return font;
}

// Runs the parser and the layout one after the other, as the tests need both. A wrap of 0 means
// that lines break at newlines only.
TextLayout Layout(std::string_view text, int wrap = 0, TextAlign align = TextAlign::Left,
                  int size = 20) {
    std::vector<TextRun> runs;
    ParseRichText(text, kBase, runs);
    TextLayout layout;
    LayoutText(DefaultFont(), runs, size, wrap, align, layout);
    return layout;
}

TEST(TextLayout, NewlinesStartLinesAndSetTheHeight) {
    Font& font = DefaultFont();
    int lineHeight = font.LineHeight(20);
    TextLayout one = Layout("Marble");
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_EQ(one.height, lineHeight);
    EXPECT_EQ(one.width, font.TextWidth("Marble", 20, false));

    // The empty middle line makes no fragment and has width 0, but still takes up its height, so
    // the last word sits two line heights down.
    TextLayout three = Layout("one\n\nthree");
    EXPECT_EQ(three.lineCount, 3);
    EXPECT_EQ(three.height, 3 * lineHeight);
    ASSERT_EQ(three.fragments.size(), 2u);
    EXPECT_EQ(three.fragments[1].text, "three");
    EXPECT_EQ(three.fragments[1].y, 2 * lineHeight);
    EXPECT_EQ(three.lineWidths[1], 0);

    // A carriage return with its newline counts as one break, and a newline at the very end opens
    // an empty last line.
    EXPECT_EQ(Layout("a\r\nb").lineCount, 2);
    EXPECT_EQ(Layout("trailing\n").lineCount, 2);
}

TEST(TextLayout, WrapsAtSpacesBeforeTheWidth) {
    Font& font = DefaultFont();
    int twoWords = font.TextWidth("gold pile", 20, false);
    // The two spare units let the first two words fit, but not the third.
    TextLayout wrapped = Layout("gold pile here", twoWords + 2);
    ASSERT_EQ(wrapped.lineCount, 2);
    EXPECT_EQ(wrapped.lineWidths[0], twoWords);  // the space before the break is not counted
    EXPECT_EQ(wrapped.lineWidths[1], font.TextWidth("here", 20, false));
    // With wrapping on, the layout is as wide as its box, even though the longest line is 2
    // narrower.
    EXPECT_EQ(wrapped.width, twoWords + 2);
    for (const TextFragment& f : wrapped.fragments)
        EXPECT_LE(f.x + f.width, wrapped.width) << f.text;

    // A word wider than the box overflows instead of splitting.
    TextLayout overflow = Layout("Supercalifragilistic ok", 30);
    EXPECT_EQ(overflow.lineCount, 2);
    // Here the word is wider than the box, so the layout takes the width of the word instead of
    // the 30 asked for.
    EXPECT_EQ(overflow.width, font.TextWidth("Supercalifragilistic", 20, false));
}

TEST(TextLayout, RichWordsWrapAsOneWord) {
    Font& font = DefaultFont();
    // The space is measured too, so the box below has just 5 left after it, too little for the
    // next word.
    int first = font.TextWidth("aaaa ", 20, false);
    // "bb<b>cc</b>" is one word: it must move down whole.
    TextLayout layout = Layout("aaaa bb<b>cc</b>", first + 5);
    ASSERT_EQ(layout.lineCount, 2);
    int lineHeight = font.LineHeight(20);
    // Both halves must be on the second line, since a change of style inside a word is not a place
    // to break it.
    for (const TextFragment& f : layout.fragments)
        if (f.text == "bb" || f.text == "cc") {
            EXPECT_EQ(f.y, lineHeight) << f.text;
        }
}

TEST(TextLayout, AlignsLinesInTheBox) {
    Font& font = DefaultFont();
    int wide = font.TextWidth("a much longer line", 20, false);
    int narrow = font.TextWidth("short", 20, false);
    struct Case {
        TextAlign align;
        int expectedX;
    };
    // Without wrapping the box is as wide as the longest line, so that line stays at 0 and only
    // the short one moves. With widths of 180 and 50, for example, the short line would start at
    // 65 when centred and at 130 when aligned right.
    for (Case c : {Case{TextAlign::Left, 0}, Case{TextAlign::Center, (wide - narrow) / 2},
                   Case{TextAlign::Right, wide - narrow}}) {
        TextLayout layout = Layout("a much longer line\nshort", 0, c.align);
        ASSERT_EQ(layout.fragments.size(), 2u);
        EXPECT_EQ(layout.fragments[1].x, c.expectedX);
        EXPECT_EQ(layout.fragments[0].x, 0);
    }
}

TEST(TextLayout, BoldRunsAreWiderAndKeepTheirStyle) {
    TextLayout layout = Layout("<b>WIDE</b> WIDE");
    ASSERT_EQ(layout.fragments.size(), 2u);
    EXPECT_TRUE(layout.fragments[0].bold);
    EXPECT_FALSE(layout.fragments[1].bold);
    EXPECT_GT(layout.fragments[0].width, DefaultFont().TextWidth("WIDE", 20, false));
    // The space lies outside the bold tag and so belongs to the second fragment, which starts
    // right where the first one ends.
    EXPECT_EQ(layout.fragments[1].x, layout.fragments[0].width);
}

class TextCacheTest : public testing::Test {
protected:
    // Declared before the cache, which is built on it. Members are destroyed in reverse order, so
    // the device outlives the cache.
    NullRenderDevice device;
    TextCache cache{device, 3};
    TextStyle style{&DefaultFont(), 18, colors::kBlack};
};

TEST_F(TextCacheTest, UnchangedTextIsRenderedOnce) {
    cache.BeginFrame(0, 1);
    TextImage first = cache.Get(style, "Points: 100");
    EXPECT_EQ(cache.RendersThisFrame(), 1);
    ASSERT_TRUE(first.texture);

    cache.BeginFrame(0.016, 1);
    TextImage again = cache.Get(style, std::string("Points: ") + "100");  // another buffer
    // BeginFrame restarted the counts, so these describe the second frame alone.
    EXPECT_EQ(cache.RendersThisFrame(), 0);
    EXPECT_EQ(cache.HitsThisFrame(), 1);
    EXPECT_EQ(again.texture, first.texture);
    EXPECT_EQ(again.size, first.size);
}

TEST_F(TextCacheTest, AnyChangeOfTextOrStyleRendersAgain) {
    cache.BeginFrame(0, 1);
    TextImage base = cache.Get(style, "Label");
    // Opens a frame for each check, so the render count belongs to this text alone. The time stays
    // at 0, so no entry grows old in between and the base texture remains there to compare with.
    auto rendersNew = [&](const TextStyle& s, std::string_view text) {
        cache.BeginFrame(0, 1);
        TextImage image = cache.Get(s, text);
        return cache.RendersThisFrame() == 1 && image.texture != base.texture;
    };
    TextStyle s = style;
    EXPECT_TRUE(rendersNew(s, "Label!"));
    s.color = {1, 0, 0, 1};
    EXPECT_TRUE(rendersNew(s, "Label"));
    // Going back to the base style before each change leaves one field different, so a new render
    // can be put down to that field.
    s = style;
    s.size = 24;
    EXPECT_TRUE(rendersNew(s, "Label"));
    s = style;
    s.wrapWidth = 100;
    EXPECT_TRUE(rendersNew(s, "Label"));
    s = style;
    s.align = TextAlign::Right;
    EXPECT_TRUE(rendersNew(s, "Label"));
    s = style;
    // The label has no tags and would look the same either way, but the flag still counts as part
    // of the style.
    s.richText = false;
    EXPECT_TRUE(rendersNew(s, "Label"));
    Font other(TUMBLEWICK_CONTENT_DIR "/Fonts/DejaVuSans-Bold.ttf");
    s = style;
    s.font = &other;
    EXPECT_TRUE(rendersNew(s, "Label"));
    // A new pixel scale (window moved to a HiDPI screen) rasterises at the new size.
    cache.BeginFrame(0, 2);
    TextImage sharp = cache.Get(style, "Label");
    EXPECT_EQ(cache.RendersThisFrame(), 1);
    // The size is reported before scaling, so it stays near the first one, with 2 allowed for
    // rounding. The texture itself is rasterised at 18 * 2 = 36, as its height shows.
    EXPECT_NEAR(sharp.size.x, base.size.x, 2);
    EXPECT_EQ(device.TextureSize(sharp.texture).height, DefaultFont().LineHeight(36));
}

TEST_F(TextCacheTest, MeasuringDoesNotRender) {
    cache.BeginFrame(0, 1);
    Vec2 size = cache.Measure(style, "Buy <b>Funnel</b>");
    EXPECT_EQ(cache.RendersThisFrame(), 0);
    EXPECT_GT(size.x, 0);
    EXPECT_EQ(size.y, DefaultFont().LineHeight(18));
    // The two must agree exactly, or a box sized by measuring would not fit the image drawn in it.
    EXPECT_EQ(cache.Get(style, "Buy <b>Funnel</b>").size, size);
    EXPECT_EQ(cache.RendersThisFrame(), 1);
}

TEST_F(TextCacheTest, EntriesUnusedForTheEvictionTimeAreFreed) {
    cache.BeginFrame(0, 1);
    cache.Get(style, "kept");
    cache.Get(style, "dropped");
    size_t texturesWithBoth = device.TextureCount();
    // One text is asked for every half second and so stays fresh. The other goes unused from 0 to
    // 5 and must be gone by the end.
    for (double t = 0.5; t <= 5; t += 0.5) {
        cache.BeginFrame(t, 1);
        cache.Get(style, "kept");
    }
    EXPECT_EQ(cache.EntryCount(), 1u);
    // One texture fewer shows that the dropped entry gave its texture back to the device and was
    // not merely forgotten.
    EXPECT_EQ(device.TextureCount(), texturesWithBoth - 1);
    cache.BeginFrame(5.5, 1);
    cache.Get(style, "kept");
    EXPECT_EQ(cache.RendersThisFrame(), 0);
}

TEST_F(TextCacheTest, EmptyTextAndNoFontDrawNothing) {
    cache.BeginFrame(0, 1);
    EXPECT_FALSE(cache.Get(style, "").texture);
    TextStyle none = style;
    none.font = nullptr;
    EXPECT_EQ(cache.Measure(none, "x"), (Vec2{0, 0}));
    DrawList list;
    list.Begin(OrthoCamera{}, 1);
    // Neither a null font nor an empty text may leave an item in the list.
    cache.Draw(list, {}, none, "x", {0, 0});
    cache.Draw(list, {}, style, "", {0, 0});
    EXPECT_EQ(list.ItemCount(), 0u);
}

TEST(FontFallback, MissingFileMeasuresByEstimateWithoutCrashing) {
    Font missing("/nonexistent/NoSuchFont.ttf");
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_GT(missing.TextWidth("abc", 20, false), 0);
    EXPECT_GT(missing.TextWidth("abcdef", 20, false), missing.TextWidth("abc", 20, false));
    // The estimate goes by characters, not bytes: the accented letters take two bytes each in
    // UTF-8, yet measure the same as plain ones.
    EXPECT_EQ(missing.TextWidth("ééé", 20, false), missing.TextWidth("eee", 20, false));
    EXPECT_GE(missing.LineHeight(20), 20);

    NullRenderDevice device;
    TextCache cache(device);
    cache.BeginFrame(0, 1);
    TextStyle style{&missing, 20, colors::kBlack};
    Vec2 size = cache.Measure(style, "two\nlines");
    EXPECT_GT(size.x, 0);
    EXPECT_EQ(size.y, 2 * missing.LineHeight(20));
    // An unloaded font can be measured but gives no texture, so callers have to expect an empty
    // one beside a size that is not zero.
    EXPECT_FALSE(cache.Get(style, "two\nlines").texture);
}

TEST(NullDevice, RunsAWholeFrameOfShapesTextAndPreviews) {
    NullRenderDevice device(800, 600);
    FrameRenderer renderer(device);
    OrthoCamera camera;
    camera.viewportWidth = 800;
    camera.viewportHeight = 600;
    for (int frame = 0; frame < 3; ++frame) {
        renderer.BeginFrame(camera, frame * 0.016);
        renderer.Draw().AddCircle({}, {0, 0}, 1, colors::kWhite);
        renderer.Draw().AddPolyline({}, std::vector<Vec2>{{0, 0}, {1, 1}, {2, 0}}, 0.2f,
                                    colors::kBlack);
        DrawParams ui;
        ui.space = DrawSpace::Screen;
        renderer.Text().Draw(renderer.Draw(), ui, {&DefaultFont(), 16, colors::kWhite}, "Score",
                             {10, 590});
        const RenderStats& stats = renderer.EndFrame();
        EXPECT_EQ(stats.items, 3);
        EXPECT_EQ(stats.geometryCalls, 2);  // untextured shapes, then the text texture
        // The text is the same in each frame, so only the first one renders it and the later ones
        // find it in the cache.
        EXPECT_EQ(stats.textTexturesRendered, frame == 0 ? 1 : 0);
    }
    TextureId preview = device.CreateRenderTarget(512, 512);
    ASSERT_TRUE(device.SetRenderTarget(preview));
    // Reads from the target set just above, so the picture has the size of the preview and not the
    // 800 by 600 of the device.
    Image picture = device.ReadPixels();
    EXPECT_EQ(picture.width, 512);
    EXPECT_EQ(picture.height, 512);
}

}  // namespace
}  // namespace engine
