#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/graphics/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

/// Plays the states of an AnimatorController on its object's transform, one state at a time
/// (layer 0), moving between states by the controller's transitions when its boolean
/// parameters say so. Values are written in Update and only while something changes, so a
/// finished animation leaves the transform to other code.
class Animator final : public Component {
public:
    /// An animator running controller (nothing while null); it starts in the first state.
    explicit Animator(std::shared_ptr<const AnimatorController> controller = {});

    /// Replaces the controller and starts over in its first state with its parameters'
    /// starting values.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// The controller, or nullptr.
    const AnimatorController* controller() const { return controller_.get(); }

    /// Multiplies how fast time runs in every state and transition (0 holds still).
    float speed = 1;

    /// Switches to state at normalizedTime (0 its start, 1 its end) at once, ending any
    /// transition, and writes its values immediately: Play(state, 0, 1) jumps to the end.
    /// Layer 0 (or -1, "any") is the only layer; an unknown state or layer is logged and
    /// changes nothing.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    /// Sets a boolean parameter; transitions react in the next Update. Unknown names are
    /// logged and ignored.
    void SetBool(std::string_view name, bool value);
    /// A boolean parameter's value; false (logged) for unknown names.
    bool GetBool(std::string_view name) const;

    /// The current state's name ("" without a controller). During a transition, its target.
    const std::string& currentStateName() const;
    /// Normalised time in the current state.
    float normalizedTime() const { return time_; }
    /// Whether a transition is cross-fading.
    bool IsInTransition() const { return from_ != nullptr; }

    void Update() override;

private:
    bool* FindParameter(std::string_view name);
    float Advance(const AnimationClip& clip, float time, float seconds) const;
    void Apply();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::pair<std::string, bool>> parameters_;
    const AnimatorState* state_ = nullptr;
    float time_ = 0;
    const AnimatorState* from_ = nullptr;  // fading out during a transition
    float fromTime_ = 0;
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    bool dirty_ = false;  // values to write at the next Update
};

}  // namespace engine
