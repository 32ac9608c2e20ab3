#include "economy/PiecePrice.h"

namespace tumblewick {

namespace {

// What the second starter slide costs; the first is free and later ones double.
constexpr double kSecondStarterSlidePrice = 10;

// The price of the last dispenser before the type is sold out, stepped up the same way the
// purchases did so a refund gives back exactly what was paid.
double LastDispenserPrice(const DispenserPricing& dispenser) {
    double price = dispenser.secondSpawnerPrice;
    for (int owned = 2; owned < dispenser.maxSpawners; ++owned)
        price *= dispenser.spawnerUpgradeMult;
    return price;
}

}  // namespace

double PriceAfterAdding(PriceStep step, double price, int owned,
                        const DispenserPricing& dispenser) {
    switch (step) {
        case PriceStep::Dispenser:
            if (owned == 1) return dispenser.secondSpawnerPrice;
            if (owned == 0) return 0;
            if (owned == dispenser.maxSpawners) return kSoldOutPrice;
            return price * dispenser.spawnerUpgradeMult;
        case PriceStep::StarterSlide:
            if (owned == 0) return 0;
            if (owned == 1) return kSecondStarterSlidePrice;
            return price * 2;
        case PriceStep::Doubling:
            break;
    }
    return price * 2;
}

double PriceAfterRemoving(PriceStep step, double price, int owned,
                          const DispenserPricing& dispenser) {
    switch (step) {
        case PriceStep::Dispenser:
            if (owned == 0) return 0;
            if (owned == dispenser.maxSpawners - 1) return LastDispenserPrice(dispenser);
            return price / dispenser.spawnerUpgradeMult;
        case PriceStep::StarterSlide:
            if (owned == 0) return 0;
            return price * 0.5;
        case PriceStep::Doubling:
            break;
    }
    return price * 0.5;
}

}  // namespace tumblewick
