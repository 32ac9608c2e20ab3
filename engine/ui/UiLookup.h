#pragma once

#include <string_view>

#include "engine/math/Vec.h"

namespace engine {

class EventSystem;
class RectTransform;
class Selectable;

/// The control (button, toggle, slider, scroll bar, text field) on the first active object
/// with this name, searching the canvases' trees in drawing order; nullptr if there is none.
Selectable* FindControl(EventSystem& events, std::string_view objectName);

/// The rectangle of the first active object with this name that takes presses: a control, or
/// an object that answers presses on itself or on one of its children (a shop button keeps its
/// press area on a child); nullptr if there is none.
RectTransform* FindPressTarget(EventSystem& events, std::string_view objectName);

/// The centre of a rectangle in the input layer's pixels (origin bottom left): where a
/// scripted press should land to hit it.
Vec2 PointerPositionOf(EventSystem& events, const RectTransform& rect);

/// Scrolls every scroll view the rectangle lies in (innermost first) so it is in view. Returns
/// whether its centre then lies inside every one of their viewports.
bool RevealInScrollViews(const RectTransform& rect);

}  // namespace engine
