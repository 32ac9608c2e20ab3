#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "economy/AdScript.h"
#include "economy/NumberFormat.h"
#include "economy/Wallet.h"
#include "tests/engine/platform/TestSupport.h"

namespace {

using tumblewick::AdScript;
using tumblewick::Wallet;

struct Shown {
    double value;
    const char* text;
};

// One group of rows per band of the notation, each band probed at its edges.
const Shown kNotation[] = {
    {0, "0"},
    // Below 1000: whole numbers, halves away from zero, negatives of any size in this band.
    {42.4, "42"},
    {0.5, "1"},
    {2.5, "3"},
    {999.4, "999"},
    {999.5, "1000"},
    {-0.4, "0"},
    {-5.5, "-6"},
    {-1234.5, "-1235"},
    {-2.5e6, "-2500000"},
    // Thousands separators below a million.
    {1000, "1,000"},
    {1234.5, "1,235"},
    {56789.49, "56,789"},
    {999999.4, "999,999"},
    {999999.6, "1,000,000"},
    // Two decimals with a unit.
    {1e6, "1.00 M"},
    {1.125e6, "1.13 M"},
    {12345678, "12.35 M"},
    {999999999, "1000.00 M"},
    {1e9, "1.00 B"},
    {3.2e9, "3.20 B"},
    {999.994e9, "999.99 B"},
    {1e12, "1.00 T"},
    {7e12, "7.00 T"},
    {1e15, "1.00 Q"},
    {4.56e16, "45.60 Q"},
    // A mantissa in [1, 1000) with an exponent that is a multiple of 3.
    {1e18, "1.00 e18"},
    {1.5e18, "1.50 e18"},
    {2.5e20, "250.00 e18"},
    {1e21, "1.00 e21"},
    {3.14159e100, "31.42 e99"},
    {1e300, "1.00 e300"},
    {std::numeric_limits<double>::max(), "179.77 e306"},
};

TEST(ShortNotationTest, EveryBandAndItsEdges) {
    for (const Shown& row : kNotation) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(Wallet::shortNotation(row.value), row.text);
    }
}

TEST(ShortNotationTest, ValuesThatAreNoNumbersStillShow) {
    EXPECT_EQ(Wallet::shortNotation(std::nan("")), "NaN");
    EXPECT_EQ(Wallet::shortNotation(std::numeric_limits<double>::infinity()), "∞");
    EXPECT_EQ(Wallet::shortNotation(-std::numeric_limits<double>::infinity()), "-∞");
}

TEST(NumberFormatTest, FixedRoundsTheExactBinaryValueHalfAwayFromZero) {
    // 0.125 is exact, a true half; 1.005 is stored just below 1.005, so it rounds down.
    EXPECT_EQ(tumblewick::FormatFixed(0.125, 2), "0.13");
    EXPECT_EQ(tumblewick::FormatFixed(-0.125, 2), "-0.13");
    EXPECT_EQ(tumblewick::FormatFixed(1.005, 2), "1.00");
    EXPECT_EQ(tumblewick::FormatFixed(9.995, 2), "9.99");
    EXPECT_EQ(tumblewick::FormatFixed(99.999, 2), "100.00");
    EXPECT_EQ(tumblewick::FormatFixed(-0.001, 2), "0.00");
    EXPECT_EQ(tumblewick::FormatFixed(5e-324, 2), "0.00");
}

TEST(NumberFormatTest, GroupsOfThree) {
    EXPECT_EQ(tumblewick::FormatGrouped(int64_t{0}), "0");
    EXPECT_EQ(tumblewick::FormatGrouped(int64_t{999}), "999");
    EXPECT_EQ(tumblewick::FormatGrouped(int64_t{5000}), "5,000");
    EXPECT_EQ(tumblewick::FormatGrouped(int64_t{-1234567}), "-1,234,567");
    EXPECT_EQ(tumblewick::FormatGrouped(123456789.5), "123,456,790");
}

TEST(NumberFormatTest, ShortestTextReadsBackExactly) {
    EXPECT_EQ(tumblewick::FormatShortest(0), "0");
    EXPECT_EQ(tumblewick::FormatShortest(1200), "1200");
    EXPECT_EQ(tumblewick::FormatShortest(0.1), "0.1");
    // 0.2f widened: every digit of the float64 shows.
    EXPECT_EQ(tumblewick::FormatShortest(static_cast<double>(0.2f) * 12), "2.400000035762787");
}

struct Duration {
    double seconds;
    const char* text;
};

const Duration kDurations[] = {
    {0, "00"},           {7, "07"},           {42, "42"},
    {59.4, "59"},        {59.9996, "01:00"},  // rounded to whole milliseconds first
    {60, "01:00"},       {300, "05:00"},      {3599, "59:59"},
    {3600, "01:00:00"},  {3725, "01:02:05"},  {86399, "23:59:59"},
    {86400, "24:00:00"}, {90061, "25:01:01"}, {360000, "100:00:00"},
    {-42, "-42"},        {-300, "-05:00"},    {-3725, "-01:-02:-05"},
};

TEST(TimeConversionTest, SecondsMinutesAndHoursInTwoDigitFields) {
    for (const Duration& row : kDurations) {
        SCOPED_TRACE(row.seconds);
        EXPECT_EQ(AdScript::TimeConversion(row.seconds), row.text);
    }
}

TEST(TimeConversionTest, DurationsThatAreNoNumbersDoNotCrash) {
    platform_test::LogCapture log;
    EXPECT_EQ(AdScript::TimeConversion(std::nan("")), "00");
    EXPECT_FALSE(AdScript::TimeConversion(std::numeric_limits<double>::infinity()).empty());
    EXPECT_FALSE(AdScript::TimeConversion(-1e300).empty());
}

}  // namespace
