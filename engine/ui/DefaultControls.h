#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/ui/UiTheme.h"

namespace engine {

class Button;
class Canvas;
class Engine;
class GameObject;
class InputField;
class RectTransform;
class Scrollbar;
class ScrollRect;
class Slider;
class Text;
class Toggle;
class UiImage;

/// Builders of ready-styled controls, so every panel of the game looks the same. Each makes
/// its object (and the children it needs) under parent, centred in it at the theme's size;
/// callers then move and size it through its RectTransform.
class DefaultControls {
public:
    /// A screen canvas scaled from the reference resolution 1920 x 1080, half by width and half by
    /// height (the game's layouts set their own match).
    static Canvas& CreateCanvas(Engine& engine, std::string name, int sortingOrder = 0);
    /// A rounded panel with a rim and a soft shadow.
    static UiImage& CreatePanel(GameObject& parent, std::string name, Vec2 size,
                                const UiTheme& theme = kDefaultUiTheme);
    /// A text label in the theme's body size.
    static Text& CreateText(GameObject& parent, std::string name, std::string_view text, Vec2 size,
                            const UiTheme& theme = kDefaultUiTheme);
    /// An accent-coloured push button with a centred label (child "Text").
    static Button& CreateButton(GameObject& parent, std::string name, std::string_view label,
                                const UiTheme& theme = kDefaultUiTheme);
    /// A check box (children "Background", its child "Checkmark", and "Label").
    static Toggle& CreateToggle(GameObject& parent, std::string name, std::string_view label,
                                const UiTheme& theme = kDefaultUiTheme);
    /// A left-to-right slider from 0 to 1 (children "Background", "Fill Area/Fill" and
    /// "Handle Slide Area/Handle").
    static Slider& CreateSlider(GameObject& parent, std::string name,
                                const UiTheme& theme = kDefaultUiTheme);
    /// A scroll bar, bottom to top or left to right (child "Sliding Area/Handle").
    static Scrollbar& CreateScrollbar(GameObject& parent, std::string name, bool vertical,
                                      const UiTheme& theme = kDefaultUiTheme);
    /// A vertical scroll view (children "Viewport", its child "Content" anchored to the top and as
    /// wide as the viewport, and "Scrollbar Vertical"). Size the content to what it holds.
    static ScrollRect& CreateScrollView(GameObject& parent, std::string name, Vec2 size,
                                        const UiTheme& theme = kDefaultUiTheme);
    /// A one-line text field (children "Text Area", its children "Placeholder" and "Text").
    static InputField& CreateInputField(GameObject& parent, std::string name,
                                        std::string_view placeholder,
                                        const UiTheme& theme = kDefaultUiTheme);

    /// Anchors rect to fill its parent, inset by the given margins (left, bottom, right, top).
    static void Stretch(RectTransform& rect, float left = 0, float bottom = 0, float right = 0,
                        float top = 0);
};

}  // namespace engine
