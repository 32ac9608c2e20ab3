#pragma once

namespace engine {

/// The shape of a tween's progress over its time.
enum class Ease {
    /// Constant speed.
    Linear,
    /// Starts slowly, speeds up.
    InQuad,
    /// Starts fast, slows down at the end.
    OutQuad,
    /// Slow at both ends.
    InOutQuad,
    /// Like OutQuad, with a softer landing.
    OutCubic,
    /// Overshoots the end a little and settles back: a lively pop for panels and buttons.
    OutBack,
};

/// The eased progress at time fraction t (clamped to [0, 1]); 0 at 0 and 1 at 1 for every ease.
float Evaluate(Ease ease, float t);

}  // namespace engine
