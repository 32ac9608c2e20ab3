/*
 * Checks the conversions of colours between hex text, float components and hue, saturation and
 * value. A parameterised table covers what the hex parser accepts and refuses; the other tests
 * mostly convert there and back, comparing text exactly and float channels within a small
 * tolerance. Components run from 0 to 1 and hue is a fraction of a full turn, so green sits at
 * 1/3.
 */
#include <gtest/gtest.h>

#include "engine/render/Color.h"

namespace engine {
namespace {

// An empty expected means that the text must be refused.
struct HexCase {
    const char* text;
    std::optional<Color32> expected;
};

// Names the case in test names and failure messages.
void PrintTo(const HexCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class HexColorTest : public testing::TestWithParam<HexCase> {};

TEST_P(HexColorTest, ParsesOnlyHashWithSixOrEightHexDigits) {
    const HexCase& c = GetParam();
    std::optional<Color> parsed = ParseHexColor(c.text);
    // Stops on a mismatch, because the comparison below reads both optionals and one of them would
    // be empty.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
    if (parsed) {
        EXPECT_EQ(ToColor32(*parsed), *c.expected) << c.text;
    }
}

// Digits may be of either case. Six of them imply an alpha of FF and eight carry it last, so
// #FFFFFF00 is white with alpha 0. Other lengths, such as three or seven, are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, HexColorTest,
    testing::Values(HexCase{"#D43937", Color32{0xD4, 0x39, 0x37, 0xFF}},
                    HexCase{"#d71ea3dd", Color32{0xD7, 0x1E, 0xA3, 0xDD}},
                    HexCase{"#000000", Color32{0, 0, 0, 255}},
                    HexCase{"#FFFFFF00", Color32{255, 255, 255, 0}},
                    HexCase{"#aBcDeF", Color32{0xAB, 0xCD, 0xEF, 0xFF}},
                    HexCase{"D43937", std::nullopt}, HexCase{"#D4393", std::nullopt},
                    HexCase{"#D439370", std::nullopt}, HexCase{"#D43937DDD", std::nullopt},
                    HexCase{"#GG3937", std::nullopt}, HexCase{"#D4 937", std::nullopt},
                    HexCase{"", std::nullopt}, HexCase{"#", std::nullopt},
                    HexCase{"#fff", std::nullopt}, HexCase{"red", std::nullopt}));

TEST(HexColor, FormatsBackToTheSameText) {
    for (const char* text : {"#6CAE6C", "#597A8A", "#BFD082", "#00FF7F"})
        EXPECT_EQ(ToHexColor(*ParseHexColor(text)), text);
    EXPECT_EQ(ToHexColor(*ParseHexColor("#D71EA3DD"), true), "#D71EA3DD");
    // Components are clamped before they are written: 2 becomes FF and -1 becomes 00, while 0.5 *
    // 255 = 127.5 rounds up to 128, which is 80 in hex.
    EXPECT_EQ(ToHexColor(Color{2, -1, 0.5f, 1}), "#FF0080");
}

struct HsvCase {
    Color rgb;
    Hsv hsv;
};

TEST(Hsv, KnownColoursConvertBothWays) {
    // Greys have no hue of their own, so the rows fix it at 0; black has its saturation fixed at 0
    // as well.
    const HsvCase cases[] = {
        {{1, 0, 0, 1}, {0, 1, 1}},        {{0, 1, 0, 1}, {1 / 3.0f, 1, 1}},
        {{0, 0, 1, 1}, {2 / 3.0f, 1, 1}}, {{1, 1, 0, 1}, {1 / 6.0f, 1, 1}},
        {{1, 0, 1, 1}, {5 / 6.0f, 1, 1}}, {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f}},
        {{0, 0, 0, 1}, {0, 0, 0}},        {{0.5f, 0.25f, 0.25f, 1}, {0, 0.5f, 0.5f}},
    };
    for (const HsvCase& c : cases) {
        Hsv hsv = RgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-5f);
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-5f);
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-5f);
        // Hsv carries no alpha, so it is passed separately. 0.25 differs from the alpha of 1 in
        // the rows, which shows that it is the argument that comes out.
        Color back = HsvToRgb(c.hsv, 0.25f);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
        EXPECT_EQ(back.a, 0.25f);
    }
}

TEST(Hsv, RoundTripsAGridOfColours) {
    for (int r = 0; r <= 10; ++r)
        for (int g = 0; g <= 10; ++g)
            for (int b = 0; b <= 10; ++b) {
                Color c{r / 10.0f, g / 10.0f, b / 10.0f, 1};
                Color back = HsvToRgb(RgbToHsv(c));
                ASSERT_NEAR(back.r, c.r, 1e-5f) << r << " " << g << " " << b;
                ASSERT_NEAR(back.g, c.g, 1e-5f) << r << " " << g << " " << b;
                ASSERT_NEAR(back.b, c.b, 1e-5f) << r << " " << g << " " << b;
            }
}

TEST(Hsv, HueWrapsAndOutOfRangeInputsClamp) {
    Color wrapped = HsvToRgb({1.25f, 1, 1});
    Color direct = HsvToRgb({0.25f, 1, 1});
    EXPECT_NEAR(wrapped.r, direct.r, 1e-5f);
    EXPECT_NEAR(wrapped.g, direct.g, 1e-5f);
    EXPECT_EQ(HsvToRgb({-0.5f, 1, 1}).b, HsvToRgb({0.5f, 1, 1}).b);
    // Saturation 2 and value 3 both clamp to 1, which at hue 0 is pure red.
    EXPECT_EQ(HsvToRgb({0, 2, 3}), (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace engine
