/*
 * Links one UI control to the selected piece: Awake subscribes to the control, and each press then
 * flips the motor and records the result.
 */
#include "pieces/MotorToggleScript.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "pieces/PieceEditing.h"
#include "pieces/SlideScript.h"

namespace tumblewick {

void MotorToggleScript::Awake() {
    // The control may be a toggle or a plain button; either press switches the motor.
    if (auto* toggle = gameObject().GetComponent<engine::Toggle>())
        toggle->onValueChanged.Subscribe([this](bool) { MotorToggleButton(); }, this);
    else if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.Subscribe(this, &MotorToggleScript::MotorToggleButton);
}

void MotorToggleScript::MotorToggleButton() {
    // Looked up on each press, because the selection changes while the control lives on.
    PieceEditing* editing = FindPieceEditing(engine());
    SlideScript* piece = editing ? editing->GetSelectedSlide() : nullptr;
    if (!piece) return;
    const bool on = piece->ToggleMotor();
    // Records the state ToggleMotor returned, so record and motor agree.
    editing->PieceChanged(piece->gameObject().name(), on ? 2 : 1, 1, 1, false);
}

}  // namespace tumblewick
