#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace tumblewick {

/// One price tier of the shop: the entries whose button name contains `match` take its prices.
struct PriceTier {
    /// The fragment of the button name that selects the tier ("003", "ID105").
    std::string_view match;
    /// Buy price of the first piece.
    double buyPrice;
    /// Price of the first upgrade.
    double upgradePrice;
    /// Base points before doubling; none keeps the entry's own starting value.
    std::optional<double> basePoints;
};

/// Every tier, in the order they are tested; a later match overrides an earlier one.
std::span<const PriceTier> PriceTiers();

/// Buy price, upgrade price and base points of every entry in the demo scene.
constexpr double kDemoPrice = 3;
/// Alpha of an affordance overlay while the price cannot be paid.
constexpr float kDimAlpha = 0.4f;

}  // namespace tumblewick
