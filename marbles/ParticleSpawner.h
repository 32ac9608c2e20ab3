#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace tumblewick {

/// The root of an earning pop-up ("Shared/ParticleSpawner" rises, "Shared/ParticleSpawnerDown"
/// drops for the goal payout). Made as a child of the marble that earned; Spawn leaves the marble
/// behind and shows the amount there. The whole pop-up goes 10 s after it was made.
class ParticleSpawner final : public engine::Component {
public:
    /// Content path of the floating-text template shown by Spawn.
    std::string floatingText = "Shared/FloatingText";

    /// Detaches from the marble where it is and shows text above itself as "Score Pop-Up".
    void Spawn(const std::string& text);
    /// Removes the pop-up and its text.
    void DestroyMe();

    void Start() override;
};

}  // namespace tumblewick
