/*
 * Plays a controller's clips on the transform of its game object. Update picks a transition,
 * advances the clip times and calls Apply, which evaluates the curves and writes the results.
 * During a fade state_ is already the state being entered and from_ the one being left; without a
 * fade from_ is null. Both point into the controller's states, which controller_ keeps alive.
 */
#include "engine/graphics/Animator.h"

#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// currentStateName returns a reference, so the name for "no state" must outlive the call.
const std::string kNoState;

float SmoothStep(float t) {
    t = Clamp(t, 0, 1);
    // Eases in and out with zero slope at both ends: 0.25 gives about 0.16, 0.5 gives 0.5.
    return t * t * (3 - 2 * t);
}

const AnimationCurve* CurveFor(const AnimationClip& clip, AnimatedProperty property) {
    for (const AnimationCurve& c : clip.curves)
        if (c.property == property) return &c;
    return nullptr;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // The parameters are copied, so SetBool changes this animator alone and not others sharing the
    // controller.
    parameters_ = controller_ ? controller_->parameters : decltype(parameters_){};
    state_ = controller_ && !controller_->states.empty() ? &controller_->states.front() : nullptr;
    time_ = 0;
    from_ = nullptr;
    // Makes the next Update write the first state's values even if its time does not move, as at
    // speed 0.
    dirty_ = state_ != nullptr;
}

const std::string& Animator::currentStateName() const {
    return state_ ? state_->name : kNoState;
}

bool* Animator::FindParameter(std::string_view name) {
    for (auto& [key, value] : parameters_)
        if (key == name) return &value;
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (bool* p = FindParameter(name)) {
        *p = value;
        return;
    }
    Log::Warning("Animator on '" + gameObject().name() + "' has no parameter '" +
                 std::string(name) + "'");
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& [key, value] : parameters_)
        if (key == name) return value;
    Log::Warning("Animator on '" + gameObject().name() + "' has no parameter '" +
                 std::string(name) + "'");
    return false;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    // There is a single layer; 0 and -1 both select it.
    if (layer != 0 && layer != -1) {
        Log::Warning("Animator on '" + gameObject().name() + "' has no layer " +
                     std::to_string(layer));
        return;
    }
    const AnimatorState* target = controller_ ? controller_->FindState(state) : nullptr;
    if (!target) {
        Log::Warning("Animator on '" + gameObject().name() + "' has no state '" +
                     std::string(state) + "'");
        return;
    }
    state_ = target;
    // A looping clip wraps (1.25 becomes 0.25, -0.25 becomes 0.75), while any other stops at its
    // ends (1.25 becomes 1).
    time_ = target->clip.loop ? normalizedTime - std::floor(normalizedTime)
                              : Clamp(normalizedTime, 0, 1);
    // Drops a running fade, so the state shows at once in full. The next Update may still leave it
    // if a transition's parameter already matches.
    from_ = nullptr;
    Apply();
}

float Animator::Advance(const AnimationClip& clip, float time, float seconds) const {
    // Times are normalised: 0.1 seconds of a 0.4 second clip add 0.25. The lower bound avoids
    // dividing by zero for a clip without length.
    float t = time + seconds / std::max(clip.length, 1e-4f);
    return clip.loop ? t - std::floor(t) : Clamp(t, 0, 1);
}

void Animator::Update() {
    if (!state_) return;
    // No transition is taken during a fade. A parameter changed meanwhile takes effect after the
    // fade, if it still has that value.
    if (!from_)
        for (const AnimatorTransition& t : controller_->transitions) {
            if (t.from != state_->name) continue;
            bool* value = FindParameter(t.parameter);
            const AnimatorState* to = controller_->FindState(t.to);
            // A transition naming an unknown parameter or target state is passed over silently.
            if (!value || *value != t.value || !to) continue;
            from_ = state_;
            fromTime_ = time_;
            state_ = to;
            time_ = 0;
            fadeElapsed_ = 0;
            fadeDuration_ = t.duration;
            break;
        }

    float seconds = engine().time().deltaTime * speed;
    float before = time_;
    time_ = Advance(state_->clip, time_, seconds);
    // Remembered before from_ may be cleared below, so the last step of a fade is still applied,
    // now with the target's values alone.
    bool fading = from_ != nullptr;
    if (from_) {
        fromTime_ = Advance(from_->clip, fromTime_, seconds);
        // The absolute value lets a fade finish even when a negative speed runs the clips
        // backwards.
        fadeElapsed_ += std::fabs(seconds);
        if (fadeElapsed_ >= fadeDuration_) from_ = nullptr;
    }
    // Once a clip rests at its end nothing is written, which leaves the transform free for other
    // code to change.
    if (time_ != before || fading || dirty_) Apply();
}

void Animator::Apply() {
    dirty_ = false;
    GameObject& object = gameObject();
    // Start from the present values, so that components without a curve are written back
    // unchanged.
    Vec3 position = object.localPosition();
    Vec3 scale = object.localScale();
    Vec3 euler = object.localEulerAngles();
    // With a 0.25 second fade, 0.125 seconds in gives a blend of 0.5, so a scale going from 1 to
    // -1 is then at 0.
    float blend = from_ && fadeDuration_ > 0 ? SmoothStep(fadeElapsed_ / fadeDuration_) : 1;
    bool moved = false, scaled = false, turned = false;
    for (const AnimationCurve& curve : state_->clip.curves) {
        float* slot = nullptr;
        switch (curve.property) {
            case AnimatedProperty::PositionX:
                slot = &position.x;
                moved = true;
                break;
            case AnimatedProperty::PositionY:
                slot = &position.y;
                moved = true;
                break;
            case AnimatedProperty::ScaleX:
                slot = &scale.x;
                scaled = true;
                break;
            case AnimatedProperty::ScaleY:
                slot = &scale.y;
                scaled = true;
                break;
            case AnimatedProperty::RotationZ:
                slot = &euler.z;
                turned = true;
                break;
        }
        float value = curve.Evaluate(time_);
        if (blend < 1) {
            const AnimationCurve* old = CurveFor(from_->clip, curve.property);
            // When the state being left has no curve for this property, the blend starts from the
            // object's present value. Properties that only the old state animates are not touched.
            float start = old ? old->Evaluate(fromTime_) : *slot;
            value = start + (value - start) * blend;
        }
        *slot = value;
    }
    if (moved) object.SetLocalPosition(position);
    if (scaled) object.SetLocalScale(scale);
    if (turned) object.SetLocalEulerAngles(euler);
}

}  // namespace engine
