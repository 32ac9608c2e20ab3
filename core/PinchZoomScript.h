#pragma once

#include "engine/scene/Component.h"

namespace tumblewick {

/// The pinch indicator: hides itself once it has been shown for timer seconds. The pinch shows
/// it again in its next frame, so it stays up for as long as the fingers keep pinching.
class PinchZoomScript final : public engine::Component {
public:
    /// Seconds since the indicator was last shown.
    float counter = 0;
    /// Seconds the indicator stays up.
    float timer = 2;

    void OnEnable() override;
    void Update() override;
};

}  // namespace tumblewick
