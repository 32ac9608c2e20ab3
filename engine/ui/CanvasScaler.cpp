#include "engine/ui/CanvasScaler.h"

#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    if (screen == lastScreen_ && uiScaleMode == lastMode_ && scaleFactor == lastFactor_ &&
        referenceResolution == lastReference_ && matchWidthOrHeight == lastMatch_)
        return lastScale_;
    lastScreen_ = screen;
    lastMode_ = uiScaleMode;
    lastFactor_ = scaleFactor;
    lastReference_ = referenceResolution;
    lastMatch_ = matchWidthOrHeight;
    return lastScale_ = Compute(screen);
}

float CanvasScaler::Compute(Vec2 screen) const {
    float scale = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        Vec2 ref = referenceResolution;
        // A minimised window has no size; nothing is drawn then, so any scale will do.
        if (!(screen.x > 0 && screen.y > 0)) return 1;
        if (!(ref.x > 0 && ref.y > 0)) {
            scale = 0;
        } else {
            // Blending the logarithms makes match 0.5 treat a doubled width and a halved height
            // as cancelling out, which a plain average of the two ratios would not.
            float match = Clamp(matchWidthOrHeight, 0, 1);
            float logWidth = std::log2(screen.x / ref.x);
            float logHeight = std::log2(screen.y / ref.y);
            scale = std::exp2(logWidth + (logHeight - logWidth) * match);
        }
    }
    if (scale > 0 && std::isfinite(scale)) return scale;
    if (!warned_) {
        warned_ = true;
        Log::Warning("Canvas scaler on '" + gameObject().name() +
                     "' has no usable scale (reference resolution " +
                     std::to_string(referenceResolution.x) + " x " +
                     std::to_string(referenceResolution.y) + ", scale factor " +
                     std::to_string(scaleFactor) + "); using 1");
    }
    return 1;
}

}  // namespace engine
