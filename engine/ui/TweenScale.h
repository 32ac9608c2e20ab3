#pragma once

#include <functional>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/Easing.h"

namespace engine {

class GameObject;

/// Scales its object from one scale to another over game seconds, on the main thread, then
/// calls its completion callback once. Destroying the object (or this component) cancels the
/// tween without a callback. One tween per object: starting another replaces it.
class TweenScale final : public Component {
public:
    /// Starts scaling target from `from` to `to` over seconds with the given ease; the object
    /// takes `from` at once. onComplete runs after the last step (it may start another tween).
    /// Seconds of 0 or less (or NaN) finish on the next frame.
    static TweenScale& Play(GameObject& target, Vec3 from, Vec3 to, float seconds,
                            Ease ease = Ease::OutQuad, std::function<void()> onComplete = {});

    /// Stops where it is, without the callback.
    void Cancel();
    /// Whether the tween is still running.
    bool isPlaying() const { return playing_; }
    /// Elapsed time over duration, 0 to 1.
    float progress() const;

    void Update() override;

private:
    Vec3 from_;
    Vec3 to_;
    float seconds_ = 0;
    float elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    std::function<void()> onComplete_;
    bool playing_ = false;
};

}  // namespace engine
