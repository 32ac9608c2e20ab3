#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

// The check mark follows every frame, so a graphic set after the toggle was made shows right.
void Toggle::Update() {
    Selectable::Update();
    ShowCheckmark();
}

void Toggle::OnDestroy() {
    SetGroup(nullptr);
}

ToggleGroup* Toggle::group() const {
    return group_.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Remove(*this);
    group_ = group;
    if (!group) return;
    group->Add(*this);
    if (isOn_) group->TurnedOn(*this, true);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = group_.Get();
    // Radio buttons: the one that is on stays on until another one takes over.
    if (!on && group && !group->allowSwitchOff) return;
    isOn_ = on;
    if (on && group) group->TurnedOn(*this, notify);
    ShowCheckmark();
    if (notify) onValueChanged.Raise(on);
}

void Toggle::ShowCheckmark() {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
