/*
 * Holds the shop's price table and lends it out as a read-only span. The rows pair a button name
 * fragment with two prices and optional base points, the later base points being worked out from
 * SelfPower divided by a growing number. Row order matters, since a later match overrides an
 * earlier one.
 */
#include "pieces/ShopPrices.h"

#include <cmath>

namespace tumblewick {

namespace {

// b to the power b in float64, so the income of the later tiers keeps up with their prices.
// Two fragments in one row of the price list ("008" or "009") are two tiers with one price.
double SelfPower(int b) {
    // SelfPower(4) is 256, so tier "005" gets 256 / 3, about 85.3 points. SelfPower(30) is about
    // 2e44, far beyond a 64-bit integer but well within a double.
    return std::pow(static_cast<double>(b), static_cast<double>(b));
}

// Zero is a real price here, while nullopt means no base points are given. Rows "016" and "017"
// share their numbers too, as do "019" and "021".
const PriceTier kTiers[] = {
    {"F00", 5000000, 1e300, std::nullopt},
    {"F01", 5e9, 1e300, std::nullopt},
    {"F02", 1, 1e300, std::nullopt},
    {"000", 0, 0, std::nullopt},
    {"001", 50, 1e300, std::nullopt},
    {"002", 0, 123, 2},
    {"003", 234, 2345, SelfPower(2)},
    {"004", 3456, 34567, SelfPower(3)},
    {"005", 45678, 456789, SelfPower(4) / 3},
    {"006", 567891, 5678910, SelfPower(5) * 0.25},
    {"007", 6789101, 67891012, SelfPower(6) / 5},
    {"008", 78910123, 789101234, SelfPower(7) / 10},
    {"009", 78910123, 789101234, SelfPower(7) / 10},
    {"010", 891012345, 8910123456, SelfPower(8) / 15},
    {"011", 9.1e9, 9e10, SelfPower(9) / 20},
    {"012", 1.012e11, 1e12, SelfPower(10) / 25},
    {"013", 1.123e12, 1.1e13, SelfPower(11) / 500},
    {"014", 1.234e13, 1.2e14, SelfPower(12) / 5000},
    {"015", 1.345e14, 1.3e15, SelfPower(13) / 50000},
    {"016", 1.456e15, 1.4e16, SelfPower(14) / 500000},
    {"017", 1.456e15, 1.4e16, SelfPower(14) / 500000},
    {"018", 1.567e16, 1.5e17, SelfPower(15) / 5e6},
    {"019", 1.678e17, 1.6e18, SelfPower(16) / 5e7},
    {"021", 1.678e17, 1.6e18, SelfPower(16) / 5e7},
    {"022", 1.789e18, 1.7e19, SelfPower(17) / 5e8},
    {"023", 1.89e19, 1.8e20, SelfPower(18) / 5e9},
    {"024", 1.901e20, 1.9e21, SelfPower(19) / 5e10},
    {"025", 2.012e21, 2e22, SelfPower(20) / 1e11},
    {"026", 2.123e22, 2.1e23, SelfPower(21) / 1e12},
    {"027", 2.234e23, 2.2e24, SelfPower(22) / 1e13},
    {"028", 2.345e24, 2.3e25, SelfPower(23) / 1e14},
    {"ID100", 2.456e25, 2.4e26, SelfPower(24) / 1e15},
    {"ID105", 2.678e26, 2.5e27, SelfPower(25) / 1e16},
    {"ID110", 2.789e27, 2.6e28, SelfPower(26) / 1e17},
    {"ID115", 2.89e28, 2.7e29, SelfPower(27) / 1e18},
    {"ID120", 2.901e29, 2.8e30, SelfPower(28) / 1e19},
    {"ID125", 3.012e30, 2.9e31, SelfPower(29) / 1e20},
    {"ID130", 3.123e31, 3e32, SelfPower(30) / 1e21},
};

}  // namespace

// The span points into the static table, so callers may keep it and need not free anything.
std::span<const PriceTier> PriceTiers() {
    return kTiers;
}

}  // namespace tumblewick
