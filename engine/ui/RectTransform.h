#pragma once

#include <cstdint>

#include "engine/math/Transform2D.h"
#include "engine/math/Vec.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {

class Canvas;
class EventSystem;

/// The rectangle of a user-interface object, placed inside its parent's rectangle.
///
/// Anchors are fractions of the parent's rectangle: the object's edges follow the two anchor
/// points, plus sizeDelta; with both anchors equal the object has a fixed size. The pivot (a
/// fraction of the object's own rectangle) is the point that anchoredPosition places, relative to
/// the anchors, and the point it scales and turns about. The object's own local position,
/// rotation and scale (GameObject) then apply on top of the layout, so a press offset or a scale
/// tween moves the drawing and the hit area without touching the layout.
///
/// A RectTransform whose parent has none is the root of a widget tree: it covers the whole
/// screen, in canvas units when it carries a Canvas. Units are canvas units throughout; the
/// canvas scale turns them into logical screen pixels (origin bottom left).
///
/// Layout is computed when asked for and kept until something it depends on changes.
class RectTransform final : public Component {
public:
    /// Lower-left anchor, as a fraction of the parent's rectangle.
    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 anchor);
    /// Upper-right anchor, as a fraction of the parent's rectangle.
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 anchor);
    /// The point of the own rectangle that is positioned, as a fraction ((0, 0) bottom left).
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot);
    /// The pivot's offset from the anchors' reference point, in the parent's units.
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 position);
    /// The size beyond the distance between the anchors (with equal anchors: the size).
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 size);

    /// The own rectangle in local units, with the pivot at the origin.
    Rect rect() const;
    /// The map from local units to logical screen pixels (origin bottom left).
    Transform2D LocalToScreen() const;
    /// The map from local units to the parent's local units (to screen pixels for a root).
    Transform2D LocalToParent() const;
    /// The smallest screen rectangle holding the own rectangle, in logical pixels.
    Rect ScreenRect() const;
    /// The centre of the own rectangle in logical screen pixels.
    Vec2 ScreenCenter() const;
    /// A screen point in local units.
    Vec2 ScreenToLocal(Vec2 screen) const;
    /// Whether a screen point lies inside the own rectangle (turned and scaled as drawn).
    bool ContainsScreenPoint(Vec2 screen) const;
    /// Moves anchoredPosition so the pivot lands on a screen point; roots do not move.
    void SetScreenPosition(Vec2 screen);

    /// The parent's RectTransform, or nullptr for a root.
    RectTransform* parentRect() const;
    /// The canvas on the root of this tree, or nullptr.
    Canvas* canvas() const;
    /// Changes whenever rect() or the position in the parent changes.
    uint64_t layoutStamp() const;

private:
    void Touch();
    void EnsureLayout() const;
    uint64_t RootVersion(Vec2& size, float& scale) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};
    uint64_t version_ = 1;

    // Layout cache: valid while the own values, the parent and the parent's stamp are unchanged.
    mutable Rect rect_;
    mutable Vec2 pivotInParent_;
    mutable float rootScale_ = 1;
    mutable uint64_t stamp_ = 0;
    mutable uint64_t seenVersion_ = 0;
    mutable uint64_t seenParentStamp_ = 0;
    mutable const GameObject* seenParentObject_ = nullptr;
    mutable bool parentResolved_ = false;
    mutable Ref<RectTransform> parentRect_;
    mutable EventSystem* eventSystem_ = nullptr;
    // The Canvas on this object, looked up again when its components change.
    mutable const Canvas* canvas_ = nullptr;
    mutable uint64_t canvasLookedUpAt_ = ~uint64_t{0};
};

/// The object's RectTransform, added if it has none.
RectTransform& RequireRectTransform(GameObject& object);

}  // namespace engine
