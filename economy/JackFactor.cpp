/*
 * Turns a Jack count into an earnings factor, applies it to credited points, and derives the Jacks
 * that an income entitles to.
 */
#include "economy/JackFactor.h"

#include <algorithm>
#include <cmath>

namespace tumblewick {

double JackFactor(int32_t jacks) {
    return 1 + kJackShare * std::max(jacks, 0);
}

int64_t JackBoostPercent(double jackFactor) {
    return std::llround((jackFactor - 1) * 100);
}

double CreditedPoints(double points, double boost, double jackFactor) {
    return boost * kBaseEarningRate * jackFactor * points;
}

double PreJackPoints(double points, double boost) {
    return boost * points;
}

std::optional<int32_t> JacksEntitled(double perSecond) {
    int32_t entitled = 0;
    // The negated test also returns 0 for NaN, as from a negative income.
    if (!(std::log10(perSecond) > 9)) return entitled;
    int a = 9;
    int b = a;
    for (;; a = b) {
        b = a + 3;
        if (b > 100) return std::nullopt;
        // 5e12 passes 10^12 once, adding 1000; then a = 12 and b = 15, giving 1005.
        if (perSecond <= std::pow(10.0, b)) break;
        entitled += 1000;
    }
    return entitled +
           static_cast<int32_t>(std::fmod(perSecond, std::pow(10.0, b)) / std::pow(10.0, a));
}

}  // namespace tumblewick
