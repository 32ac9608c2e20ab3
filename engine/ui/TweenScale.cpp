#include "engine/ui/TweenScale.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

constexpr float kEndTolerance = 1e-4f;

Vec3 Mix(Vec3 a, Vec3 b, float t) {
    // Not clamped: overshooting eases scale past the end on purpose.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

TweenScale& TweenScale::Play(GameObject& target, Vec3 from, Vec3 to, float seconds, Ease ease,
                             std::function<void()> onComplete) {
    TweenScale* tween = target.GetComponent<TweenScale>();
    if (!tween) tween = &target.AddComponent<TweenScale>();
    tween->from_ = from;
    tween->to_ = to;
    tween->seconds_ = seconds > 0 ? seconds : 0;  // NaN fails the test too
    tween->elapsed_ = 0;
    tween->ease_ = ease;
    tween->onComplete_ = std::move(onComplete);
    tween->playing_ = true;
    target.SetLocalScale(from);
    return *tween;
}

void TweenScale::Cancel() {
    playing_ = false;
    onComplete_ = nullptr;
}

float TweenScale::progress() const {
    if (seconds_ <= 0) return playing_ ? 0 : 1;
    return Clamp(elapsed_ / seconds_, 0, 1);
}

void TweenScale::Update() {
    if (!playing_) return;
    elapsed_ += engine().time().deltaTime;
    // Frame times that add up to the duration end it, whatever the rounding of their sum.
    bool done = elapsed_ + kEndTolerance >= seconds_;
    float t = done ? 1 : Evaluate(ease_, elapsed_ / seconds_);
    gameObject().SetLocalScale(done ? to_ : Mix(from_, to_, t));
    if (!done) return;
    playing_ = false;
    // Taken out first: the callback may start the next tween on this very component.
    std::function<void()> callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback) callback();
}

}  // namespace engine
