#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace tumblewick {

/// Builds the colour sub-panel into panel when it awakes (the panel itself may be hidden): the
/// three palette swatches,
/// the rainbow swatch and the paint-scope arrows, the background and marble swatches with their
/// selection rings, the random-marble-colour button and the two colour-picker windows, which open
/// beside the panel. It hands every part to the colour model, the controller and the scope
/// selector, so the scene only places the panel.
class ColorPanelBuilder final : public engine::Component {
public:
    /// The colour sub-panel of the right-hand panel, filled from its top left corner.
    engine::Ref<engine::GameObject> panel;

    void Awake() override;
};

}  // namespace tumblewick
