#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"
#include "services/SceneInstance.h"

namespace tumblewick {

class Wallet;

/// The income boost controller, on the main camera's object: keeps the wallet's boost set to the
/// controller's "adBoost" factor (all income counts double), answers the boost questions of the
/// save and the resume, and formats durations.
class AdScript final : public engine::Component {
public:
    /// Seconds of timed boost left; there are no timed boosts, so it stays 0.
    float boostTime = 0;
    /// A timed boost runs; stays false.
    bool boosted = false;
    /// The wallet (the one beside it when not set).
    engine::Ref<Wallet> wallet;

    /// The boost controller of engine's scene, or nullptr.
    static AdScript* i(engine::Engine& engine) { return SceneInstance<AdScript>::Find(engine); }

    /// Whether a timed boost runs (never).
    bool GetBoost() const { return boosted; }
    /// Whole seconds of timed boost left (0).
    int64_t GetBoostTime() const { return static_cast<int64_t>(boostTime); }
    /// Seconds as "SS", "MM:SS" or "HH:MM:SS" (hours counting whole days too), after rounding to
    /// whole milliseconds; a negative duration prints each of its parts with a minus sign.
    static std::string TimeConversion(double timeToConvert);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace tumblewick
