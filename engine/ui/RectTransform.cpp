/*
 * Computes rectangles lazily, from the root of the widget tree downwards. Setters store a value
 * and bump version_; nothing is recalculated until a getter calls EnsureLayout, which first brings
 * the parent up to date and then compares the own version and the parent's stamp with those seen
 * last. A recalculation raises stamp_, so children notice it when they are next asked. The
 * coordinate maps add the object's own position, turn and scale, which take no part in the stamps.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

void RectTransform::Touch() {
    ++version_;
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    anchorMin_ = anchor;
    Touch();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    anchorMax_ = anchor;
    Touch();
}

void RectTransform::SetPivot(Vec2 pivot) {
    pivot_ = pivot;
    Touch();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    anchoredPosition_ = position;
    Touch();
}

void RectTransform::SetSizeDelta(Vec2 size) {
    sizeDelta_ = size;
    Touch();
}

uint64_t RectTransform::RootVersion(Vec2& size, float& scale) const {
    // canvasLookedUpAt_ starts at the largest uint64_t, so the first call does the lookup; later
    // ones repeat it after a change of components.
    if (canvasLookedUpAt_ != gameObject().componentsVersion()) {
        canvas_ = gameObject().GetComponent<Canvas>();
        canvasLookedUpAt_ = gameObject().componentsVersion();
    }
    if (canvas_) return canvas_->Layout(size, scale);
    if (!eventSystem_) eventSystem_ = &engine().Service<EventSystem>();
    size = eventSystem_->screenSize();
    scale = 1;
    return eventSystem_->screenVersion();
}

void RectTransform::EnsureLayout() const {
    const GameObject* parentObject = gameObject().parent();
    bool force = false;
    if (!parentResolved_ || parentObject != seenParentObject_) {
        parentRect_ = parentObject ? parentObject->GetComponent<RectTransform>() : nullptr;
        seenParentObject_ = parentObject;
        parentResolved_ = true;
        // Stamps are counted per object, so a new parent may carry the same number as the old one
        // and the comparison below would miss the switch.
        force = true;
    }
    const RectTransform* parent = parentRect_.Get();
    Vec2 rootSize;
    float rootScale = 1;
    uint64_t parentStamp;
    if (parent) {
        parent->EnsureLayout();
        parentStamp = parent->stamp_;
    } else {
        parentStamp = RootVersion(rootSize, rootScale);
    }
    if (!force && stamp_ != 0 && seenVersion_ == version_ && seenParentStamp_ == parentStamp)
        return;
    seenVersion_ = version_;
    seenParentStamp_ = parentStamp;
    ++stamp_;
    if (!parent) {
        rect_ = {0, 0, rootSize.x, rootSize.y};
        pivotInParent_ = {};
        rootScale_ = rootScale;
        return;
    }
    const Rect& p = parent->rect_;
    // Example along x: a parent 200 wide with a centred pivot has p.x = -100. Anchors 0 and 1 give
    // lo = -100 and hi = 100; a sizeDelta of -20 makes the width 180, and a pivot of 0.5 puts
    // rect_.x at -90.
    Vec2 lo{p.x + anchorMin_.x * p.width, p.y + anchorMin_.y * p.height};
    Vec2 hi{p.x + anchorMax_.x * p.width, p.y + anchorMax_.y * p.height};
    Vec2 size = hi - lo + sizeDelta_;
    Vec2 reference{lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
    pivotInParent_ = reference + anchoredPosition_;
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    EnsureLayout();
    return rect_;
}

uint64_t RectTransform::layoutStamp() const {
    EnsureLayout();
    return stamp_;
}

RectTransform* RectTransform::parentRect() const {
    EnsureLayout();
    return parentRect_.Get();
}

Canvas* RectTransform::canvas() const {
    const RectTransform* at = this;
    while (const RectTransform* up = at->parentRect()) at = up;
    return at->gameObject().GetComponent<Canvas>();
}

Transform2D RectTransform::LocalToParent() const {
    EnsureLayout();
    // A root ignores its own local position, rotation and scale; the root scale alone maps it to
    // the screen.
    if (!parentRect_.Get()) {
        Transform2D scale;
        scale.a = rootScale_;
        scale.d = rootScale_;
        return scale;
    }
    const GameObject& o = gameObject();
    Vec3 position = o.localPosition();
    return Transform2D::FromTRS({position.x + pivotInParent_.x, position.y + pivotInParent_.y, 0},
                                o.localEulerAngles().z, o.localScale());
}

Transform2D RectTransform::LocalToScreen() const {
    // This call must come first: it refreshes parentRect_, which is then read directly.
    Transform2D local = LocalToParent();
    const RectTransform* parent = parentRect_.Get();
    return parent ? parent->LocalToScreen() * local : local;
}

Rect RectTransform::ScreenRect() const {
    return BoundsOf(LocalToScreen(), rect());
}

Vec2 RectTransform::ScreenCenter() const {
    return LocalToScreen().Apply(rect().Center()).xy();
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    return LocalToScreen().Inverse().Apply(screen).xy();
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    return rect().Contains(ScreenToLocal(screen));
}

void RectTransform::SetScreenPosition(Vec2 screen) {
    const RectTransform* parent = parentRect();
    if (!parent) return;
    Vec2 inParent = parent->ScreenToLocal(screen);
    Vec3 offset = gameObject().localPosition();
    // Solves LocalToParent for the anchored position: the pivot lands at pivotInParent_ plus the
    // local position, so the difference from inParent is added. The parentRect() call above has
    // already refreshed pivotInParent_.
    SetAnchoredPosition(anchoredPosition_ + inParent - Vec2{offset.x, offset.y} - pivotInParent_);
}

RectTransform& RequireRectTransform(GameObject& object) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    return rect ? *rect : object.AddComponent<RectTransform>();
}

}  // namespace engine
