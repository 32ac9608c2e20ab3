#pragma once

#include "engine/scene/Component.h"

namespace tumblewick {

/// On the motor toggle shown beside a selected wheel piece: switches that piece's wheel motor
/// and keeps the state in the piece's registry record.
class MotorToggleScript final : public engine::Component {
public:
    /// Control: switches the selected piece's wheel motor and records it (Upgrade1 2 on, 1 off).
    void MotorToggleButton();

    void Awake() override;
};

}  // namespace tumblewick
