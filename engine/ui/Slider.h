#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/ObjectSlots.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SlideDirection.h"

namespace engine {

class RectTransform;

/// A value between a minimum and a maximum, set by pressing or dragging along the slider. The
/// fill grows from the start to the value and the handle sits at the value; both are anchored
/// inside their parents, which span the slider's track.
class Slider final : public Selectable,
                     public IInitializePotentialDragHandler,
                     public IDragHandler {
public:
    /// The filled part of the track; its anchors follow the value.
    Ref<RectTransform> fillRect;
    /// The handle; its anchors follow the value and its parent is the area the pointer maps to.
    Ref<RectTransform> handleRect;
    /// Which way the value grows.
    SlideDirection direction = SlideDirection::LeftToRight;
    /// Raised with the new value whenever it changes.
    Event<float> onValueChanged;

    void OnEnable() override;
    void Update() override;

    /// The smallest value.
    float minValue() const { return minValue_; }
    /// Sets the smallest value; the value is clamped again (and reported if it moves).
    void SetMinValue(float value);
    /// The largest value.
    float maxValue() const { return maxValue_; }
    /// Sets the largest value; the value is clamped again (and reported if it moves).
    void SetMaxValue(float value);
    /// Whether the value is rounded to whole numbers.
    bool wholeNumbers() const { return wholeNumbers_; }
    /// Switches rounding to whole numbers; the value is rounded at once.
    void SetWholeNumbers(bool whole);

    /// The current value.
    float value() const { return value_; }
    /// Sets the value, clamped (and rounded with whole numbers); raises onValueChanged if it
    /// changes. NaN is ignored.
    void SetValue(float value);
    /// Sets the value without raising onValueChanged (loading saved settings).
    void SetValueWithoutNotify(float value);
    /// The value as a fraction from minimum (0) to maximum (1).
    float normalizedValue() const;
    /// Sets the value from a fraction from minimum to maximum.
    void SetNormalizedValue(float fraction);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void FollowPointer(Vec2 screen);
    const RectTransform* DragArea() const;

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    float grabOffset_ = 0;  // where on the handle it was grabbed, as a fraction of the track
};

}  // namespace engine
