#pragma once

#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class RectTransform;
}

namespace tumblewick {

/// Keeps its panel inside the screen's safe area (clear of notches and rounded corners).
class MySafeArea final : public engine::Component {
public:
    /// The panel kept inside the safe area (its own rectangle).
    engine::Ref<engine::RectTransform> Panel;
    /// The safe area last applied, in pixels; all zero until the first.
    engine::Rect LastSafeArea;

    void Awake() override;
    void Update() override;
    /// Applies the safe area if it changed since the last time.
    void Refresh();
    /// The platform's safe area of the screen, in pixels from the bottom left.
    engine::Rect GetSafeArea() const;
    /// Fits the panel's anchors to r and logs it.
    void ApplySafeArea(engine::Rect r);
};

}  // namespace tumblewick
