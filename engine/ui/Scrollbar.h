#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/ObjectSlots.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SlideDirection.h"

namespace engine {

class RectTransform;

/// A scroll bar: a handle whose length shows the visible part (size) and whose place shows the
/// position (value, 0 to 1). Dragging the handle moves it; pressing the track beside it jumps
/// the handle's centre to the pointer.
class Scrollbar final : public Selectable,
                        public IInitializePotentialDragHandler,
                        public IDragHandler {
public:
    /// The handle; its parent is the sliding area.
    Ref<RectTransform> handleRect;
    /// Which way the value grows.
    SlideDirection direction = SlideDirection::LeftToRight;
    /// With more than one step, the value snaps to that many evenly spaced positions.
    int numberOfSteps = 0;
    /// Raised with the new value whenever it changes.
    Event<float> onValueChanged;

    void OnEnable() override;
    void Update() override;

    /// The position, 0 to 1.
    float value() const { return value_; }
    /// Sets the position (clamped to [0, 1], snapped to steps); raises onValueChanged if it
    /// changes. NaN is ignored.
    void SetValue(float value);
    /// Sets the position without raising onValueChanged (a scroll view following its content).
    void SetValueWithoutNotify(float value);
    /// The handle's length as a fraction of the sliding area, 0 to 1.
    float size() const { return size_; }
    /// Sets the handle's length (clamped to [0, 1]).
    void SetSize(float size);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void FollowPointer(Vec2 screen);
    const RectTransform* SlidingArea() const;

    float value_ = 0;
    float size_ = 0.2f;
    float grabOffset_ = 0;  // pointer minus handle centre at the press, in fractions of the area
};

}  // namespace engine
