#pragma once

#include "engine/math/Vec.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/ObjectSlots.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;
class Scrollbar;

/// A scroll view: content larger than its viewport, moved by dragging (with inertia after the
/// release and an elastic pull back at the ends) and by the wheel. The viewport clips the
/// content (a RectMask2D is added to it at start if it has none).
///
/// Positions below are in the viewport's local units; the content is moved through its
/// anchoredPosition.
class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    /// What happens at the ends of the content.
    enum class MovementType {
        /// The content moves freely.
        Unrestricted,
        /// The content may be pulled past its ends and springs back.
        Elastic,
        /// The content stops at its ends.
        Clamped,
    };

    /// What scrolls.
    Ref<RectTransform> content;
    /// The visible window (this object's own rectangle when none is set).
    Ref<RectTransform> viewport;
    /// Whether the content moves sideways.
    bool horizontal = true;
    /// Whether the content moves up and down.
    bool vertical = true;
    /// What happens at the ends.
    MovementType movementType = MovementType::Elastic;
    /// Seconds the elastic pull back takes, roughly.
    float elasticity = 0.1f;
    /// Whether the content keeps gliding after a drag is let go.
    bool inertia = true;
    /// The fraction of gliding speed left after one second.
    float decelerationRate = 0.135f;
    /// Viewport units one wheel notch scrolls.
    float scrollSensitivity = 60;
    /// Raised with the normalized position whenever the content or its bounds move.
    Event<Vec2> onValueChanged;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    /// The scroll bar that shows and sets the horizontal position (nullptr: none).
    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    /// The scroll bar that shows and sets the vertical position (nullptr: none).
    void SetVerticalScrollbar(Scrollbar* scrollbar);

    /// Where the view is over the content: (0, 0) at the bottom-left end, (1, 1) at the
    /// top-right end, per axis.
    Vec2 normalizedPosition();
    /// Moves the content so the view is at a normalized position.
    void SetNormalizedPosition(Vec2 position);
    /// The visible window: the viewport, or this object's own rectangle.
    const RectTransform& viewRect() const;
    /// The gliding speed, viewport units per second.
    Vec2 velocity() const { return velocity_; }
    /// Stops gliding.
    void StopMovement() { velocity_ = {}; }
    /// Moves the content as little as possible so the child (a descendant of the content) lies
    /// wholly inside the viewport; a child larger than the viewport is shown from its top-left.
    /// A child outside the content is logged and ignored.
    void ScrollTo(const RectTransform& child);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

private:
    void UpdateBounds();
    Vec2 ContentMin() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void MoveContent(Vec2 delta);
    void UpdateScrollbars(Vec2 offset);
    void Watch(Ref<Scrollbar>& slot, Scrollbar* scrollbar, int axis);
    void FromScrollbar(int axis, float value);

    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;
    Rect viewBounds_;
    Rect contentBounds_;  // widened to the viewport where the content is smaller
    Vec2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 previousPosition_{1e30f, 1e30f};
    Rect previousContentBounds_;
    Rect previousViewBounds_;
};

}  // namespace engine
