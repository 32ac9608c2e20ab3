#pragma once

#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {

/// The pointer id of the mouse; touches use their own ids.
constexpr int64_t kMousePointerId = -1;

/// One pointer (the mouse's left button or the first touch) as the user interface sees it.
/// Positions are screen pixels in user-interface units (logical pixels, origin bottom left).
/// Handlers may read everything and change `useDragThreshold` while a drag is being set up.
struct PointerEventData {
    /// kMousePointerId or the touch's id.
    int64_t pointerId = kMousePointerId;
    /// Where the pointer is now.
    Vec2 position;
    /// Movement since the previous frame.
    Vec2 delta;
    /// Where the current press began.
    Vec2 pressPosition;
    /// Wheel notches of this frame (y positive away from the player); mouse only.
    Vec2 scrollDelta;
    /// The topmost object under the pointer that a raycast found.
    Ref<GameObject> pointerEnter;
    /// The object that took the press (its down handler), or nullptr.
    Ref<GameObject> pointerPress;
    /// The object that was hit by the press, handler or not.
    Ref<GameObject> rawPointerPress;
    /// The object that receives drag events for this press, or nullptr.
    Ref<GameObject> pointerDrag;
    /// A drag has begun for this press.
    bool dragging = false;
    /// A release over pointerPress still counts as a click (false once a drag took over).
    bool eligibleForClick = false;
    /// The drag begins only after the pointer moved a few pixels; sliders switch this off.
    bool useDragThreshold = true;
};

/// The pointer came over the object (or one of its children).
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

/// The pointer left the object and its children.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

/// A press began on the object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

/// The press that began on the object ended, wherever the pointer is now.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

/// A press began and ended on the object, and no drag took it over.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

/// A press may turn into a drag of the object; sent on the press.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

/// The pointer moved far enough while pressed: the drag begins.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

/// The pointer moved during a drag.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

/// The drag ended (release, or the drag was taken away from the user interface).
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

/// The wheel turned over the object.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
