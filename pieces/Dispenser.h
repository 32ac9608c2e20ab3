#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace tumblewick {

/// A marble dispenser as the piece it sits in, the spawner and the shop see it; the marbles'
/// dispenser is one.
class Dispenser : public engine::Component {
public:
    /// Takes the saved or bought levels: rate level, its maximum, marble limit level, random.
    virtual void SetUpgrades(int32_t up1, int32_t up2, int32_t up3, bool rng) = 0;
    /// What the upgrades bought for this dispenser cost together (refunded with it).
    virtual int64_t GetUpgradeCosts() const = 0;
    /// Removes every marble this dispenser released.
    virtual void KillAllBalls() = 0;
};

}  // namespace tumblewick
