#include "marbles/FloatingTextAnimation.h"

#include <algorithm>

#include "engine/graphics/TextRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace tumblewick {

namespace {

// Cubic ease-out: quick to leave the marble, gentle to settle, so the number stays readable.
float EaseOut(float t) {
    const float u = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - u * u * u;
}

}  // namespace

engine::Vec2 FloatingTextAnimation::Offset() const {
    const float t = moveTime > 0 ? elapsed_ / moveTime : 1;
    return travel * EaseOut(t);
}

void FloatingTextAnimation::OnEnable() {
    // Measured back from the current place, so a text moved while switched off (detached from
    // its parent) goes on from there instead of jumping.
    const engine::Vec3 local = gameObject().localPosition();
    const engine::Vec2 offset = Offset();
    origin_ = {local.x - offset.x, local.y - offset.y, local.z};
    settled_ = false;
}

void FloatingTextAnimation::Start() {
    text_ = gameObject().GetComponent<engine::TextRenderer>();
    if (engine::TextRenderer* text = text_.Get()) baseAlpha_ = text->color.a;
}

void FloatingTextAnimation::Update() {
    if (settled_) return;
    elapsed_ += engine().time().deltaTime;
    const engine::Vec2 offset = Offset();
    gameObject().SetLocalPosition({origin_.x + offset.x, origin_.y + offset.y, origin_.z});
    const float fade = fadeTime > 0 ? (elapsed_ - fadeDelay) / fadeTime : 1;
    if (engine::TextRenderer* text = text_.Get())
        text->color.a = baseAlpha_ * (1 - std::clamp(fade, 0.0f, 1.0f));
    settled_ = elapsed_ >= moveTime && fade >= 1;
}

}  // namespace tumblewick
