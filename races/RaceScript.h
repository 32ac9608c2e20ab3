#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class Button;
}

namespace tumblewick {

/// Makes the race pegs on request.
class RaceScript final : public engine::Component {
public:
    /// The pegs made by the last MakeRace, until they are destroyed.
    engine::Ref<engine::GameObject> racePegs;
    /// Content path of the pegs' template.
    std::string pegsTemplate = "Races/RaceMarbleStarter";
    /// The control that makes the pegs: set in the scene, else the race controls' "MakeRace".
    engine::Ref<engine::Button> makeRaceButton;

    /// Control: makes the pegs at the origin, shows them selected with the race controls, and
    /// closes the pop-up panels; with pegs already there it only closes the pop-ups.
    void MakeRace();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace tumblewick
