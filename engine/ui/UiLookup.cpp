/*
 * Finds controls and press targets by object name, and brings a rectangle into view, so that a
 * script can operate the UI. The searches walk each canvas's tree depth first, parent before
 * children, and stop at the first match. Scroll handling walks the other way, from the rectangle
 * up through its parents. A scripted press needs RevealInScrollViews before PointerPositionOf,
 * because scrolling moves the point to press.
 */
#include "engine/ui/UiLookup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

Selectable* FindIn(GameObject& object, std::string_view name) {
    // An inactive object rules out its whole subtree.
    if (!object.activeInHierarchy()) return nullptr;
    // A matching name without a Selectable does not end the search; it carries on into the
    // children.
    if (object.name() == name)
        if (auto* control = object.GetComponent<Selectable>()) return control;
    for (GameObject* child : object.children())
        if (Selectable* found = FindIn(*child, name)) return found;
    return nullptr;
}

// Whether a press on the object reaches a live handler on it or on an active child.
bool TakesPresses(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    // Handlers are recognised by the interfaces a component implements, and disabled components do
    // not count.
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled() && (dynamic_cast<const IPointerDownHandler*>(c.get()) ||
                                        dynamic_cast<const IPointerClickHandler*>(c.get())))
            return true;
    for (const GameObject* child : object.children())
        if (TakesPresses(*child)) return true;
    return false;
}

RectTransform* FindPressTargetIn(GameObject& object, std::string_view name) {
    if (!object.activeInHierarchy()) return nullptr;
    // The name must match on this object, but the handler may sit on a descendant; the rectangle
    // returned is still the named object's.
    if (object.name() == name && TakesPresses(object))
        if (auto* rect = object.GetComponent<RectTransform>()) return rect;
    for (GameObject* child : object.children())
        if (RectTransform* found = FindPressTargetIn(*child, name)) return found;
    return nullptr;
}

// The scroll views whose content holds object, innermost first, each with its viewport.
template <class Visit>
void ForEachScrollView(const GameObject& object, Visit visit) {
    // Starts at the parent, so a scroll view on the object itself is not visited.
    for (GameObject* up = object.parent(); up; up = up->parent()) {
        auto* scroll = up->GetComponent<ScrollRect>();
        if (!scroll || !scroll->isActiveAndEnabled()) continue;
        const RectTransform* content = scroll->content.Get();
        // Being under a scroll view is not enough: parts outside its content, such as a scroll bar
        // beside it, do not move with it.
        if (content && object.IsDescendantOf(content->gameObject())) visit(*scroll);
    }
}

}  // namespace

Selectable* FindControl(EventSystem& events, std::string_view objectName) {
    for (Canvas* canvas : events.canvases())
        if (Selectable* found = FindIn(canvas->gameObject(), objectName)) return found;
    return nullptr;
}

RectTransform* FindPressTarget(EventSystem& events, std::string_view objectName) {
    for (Canvas* canvas : events.canvases())
        if (RectTransform* found = FindPressTargetIn(canvas->gameObject(), objectName))
            return found;
    return nullptr;
}

Vec2 PointerPositionOf(EventSystem& events, const RectTransform& rect) {
    return events.ToInputPixels(rect.ScreenCenter());
}

bool RevealInScrollViews(const RectTransform& rect) {
    ForEachScrollView(rect.gameObject(), [&rect](ScrollRect& scroll) { scroll.ScrollTo(rect); });
    bool visible = true;
    // Read after the first pass, since each ScrollTo may have moved the rectangle. Visibility then
    // needs a second pass, because an outer view can scroll after an inner one. With no scroll
    // views around it the result is true.
    Vec2 centre = rect.ScreenCenter();
    ForEachScrollView(rect.gameObject(), [&](ScrollRect& scroll) {
        visible = visible && scroll.viewRect().ContainsScreenPoint(centre);
    });
    return visible;
}

}  // namespace engine
