#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace tumblewick {

/// A tab that shows and hides a panel: the Button on its own object toggles the panel, which
/// is open while its object is active.
class PanelTab final : public engine::Component {
public:
    /// The panel the tab opens and closes (set in the scene).
    engine::Ref<engine::GameObject> panel;

    /// Opens the panel if it is closed, closes it if it is open.
    void Toggle();
    /// Opens the panel, as a press on the tab does when it is closed.
    void Open();
    bool isOpen() const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tumblewick
