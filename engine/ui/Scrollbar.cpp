/*
 * Keeps a value from 0 to 1 in step with the place of a handle. Pointer input becomes a fraction
 * of the sliding area, then a value in FollowPointer; Set clamps and snaps it, moves the handle
 * through its anchors and raises the event. Setting a value or a size from code ends in the same
 * UpdateVisuals.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// The anchors follow every frame (they change only when the value does), so parts assigned
// after the control was made take their place too.
void Scrollbar::Update() {
    Selectable::Update();
    UpdateVisuals();
}

void Scrollbar::SetValue(float value) {
    Set(value, true);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Scrollbar::SetSize(float size) {
    if (std::isnan(size)) return;
    size_ = Clamp(size, 0, 1);
    UpdateVisuals();
}

void Scrollbar::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    value = Clamp(value, 0, 1);
    // Example: 5 steps turn 0.6 into round(2.4) / 4 = 0.5. The change test below comes after the
    // snapping, so dragging within one step raises nothing.
    if (numberOfSteps > 1) {
        float steps = static_cast<float>(numberOfSteps - 1);
        value = std::round(value * steps) / steps;
    }
    bool changed = value != value_;
    value_ = value;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(value_);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    // A size of 0.2 leaves 0.8 to travel, so value 0.5 spans 0.4 to 0.6.
    float start = value_ * (1 - size_);
    SetAnchorsAlong(*handle, direction, start, start + size_);
}

const RectTransform* Scrollbar::SlidingArea() const {
    const RectTransform* handle = handleRect.Get();
    return handle && handle->parentRect() ? handle->parentRect() : &rectTransform();
}

void Scrollbar::FollowPointer(Vec2 screen) {
    float centre = FractionAlong(*SlidingArea(), screen, direction) - grabOffset_;
    float travel = 1 - size_;
    // Undoes UpdateVisuals: centre 0.5 with size 0.2 gives 0.4 / 0.8 = 0.5. A handle that fills
    // the area has no travel to divide by.
    SetValue(travel > 0 ? (centre - size_ * 0.5f) / travel : 0);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable()) return;
    const RectTransform* handle = handleRect.Get();
    grabOffset_ = 0;
    // Grabbing the handle keeps the distance to its centre, so it does not jump; a press elsewhere
    // centres it on the pointer.
    if (handle && handle->ContainsScreenPoint(eventData.position)) {
        float centre = value_ * (1 - size_) + size_ * 0.5f;
        grabOffset_ = FractionAlong(*SlidingArea(), eventData.position, direction) - centre;
        return;
    }
    FollowPointer(eventData.position);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) FollowPointer(eventData.position);
}

}  // namespace engine
