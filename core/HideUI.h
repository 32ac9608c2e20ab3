#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace tumblewick {

/// F1 hides the whole interface and shows it again, for a clear view of the field.
class HideUI final : public engine::Component {
public:
    /// The first part of the interface to hide (may be empty).
    engine::Ref<engine::GameObject> UI1;
    /// The second part of the interface to hide (may be empty).
    engine::Ref<engine::GameObject> UI2;
    /// The interface is shown.
    bool UION = true;

    void Update() override;
};

}  // namespace tumblewick
