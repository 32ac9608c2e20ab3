#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace tumblewick {

class FloatingTextAnimation;

/// The text of an earning pop-up: it never turns, whatever its parents do, and removes itself
/// DestroyTime seconds after it appeared.
class FloatingTextScript final : public engine::Component {
public:
    /// Unused offsets and flip of the pop-up's layout, kept for the templates.
    engine::Vec3 Offset{1, 1, 0};
    engine::Vec3 sOffset{0, 0, 0};
    float flipper = 0;
    /// Seconds the text lives.
    float DestroyTime = 10;
    /// The world rotation kept every frame, taken at start-up.
    float lockedQ = 0;
    /// The text's motion; switched off while the text is detached by Fling.
    engine::Ref<FloatingTextAnimation> thisAtion;

    /// Detaches the text from its parent where it is now, so it stays behind; flingForce, the
    /// velocity of the marble at the text, does not move it.
    void Fling(engine::Vec3 flingForce);
    /// Removes the text.
    void DestroyMe();

    void Start() override;
    void LateUpdate() override;
};

}  // namespace tumblewick
