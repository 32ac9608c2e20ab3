#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

/// Decides how many screen pixels one canvas unit takes, for the Canvas on the same object.
/// With ScaleWithScreenSize the layout is made for a reference resolution and scaled to the
/// screen: by its width (match 0), by its height (match 1) or a blend of the two in between, so
/// the interface keeps its proportions on any window.
class CanvasScaler final : public Component {
public:
    /// How the scale is chosen.
    enum class ScaleMode {
        /// One canvas unit is scaleFactor logical pixels, whatever the screen.
        ConstantPixelSize,
        /// The scale follows the screen size against referenceResolution.
        ScaleWithScreenSize,
    };

    /// How the scale is chosen.
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// Pixels per canvas unit in ConstantPixelSize mode.
    float scaleFactor = 1;
    /// The screen size the layout is made for, in ScaleWithScreenSize mode.
    Vec2 referenceResolution{1920, 1080};
    /// 0 scales by the width, 1 by the height; values between blend the two logarithmically.
    float matchWidthOrHeight = 0;

    /// Logical pixels per canvas unit on a screen of this size. Settings that make no sense (a
    /// zero or negative size or scale) give 1, with one log line; an empty screen gives 1.
    float ScaleFactorFor(Vec2 screen) const;

private:
    float Compute(Vec2 screen) const;

    mutable bool warned_ = false;
    // The last answer: layout asks for the scale far more often than anything changes.
    mutable Vec2 lastScreen_{-1, -1};
    mutable ScaleMode lastMode_ = ScaleMode::ConstantPixelSize;
    mutable float lastFactor_ = 0;
    mutable Vec2 lastReference_;
    mutable float lastMatch_ = 0;
    mutable float lastScale_ = 1;
};

}  // namespace engine
