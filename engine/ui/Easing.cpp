/*
 * Clamps the time fraction, then maps it to progress with one closed polynomial per ease, each
 * built to start at 0 and end at 1.
 */
#include "engine/ui/Easing.h"

#include "engine/math/Vec.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    t = Clamp(t, 0, 1);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // Two half parabolas that meet at t = 0.5, where both formulas give 0.5.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::OutBack: {
            // The usual overshoot constant: about 10% past the end at the peak.
            constexpr float kOvershoot = 1.70158f;
            float u = t - 1;
            return 1 + (kOvershoot + 1) * u * u * u + kOvershoot * u * u;
        }
    }
    return t;
}

}  // namespace engine
