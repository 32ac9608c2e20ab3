#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class RectTransform;
}

namespace tumblewick {

class BetaTestScript;
class GameScript;

/// Box selection, which runs only while the options' beta switch enables it: a right-button
/// drag, or a double touch then a drag, draws a box; on release every piece inside it joins a
/// group move.
class SelectionRectScript final : public engine::Component {
public:
    /// The drawn box; hidden at start, laid out in screen pixels.
    engine::Ref<engine::RectTransform> selectionBox;
    /// Where the box started, in screen pixels.
    engine::Vec2 startPos;
    /// The central controller (the main camera's when not set).
    engine::Ref<GameScript> gameScript;
    /// Game times of the last two single-finger touches.
    float thisTapTime = 0;
    float lastTapTime = 0;
    /// Two touches closer together than this, in seconds, start a box.
    float tapDelay = 0.25f;

    /// The beta switch that enables this (the scene's one when not set).
    engine::Ref<BetaTestScript> betaSwitch;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool BoxShown() const;
    void ShowBox(engine::Vec2 at);
    void UpdateBox(engine::Vec2 corner);
    void ReleaseBox();

    engine::Vec2 boxCentre_;
    engine::Vec2 boxSize_;
};

}  // namespace tumblewick
