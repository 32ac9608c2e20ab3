#pragma once

#include <cstdint>
#include <optional>

namespace tumblewick {

/// What each Jack adds to all earnings: 5% of what they are without Jacks.
inline constexpr double kJackShare = 0.05;
/// The earnings rate every run starts with, before the boost: a point a marble earns is
/// credited twice.
inline constexpr double kBaseEarningRate = 2;

/// The Jack factor of a player owning `jacks` Jacks: 1 without any, 0.05 more for each, so
/// taking Jacks never lowers the earnings.
double JackFactor(int32_t jacks);

/// The boost over the earnings without Jacks that a Jack factor gives, in whole percent.
int64_t JackBoostPercent(double jackFactor);

/// What crediting points adds to the total under the income boost and a Jack factor.
double CreditedPoints(double points, double boost, double jackFactor);

/// What crediting points adds to the pre-Jack income that decides the Jacks.
double PreJackPoints(double points, double boost);

/// Jacks an income of perSecond pre-Jack points a second entitles to, in total: none below
/// 10^9, one per 10^9 up to 999, then 1000 for every three decades crossed plus the leading
/// three digits of the current group (10^12 exactly gives 0). Nothing above 10^99.
std::optional<int32_t> JacksEntitled(double perSecond);

}  // namespace tumblewick
