#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"
#include "services/PointerInput.h"

namespace engine {
class InputState;
}

namespace tumblewick {

class GameScript;

/// The pointer questions the game asks every frame, on the main camera's object: one finger,
/// the mouse or the "Submit" button as the primary press, and where the pointer is. Touches never
/// double as mouse events. None of the questions changes anything.
class InputScript final : public PointerInput {
public:
    /// The virtual cursor, whose position stands in for the pointer while controller is set.
    engine::Ref<engine::GameObject> virtualCursor;
    /// Positions come from the virtual cursor.
    bool controller = false;
    /// The controller on the same object, found at start.
    engine::Ref<GameScript> gameScript;

    /// With one touch: it began this frame. Otherwise: the left mouse button or "Submit" went
    /// down this frame.
    bool DownClick() const override;
    /// With one touch: it ended this frame. With none: the left mouse button or "Submit" went up.
    /// With several: every one of them ended this frame. Cancelled touches never count.
    bool UpClick() const override;
    /// With one touch: true. Otherwise: the left mouse button is held.
    bool MidClick() const override;
    /// More than one touch, and one of them began this frame.
    bool TwoFingersDown() const;
    /// At least one touch, and one of them began this frame.
    bool TouchCountIncrease() const;
    /// More than one touch, and one of them ended this frame (cancelled ones do not count).
    bool TouchCountDecrease() const;
    /// At least one touch, and touch 0 is over the user interface.
    bool DoubleTapOverNothing() const;
    /// The first touch's position (z 0), else the virtual cursor's while controller is set, else
    /// the mouse's; screen pixels from the bottom left.
    engine::Vec3 GetInputPosition() const override;
    /// "PadHorizontal" when its magnitude exceeds 0.01, else 0.
    float GetJoyHAxis() const;
    /// "PadVertical" when its magnitude exceeds 0.01, else 0.
    float GetJoyVAxis() const;
    /// "ScrollbarH" when its magnitude exceeds 0.01, else 0.
    float GetScrollHAxis() const;

    void Start() override;

private:
    const engine::InputState& input() const;
};

}  // namespace tumblewick
