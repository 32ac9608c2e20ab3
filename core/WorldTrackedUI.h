#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class RectTransform;
}

namespace tumblewick {

class GameScript;
class SlideScript;

/// Keeps the floating control of the selected piece (the dispenser randomiser or the wheel
/// motor toggle) at the top-right corner of the piece on screen, or at another corner where the
/// screen edge would cut it off.
class WorldTrackedUI final : public engine::Component {
public:
    /// The central controller, found at start.
    engine::Ref<GameScript> gameScript;
    /// The piece followed in the latest frame.
    engine::Ref<SlideScript> selectedSlide;
    /// The dispenser randomiser toggle and the wheel motor toggle.
    engine::Ref<engine::RectTransform> spawnRandomizer;
    engine::Ref<engine::RectTransform> engineRotator;
    /// The control in use.
    engine::Ref<engine::RectTransform> floatingUI;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace tumblewick
