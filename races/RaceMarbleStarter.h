#pragma once

#include "races/MarbleStarter.h"

namespace tumblewick {

class RaceIntegration;

/// The local race's pegs. They tell the race controller they exist, and the refund tool deletes
/// them, which ends the race.
class RaceMarbleStarter final : public MarbleStarter {
public:
    /// The race controller, found on the script object at creation.
    engine::Ref<RaceIntegration> raceIntegration;

    Race race() const override { return Race::kLocal; }
    /// Stops the race, empties the number field, and removes the pegs with the marbles on them.
    bool DeleteMe() override;

    void Awake() override;
};

}  // namespace tumblewick
