#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A transform value a clip can animate.
enum class AnimatedProperty : uint8_t {
    PositionX,
    PositionY,
    ScaleX,
    ScaleY,
    /// Rotation about z, in degrees.
    RotationZ,
};

/// One key of a curve: a value at a normalised time (0 start of the clip, 1 its end).
struct Keyframe {
    /// Normalised time of the key, 0 to 1.
    float time = 0;
    /// The property's value there.
    float value = 0;
};

/// How one property changes over a clip: linear between keys, held before the first key and
/// after the last.
struct AnimationCurve {
    /// What the curve animates.
    AnimatedProperty property = AnimatedProperty::ScaleX;
    /// Keys by increasing time.
    std::vector<Keyframe> keys;

    /// The value at normalised time t; 0 for a curve without keys.
    float Evaluate(float t) const;
};

/// A named animation: curves over a normalised time that takes length seconds at speed 1.
struct AnimationClip {
    /// Seconds from normalised time 0 to 1 at speed 1.
    float length = 1;
    /// Starts over after its end instead of holding the last frame.
    bool loop = false;
    /// At most one curve per property.
    std::vector<AnimationCurve> curves;
};

/// A state of an animator: a name and the clip it plays.
struct AnimatorState {
    /// The name Play and transitions use ("PositiveX").
    std::string name;
    /// What the state shows.
    AnimationClip clip;
};

/// Moves from one state to another while a boolean parameter has a value, cross-fading the
/// animated values over duration seconds.
struct AnimatorTransition {
    /// The state the transition leaves.
    std::string from;
    /// The state it enters (from its start).
    std::string to;
    /// The boolean parameter it watches.
    std::string parameter;
    /// The parameter value that starts it.
    bool value = true;
    /// Seconds of cross-fade at speed 1.
    float duration = 0.25f;
};

/// What an animator can do: its states (the first is where it starts), the transitions
/// between them and its boolean parameters with their starting values.
struct AnimatorController {
    /// The states; an animator starts in the first.
    std::vector<AnimatorState> states;
    /// Checked in order while no transition runs; the first that applies is taken.
    std::vector<AnimatorTransition> transitions;
    /// Boolean parameters and their starting values.
    std::vector<std::pair<std::string, bool>> parameters;

    /// The state with this name, or nullptr.
    const AnimatorState* FindState(std::string_view name) const;

    /// The two-state flip of placed pieces: "PositiveX" (normal) and "NegativeX" (mirrored),
    /// switched by "LeftRightFlip". Each state's clip is a short pick-up pop that ends at scale
    /// (+-1, 1); a switch cross-fades scale x through 0 to the other side, so the piece turns
    /// over like a card.
    static AnimatorController Flip();
};

}  // namespace engine
