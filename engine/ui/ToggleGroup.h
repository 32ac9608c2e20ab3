#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {

class Toggle;

/// Makes its toggles a set of radio buttons: switching one on switches the others off.
class ToggleGroup final : public Component {
public:
    /// Whether the last toggle that is on may be switched off (leaving none on).
    bool allowSwitchOff = false;

    /// Whether any toggle of the group is on.
    bool AnyTogglesOn() const;
    /// The toggle that is on, or nullptr.
    Toggle* ActiveToggle() const;

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    /// Switches every other toggle of the group off, telling them when notify is set.
    void TurnedOn(Toggle& toggle, bool notify);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
