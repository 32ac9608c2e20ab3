#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/ObjectSlots.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

/// An on/off switch (check box): a click flips it; the check mark graphic shows while it is on.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    /// The check mark, shown only while the toggle is on.
    Ref<Graphic> graphic;
    /// Raised with the new value whenever isOn changes through a click or SetIsOn.
    Event<bool> onValueChanged;

    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    /// Whether the toggle is on.
    bool isOn() const { return isOn_; }
    /// Switches the toggle, raising onValueChanged if the value changes. In a group, switching
    /// on switches the others off; switching off the group's last one is refused unless the
    /// group allows it.
    void SetIsOn(bool on);
    /// Switches the toggle without raising onValueChanged (loading saved settings).
    void SetIsOnWithoutNotify(bool on);
    /// The group it belongs to, or nullptr.
    ToggleGroup* group() const;
    /// Moves the toggle into a group (nullptr: out of any).
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckmark();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
