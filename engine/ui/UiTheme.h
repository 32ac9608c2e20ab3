#pragma once

#include "engine/math/Vec.h"
#include "engine/render/Color.h"

namespace engine {

class Font;

/// The look shared by every control the game builds: one palette, one set of sizes. Sizes are
/// canvas units at the reference resolution (1920 x 1080); the canvas scaler turns them into
/// pixels, so type keeps its proportions at every window size.
struct UiTheme {
    // --- Palette ------------------------------------------------------------------------------

    /// Pop-up windows and side panels: a deep blue that keeps the colourful field readable around
    /// it without competing with it.
    Color panel{0.11f, 0.13f, 0.20f, 0.96f};
    /// The thin rim that separates a panel from a dark field.
    Color panelBorder{1, 1, 1, 0.10f};
    /// Soft shadow under panels and buttons.
    Color shadow{0, 0, 0, 0.35f};
    /// Primary buttons, filled slider tracks, check marks.
    Color accent{0.40f, 0.55f, 1.0f, 1};
    /// Secondary buttons and empty control backgrounds.
    Color control{0.22f, 0.25f, 0.35f, 1};
    /// Text field and check box wells.
    Color well{0.07f, 0.08f, 0.12f, 1};
    /// Slider and scroll bar handles.
    Color handle{0.95f, 0.96f, 1.0f, 1};
    /// Scroll bar tracks.
    Color track{1, 1, 1, 0.07f};
    /// Body text.
    Color text{0.95f, 0.96f, 0.98f, 1};
    /// Placeholders and secondary text.
    Color textMuted{0.62f, 0.66f, 0.76f, 1};
    /// The text caret.
    Color caret{1, 1, 1, 1};

    // --- State tints (multiply the control's own colour) --------------------------------------

    /// Resting state.
    Color tintNormal{1, 1, 1, 1};
    /// Pointer over the control: a clear but gentle darkening.
    Color tintHighlighted{0.82f, 0.85f, 0.92f, 1};
    /// Pressed: darker still, so a tap is felt even without sound.
    Color tintPressed{0.64f, 0.67f, 0.76f, 1};
    /// Not interactable: greyed and half transparent.
    Color tintDisabled{0.62f, 0.62f, 0.62f, 0.5f};
    /// Seconds a tint takes to blend into the next.
    float fadeSeconds = 0.1f;

    // --- Shapes and spacing -------------------------------------------------------------------

    /// Corner radius of panels.
    float panelRadius = 18;
    /// Corner radius of buttons, fields and boxes.
    float controlRadius = 12;
    /// Width of panel and field rims.
    float borderWidth = 2;
    /// How far shadows fade out.
    float shadowSoftness = 14;
    /// Shadows fall slightly down, as if lit from above.
    Vec2 shadowOffset{0, -5};
    /// Gap between neighbouring controls.
    float spacing = 12;
    /// Inner margin of panels and fields.
    float padding = 20;

    // --- Type ---------------------------------------------------------------------------------

    /// The font; nullptr means the game's default font.
    Font* font = nullptr;
    /// Titles of panels.
    float titleSize = 44;
    /// Labels, buttons and fields.
    float bodySize = 30;
    /// Captions and fine print.
    float smallSize = 24;

    // --- Control sizes ------------------------------------------------------------------------

    /// Default button size.
    Vec2 buttonSize{320, 84};
    /// Side of a check box.
    float checkboxSize = 44;
    /// Height of a slider or a scroll bar's thickness.
    float sliderHeight = 44;
    /// Thickness of a slider's track.
    float trackThickness = 12;
    /// Thickness of a scroll bar.
    float scrollbarThickness = 16;
    /// Default text field size.
    Vec2 inputSize{520, 76};
};

/// The game's theme.
inline const UiTheme kDefaultUiTheme{};

}  // namespace engine
