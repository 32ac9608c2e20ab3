#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace tumblewick {

class GameScript;

/// On the motor toggle shown beside a selected wheel piece: switches that piece's wheel motor
/// and keeps the state in the piece's registry record.
class MotorToggleScript final : public engine::Component {
public:
    /// The central controller (the main camera's when not set).
    engine::Ref<GameScript> gameScript;

    /// Control: switches the selected piece's wheel motor and records it (Upgrade1 2 on, 1 off).
    void MotorToggleButton();

    void Awake() override;
};

}  // namespace tumblewick
