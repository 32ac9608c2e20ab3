#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {
class TextRenderer;
}

namespace tumblewick {

/// The motion of an earning pop-up's text: it glides by travel from where it appeared, easing
/// out over moveTime, then fades away over fadeTime, fadeDelay seconds after it appeared. The
/// rising and the dropping pop-up differ only in travel. Switched off it holds still; switched on
/// again it carries on from wherever the text now is.
class FloatingTextAnimation final : public engine::Component {
public:
    /// Where the text ends up relative to where it started, in its parent's units.
    engine::Vec2 travel{0, 1.2f};
    /// Seconds the glide takes.
    float moveTime = 0.9f;
    /// Seconds after appearing at which the fade starts.
    float fadeDelay = 1.1f;
    /// Seconds the fade takes; the text is then invisible but still there.
    float fadeTime = 0.6f;

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    engine::Vec2 Offset() const;

    engine::Vec3 origin_;
    float elapsed_ = 0;
    float baseAlpha_ = 1;
    engine::Ref<engine::TextRenderer> text_;
    // Glided and faded all the way: every frame would write what is already there. A text
    // lives for seconds after it has faded, so most texts alive are settled.
    bool settled_ = false;
};

}  // namespace tumblewick
