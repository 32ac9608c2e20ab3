#pragma once

#include <cstdint>

namespace tumblewick {

/// A buy price that means the type is sold out (no price is shown).
inline constexpr double kSoldOutPrice = 1e301;
/// An upgrade price no wallet reaches: the type has no upgrades.
inline constexpr double kNoUpgradesPrice = 1e300;

/// How a type's buy price moves as pieces of it come and go.
enum class PriceStep {
    /// Marble dispensers: the first is free, then their own progression up to sold out.
    Dispenser,
    /// Starter slides: the first is free, the second costs 10, then the price doubles.
    StarterSlide,
    /// Every other type: the price doubles with each piece.
    Doubling,
};

/// The dispenser progression, as the shop button sets it.
struct DispenserPricing {
    /// Dispensers on the field at which the dispenser is sold out.
    int32_t maxSpawners = 5;
    /// Price of the second dispenser.
    double secondSpawnerPrice = 50000;
    /// Factor between the prices of later dispensers.
    double spawnerUpgradeMult = 5000;
};

/// The buy price once a piece has been added to the field, bought or recreated from a save,
/// where `owned` is the number of pieces of the type on the field counting the new one and
/// `price` what the type cost before.
double PriceAfterAdding(PriceStep step, double price, int owned, const DispenserPricing& dispenser);

/// The buy price once a piece has gone from the field, where `owned` is the number of pieces
/// of the type left without it and `price` what the type cost before. A refund gives back
/// exactly this price: what the most recent purchase of the type cost.
double PriceAfterRemoving(PriceStep step, double price, int owned,
                          const DispenserPricing& dispenser);

}  // namespace tumblewick
