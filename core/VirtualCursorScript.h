#pragma once

#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace tumblewick {

class GameScript;
class InputScript;

/// A pointer for players on a couch or a handheld: a connected game controller's left stick
/// moves it, "Submit" presses where it points, and the right stick scrolls the shop. It shows
/// itself when the stick moves and hides again as soon as the mouse moves.
class VirtualCursorScript final : public engine::Component {
public:
    /// The pointer questions (on the main camera).
    engine::Ref<InputScript> iScript;
    /// Cursor step per frame at full stick deflection, in interface units.
    float sensitivity = 10;
    /// The shop's pages; the right stick scrolls the one in view (none: it scrolls nothing).
    std::vector<engine::Ref<engine::ScrollRect>> shopPages;
    /// The child drawn as the cursor; the first child, found at start.
    engine::Ref<engine::GameObject> pointer;

    /// Whether the cursor is in use (shown and standing in for the pointer).
    bool shown() const { return shown_; }

    void Start() override;
    void Update() override;

private:
    void Show(bool shown);
    void KeepOnScreen();
    void ScrollShop(float axis);

    engine::Ref<engine::RectTransform> rect_;
    engine::Ref<GameScript> gameScript_;
    engine::Vec2 lastMouse_;
    bool shown_ = false;
};

}  // namespace tumblewick
