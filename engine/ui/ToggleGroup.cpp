/*
 * Keeps the member toggles and switches the others off when one comes on. Toggle drives it:
 * SetGroup calls Remove and Add, and TurnedOn runs once the toggle's own isOn_ is set.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& ref : toggles_)
        if (Toggle* toggle = ref.Get(); toggle && toggle->isOn()) return toggle;
    return nullptr;
}

void ToggleGroup::Add(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end())
        toggles_.emplace_back(toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
    // Empty references are dropped along with the toggle.
    std::erase_if(toggles_, [&toggle](const Ref<Toggle>& ref) { return !ref || ref == &toggle; });
}

void ToggleGroup::TurnedOn(Toggle& toggle, bool notify) {
    // Index loop: a handler may add toggles to the group.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* other = toggles_[i].Get();
        if (!other || other == &toggle || !other->isOn_) continue;
        // Written directly, because Toggle::Set would refuse to switch off while allowSwitchOff is
        // false.
        other->isOn_ = false;
        other->ShowCheckmark();
        if (notify) other->onValueChanged.Raise(false);
    }
}

}  // namespace engine
