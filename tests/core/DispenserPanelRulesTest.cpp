// The dispenser sub-panel's rate upgrade lines on their own: the level reached and what the
// next level costs, in either mode and at the limit.

#include <gtest/gtest.h>

#include "core/DispenserPanel.h"

namespace core_test {
namespace {

using tumblewick::DispenserPanel;

struct RateLinesCase {
    const char* title;
    int level;
    bool sandbox;
    double price;
    const char* levelText;
    const char* priceText;
};

void PrintTo(const RateLinesCase& c, std::ostream* os) {
    *os << c.title;
}

class RateUpgradeLines : public testing::TestWithParam<RateLinesCase> {};

TEST_P(RateUpgradeLines, SayTheLevelAndTheNextPrice) {
    const RateLinesCase& c = GetParam();
    EXPECT_EQ(DispenserPanel::RateLevelText(c.level, 5), c.levelText);
    EXPECT_EQ(DispenserPanel::RatePriceText(c.level, 5, c.sandbox, c.price), c.priceText);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RateUpgradeLines,
    testing::Values(
        RateLinesCase{"PricedInTheWalletsNotation", 2, false, 1234.5, "Level 2/5", "$1,235"},
        RateLinesCase{"FreeInSandboxMode", 2, true, 1234.5, "Level 2/5", "Free"},
        RateLinesCase{"MaximumAtTheLimitEvenInSandboxMode", 5, true, 0, "Level 5/5", "Maximum"}),
    [](const testing::TestParamInfo<RateLinesCase>& info) { return info.param.title; });

}  // namespace
}  // namespace core_test
