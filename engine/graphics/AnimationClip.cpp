#include "engine/graphics/AnimationClip.h"

namespace engine {

namespace {

// The pick-up pop of a flip state: scale swells by this much halfway through and settles.
constexpr float kPopScale = 1.12f;
// Short enough that a release (played from the middle at half speed) settles well within the
// half second after which the piece's scale is saved.
constexpr float kPopSeconds = 0.4f;
constexpr float kFlipSeconds = 0.25f;

AnimationClip PopClip(float side) {
    AnimationClip clip;
    clip.length = kPopSeconds;
    clip.curves.push_back(
        {AnimatedProperty::ScaleX, {{0, side}, {0.5f, side * kPopScale}, {1, side}}});
    clip.curves.push_back({AnimatedProperty::ScaleY, {{0, 1}, {0.5f, kPopScale}, {1, 1}}});
    return clip;
}

}  // namespace

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t < keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            float span = b.time - a.time;
            return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
        }
    return keys.back().value;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

AnimatorController AnimatorController::Flip() {
    AnimatorController controller;
    controller.states.push_back({"PositiveX", PopClip(1)});
    controller.states.push_back({"NegativeX", PopClip(-1)});
    controller.transitions.push_back(
        {"PositiveX", "NegativeX", "LeftRightFlip", true, kFlipSeconds});
    controller.transitions.push_back(
        {"NegativeX", "PositiveX", "LeftRightFlip", false, kFlipSeconds});
    controller.parameters.push_back({"LeftRightFlip", false});
    return controller;
}

}  // namespace engine
