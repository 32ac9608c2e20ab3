/*
 * Maps a value to anchors for the fill and the handle, and pointer positions back to a value.
 * Setters, presses and drags all end in Set, which limits the value, updates the anchors and then
 * notifies. A press stores grabOffset_ for the drags that follow, so OnPointerDown has to run
 * before OnDrag.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// The anchors follow every frame (they change only when the value does), so parts assigned
// after the control was made take their place too.
void Slider::Update() {
    Selectable::Update();
    UpdateVisuals();
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    float range = maxValue_ - minValue_;
    // A range of no length gives 0 instead of dividing by zero. A reversed range works too:
    // minimum 10, maximum 0 and value 4 give -6 / -10 = 0.6.
    return range != 0 ? Clamp((value_ - minValue_) / range, 0, 1) : 0;
}

void Slider::SetNormalizedValue(float fraction) {
    Set(minValue_ + (maxValue_ - minValue_) * Clamp(fraction, 0, 1), true);
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    // std::clamp needs its bounds in order, so they are sorted first for a minimum above the
    // maximum.
    value = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) value = std::round(value);
    bool changed = value != value_;
    value_ = value;
    UpdateVisuals();
    // Raised last, so a handler already finds the new value and anchors in place.
    if (changed && notify) onValueChanged.Raise(value_);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) SetAnchorsAlong(*fill, direction, 0, n);
    if (RectTransform* handle = handleRect.Get()) SetAnchorsAlong(*handle, direction, n, n);
}

// The parent is measured, not the part itself, because handle and fill move with the value and
// would shift the scale during a drag.
const RectTransform* Slider::DragArea() const {
    if (const RectTransform* handle = handleRect.Get(); handle && handle->parentRect())
        return handle->parentRect();
    if (const RectTransform* fill = fillRect.Get(); fill && fill->parentRect())
        return fill->parentRect();
    return &rectTransform();
}

void Slider::FollowPointer(Vec2 screen) {
    SetNormalizedValue(FractionAlong(*DragArea(), screen, direction) - grabOffset_);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable()) return;
    // Grabbing the handle keeps it under the finger; pressing the track jumps there.
    const RectTransform* handle = handleRect.Get();
    grabOffset_ = 0;
    // Pressing at 0.53 while the handle sits at 0.5 stores 0.03; FollowPointer subtracts it again,
    // so the value stays at 0.5 until the pointer moves.
    if (handle && handle->ContainsScreenPoint(eventData.position))
        grabOffset_ = FractionAlong(*DragArea(), eventData.position, direction) - normalizedValue();
    FollowPointer(eventData.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) FollowPointer(eventData.position);
}

}  // namespace engine
