/*
 * Scrolls content by changing its anchoredPosition. Dragging, the wheel, the scroll bars and
 * ScrollTo each work out a shift in viewport units and pass it to MoveContent, which applies it
 * and refreshes the bounds. LateUpdate adds the spring and the glide, measures the speed during a
 * drag, and then tells the scroll bars and listeners if anything moved. viewBounds_ and
 * contentBounds_ are shared by these steps, so UpdateBounds has to run before CalculateOffset is
 * asked for a correction.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

namespace {

// Returns a reference so that the per-axis loops can write through it; axis 0 is x, anything else
// y.
float& Along(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float StartOf(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Length(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

// How far content pulled past its end by overStretch actually moves: less and less the further
// it is pulled, never more than the view's length.
float RubberDelta(float overStretch, float viewLength) {
    // The negated test also rejects NaN. Example: content pulled 100 past its end in a view of 100
    // gives 1 - 1 / 1.55, so it moves about 35.5.
    if (!(viewLength > 0)) return 0;
    float pulled = 1 - 1 / (std::fabs(overStretch) * 0.55f / viewLength + 1);
    return pulled * viewLength * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from current towards target that arrives in about smoothTime.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The lower bound keeps omega finite when elasticity is set to 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    if ((target - current > 0) == (result > target)) {  // overshot: stop on the target
        result = target;
        speed = 0;
    }
    return result;
}

}  // namespace

void ScrollRect::Start() {
    // viewRect() returns a const reference, but the mask has to be added to its object. Without a
    // viewport that is this object, which gains a RectTransform if it has none.
    GameObject& view = const_cast<RectTransform&>(viewRect()).gameObject();
    if (!view.GetComponent<RectMask2D>()) view.AddComponent<RectMask2D>();
}

void ScrollRect::OnDisable() {
    // A drag cut short by disabling would otherwise still count as running after re-enabling and
    // hold back the spring and the glide.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::OnDestroy() {
    // The subscriptions capture this, so they must be gone before the object is.
    SetHorizontalScrollbar(nullptr);
    SetVerticalScrollbar(nullptr);
}

const RectTransform& ScrollRect::viewRect() const {
    if (const RectTransform* view = viewport.Get()) return *view;
    return RequireRectTransform(gameObject());
}

void ScrollRect::Watch(Ref<Scrollbar>& slot, Scrollbar* scrollbar, int axis) {
    // Unsubscribing before the slot is overwritten also means that setting the same scroll bar
    // again does not subscribe twice.
    if (Scrollbar* old = slot.Get()) old->onValueChanged.Unsubscribe(this);
    slot = scrollbar;
    if (scrollbar)
        scrollbar->onValueChanged.Subscribe([this, axis](float v) { FromScrollbar(axis, v); },
                                            this);
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
    Watch(horizontalScrollbar_, scrollbar, 0);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    Watch(verticalScrollbar_, scrollbar, 1);
}

void ScrollRect::FromScrollbar(int axis, float value) {
    // Both axes are read and one is replaced, so the other keeps its place.
    Vec2 position = normalizedPosition();
    Along(position, axis) = value;
    SetNormalizedPosition(position);
}

void ScrollRect::UpdateBounds() {
    const RectTransform& view = viewRect();
    viewBounds_ = view.rect();
    const RectTransform* moved = content.Get();
    if (!moved) {
        contentBounds_ = viewBounds_;
        return;
    }
    Transform2D toView = view.LocalToScreen().Inverse() * moved->LocalToScreen();
    Rect bounds = BoundsOf(toView, moved->rect());
    // Content smaller than the view counts as filling it, placed by its pivot: it then cannot
    // move, and short lists stay where they are anchored.
    Vec2 pivot = moved->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Length(viewBounds_, axis) - Length(bounds, axis);
        if (excess <= 0) continue;
        // Example: a view from 0 to 100 and content from 70 to 100 with pivot 1 give excess 70 and
        // centre 85 - 35 = 50, so the widened bounds run from 0 to 100. They match the view, and
        // CalculateOffset finds nothing to correct.
        float centre = StartOf(bounds, axis) + Length(bounds, axis) * 0.5f -
                       excess * (Along(pivot, axis) - 0.5f);
        float start = centre - Length(viewBounds_, axis) * 0.5f;
        if (axis == 0) {
            bounds.x = start;
            bounds.width = viewBounds_.width;
        } else {
            bounds.y = start;
            bounds.height = viewBounds_.height;
        }
    }
    contentBounds_ = bounds;
}

// Measures the real lower-left corner, not the widened contentBounds_, so differences between two
// calls are true movement.
Vec2 ScrollRect::ContentMin() const {
    const RectTransform* moved = content.Get();
    if (!moved) return {};
    const RectTransform& view = viewRect();
    Transform2D toView = view.LocalToScreen().Inverse() * moved->LocalToScreen();
    return BoundsOf(toView, moved->rect()).Min();
}

// The move that would bring the content, shifted by delta, back to covering the view.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float lo = StartOf(contentBounds_, axis) + Along(delta, axis);
        float hi = lo + Length(contentBounds_, axis);
        // Example with a view from 0 to 100: content from 20 to 220 leaves a gap at the low end
        // and yields -20; content from -150 to 50 leaves one at the high end and yields 50. The
        // small tolerance keeps rounding errors from counting as gaps.
        float minOffset = StartOf(viewBounds_, axis) - lo;
        float maxOffset = StartOf(viewBounds_, axis) + Length(viewBounds_, axis) - hi;
        if (minOffset < -0.001f)
            Along(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            Along(offset, axis) = maxOffset;
    }
    return offset;
}

void ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* moved = content.Get();
    if (!moved || (delta.x == 0 && delta.y == 0)) return;
    // Into the units of the content's parent, which its anchoredPosition is measured in.
    Vec2 step = delta;
    // ApplyVector leaves out the translation, because a shift has a direction and a length but no
    // place; the scales and turns between the two spaces still count.
    if (const RectTransform* parent = moved->parentRect())
        step = (parent->LocalToScreen().Inverse() * viewRect().LocalToScreen()).ApplyVector(delta);
    moved->SetAnchoredPosition(moved->anchoredPosition() + step);
    UpdateBounds();
}

Vec2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vec2 position;
    for (int axis = 0; axis < 2; ++axis) {
        // Example: a view from 0 to 100 over content from -50 to 250 has 200 hidden and 50 past,
        // which gives 0.25. The result is not clamped, so pulled content can report values outside
        // 0 to 1. With nothing hidden there is no ratio, and an end is reported instead.
        float hidden = Length(contentBounds_, axis) - Length(viewBounds_, axis);
        float past = StartOf(viewBounds_, axis) - StartOf(contentBounds_, axis);
        Along(position, axis) = hidden > 0.001f ? past / hidden : (past > 0 ? 1.0f : 0.0f);
    }
    return position;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    UpdateBounds();
    Vec2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Length(contentBounds_, axis) - Length(viewBounds_, axis);
        // The inverse of normalizedPosition: 0.25 with 200 hidden puts the content's start 50
        // below the view's start.
        float start = StartOf(viewBounds_, axis) - Along(position, axis) * hidden;
        Along(delta, axis) = start - StartOf(contentBounds_, axis);
    }
    MoveContent(delta);
    velocity_ = {};
}

void ScrollRect::ScrollTo(const RectTransform& child) {
    const RectTransform* moved = content.Get();
    if (!moved || !child.gameObject().IsDescendantOf(moved->gameObject())) {
        Log::Warning("ScrollTo: '" + child.gameObject().name() +
                     "' is not inside the content of '" + gameObject().name() + "'");
        return;
    }
    UpdateBounds();
    const RectTransform& view = viewRect();
    Rect target = BoundsOf(view.LocalToScreen().Inverse() * child.LocalToScreen(), child.rect());
    Vec2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float lo = StartOf(target, axis), hi = lo + Length(target, axis);
        float viewLo = StartOf(viewBounds_, axis), viewHi = viewLo + Length(viewBounds_, axis);
        float move = 0;
        if (hi - lo > viewHi - viewLo)
            move = axis == 0 ? viewLo - lo : viewHi - hi;  // too big: show its start (top-left)
        else if (lo < viewLo)
            move = viewLo - lo;
        else if (hi > viewHi)
            move = viewHi - hi;
        Along(delta, axis) = move;
    }
    // Takes back whatever part of the move would uncover space beyond the content's ends.
    delta += CalculateOffset(delta);
    MoveContent(delta);
    velocity_ = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // The press alone stops a glide, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!content) return;
    UpdateBounds();
    // Both starting points are kept so that OnDrag can derive the target from the whole pointer
    // movement; adding up frame deltas would lose the distance swallowed by the ends.
    pointerStart_ = viewRect().ScreenToLocal(eventData.position);
    contentStart_ = ContentMin();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !content) return;
    UpdateBounds();
    Vec2 pointer = viewRect().ScreenToLocal(eventData.position);
    Vec2 target = contentStart_ + (pointer - pointerStart_);
    Vec2 current = ContentMin();
    if (!horizontal) target.x = current.x;
    if (!vertical) target.y = current.y;
    // The correction first puts the target exactly on the end. Elastic movement then gives part of
    // the pull back: 100 too far in a view of 100 has offset -100, and subtracting about -35.5
    // leaves the content 35.5 past its end.
    Vec2 offset = CalculateOffset(target - current);
    target += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) target.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) target.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    MoveContent(target - current);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!content) return;
    UpdateBounds();
    // Turning the wheel away from the player shows what lies above (or, for a sideways list,
    // to the right).
    Vec2 delta{eventData.scrollDelta.x, -eventData.scrollDelta.y};
    // A view that scrolls along one axis takes the stronger wheel direction, so a sideways list
    // also answers an ordinary vertical wheel.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    delta *= scrollSensitivity;
    // The wheel never pushes past the ends: a spring-back per notch would feel sluggish.
    delta += CalculateOffset(delta);
    // Stays set until the end of LateUpdate, where it makes the elastic spring three times slower.
    scrolling_ = true;
    MoveContent(delta);
}

void ScrollRect::UpdateScrollbars(Vec2 offset) {
    Vec2 position = normalizedPosition();
    Scrollbar* bars[2] = {horizontalScrollbar_.Get(), verticalScrollbar_.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar) continue;
        float contentLength = Length(contentBounds_, axis);
        // The handle shrinks while content is pulled past its end: a view of 100 over content of
        // 200 shows 0.5, but 0.4 when pulled by 20.
        float visible = Length(viewBounds_, axis) - std::fabs(Along(offset, axis));
        bar->SetSize(contentLength > 0 ? visible / contentLength : 1);
        // Notifying here would come back through FromScrollbar, which sets the position again and
        // clears the speed.
        bar->SetValueWithoutNotify(Along(position, axis));
    }
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    UpdateBounds();
    float dt = engine().time().deltaTime;
    Vec2 offset = CalculateOffset({});
    // During a drag the pointer alone places the content. The dt test skips frames in which no
    // time passes.
    if (!dragging_ && dt > 0 &&
        (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        Vec2 start = ContentMin();
        Vec2 position = start;
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Along(velocity_, axis);
            if (!(axis == 0 ? horizontal : vertical)) {
                speed = 0;
                continue;
            }
            float& at = Along(position, axis);
            float off = Along(offset, axis);
            if (movementType == MovementType::Elastic && off != 0) {
                // speed refers into velocity_, so the spring takes over the glide's speed and
                // leaves its own for the next frame.
                at = SmoothDamp(at, at + off, speed, scrolling_ ? elasticity * 3 : elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, about 0.37 of the speed is left after half a second, however many frames
                // that took.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1) speed = 0;
                at += speed * dt;
            } else {
                speed = 0;
            }
        }
        Vec2 delta = position - start;
        if (movementType == MovementType::Clamped) delta += CalculateOffset(delta);
        MoveContent(delta);
    }
    Vec2 position = ContentMin();
    if (dragging_ && inertia && dt > 0) {
        Vec2 measured = (position - previousPosition_) / dt;
        // Blending smooths uneven pointer movement: a frame of 0.02 s takes over a fifth of the
        // measured speed, and from 0.1 s on all of it. Holding still before the release therefore
        // lets the speed fade.
        float blend = std::min(dt * 10, 1.0f);
        velocity_ = velocity_ + (measured - velocity_) * blend;
    }
    // previousPosition_ starts at 1e30, so the first pass reports. Comparing both bounds also
    // catches resizing without movement.
    if (!(position == previousPosition_) || !(contentBounds_ == previousContentBounds_) ||
        !(viewBounds_ == previousViewBounds_)) {
        UpdateScrollbars(CalculateOffset({}));
        onValueChanged.Raise(normalizedPosition());
        // Read again after the listeners ran, so a move made by one of them is not reported a
        // second time in the next frame.
        previousPosition_ = ContentMin();
        previousContentBounds_ = contentBounds_;
        previousViewBounds_ = viewBounds_;
    }
    scrolling_ = false;
}

}  // namespace engine
