#pragma once

#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;

/// Where the lines of a text sit between the top and the bottom of its rectangle.
enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

/// A text label inside its rectangle. Font sizes are canvas units, so a label keeps its size
/// relative to the interface at every window size; strings are rasterised at the screen's real
/// pixel size, so they stay crisp. An unchanged label costs one cache lookup per frame.
class Text final : public Graphic {
public:
    /// The string, UTF-8; "\n" starts a new line.
    std::string text;
    /// The font; nullptr uses the game's default font.
    Font* font = nullptr;
    /// Em size in canvas units.
    float fontSize = 30;
    /// Horizontal alignment of the lines.
    TextAlign alignment = TextAlign::Left;
    /// Vertical placement of the block of lines.
    VerticalAlign verticalAlignment = VerticalAlign::Top;
    /// Lines wrap at the rectangle's width; off lets long lines run past it.
    bool wrap = true;
    /// Interprets <b> and <color=#..> tags; off shows them as typed.
    bool richText = true;
    /// Shrinks the font (down to minFontSize) until the text fits its rectangle.
    bool bestFit = false;
    /// The smallest size best fit may choose.
    float minFontSize = 10;
    /// Draws a caret before the character starting at this byte of text; -1 draws none. Text
    /// fields set this on their label.
    int caretIndex = -1;
    /// The caret's colour.
    Color caretColor = colors::kWhite;
    /// A rounded panel behind the lines, as large as the text plus backingPadding on each side;
    /// transparent (the default) draws none. A short text gets a small panel: toasts and
    /// tooltips size themselves to what they say.
    Color backingColor{0, 0, 0, 0};
    /// Space between the lines and the backing's edge, canvas units (x left and right, y top
    /// and bottom).
    Vec2 backingPadding{18, 8};
    /// Corner radius of the backing, canvas units.
    float backingRadius = 14;

    void DrawGraphic(UiDrawContext& context) override;

    /// The font size used in the last drawn frame (fontSize unless best fit shrank it).
    float shownFontSize() const { return shownSize_; }

private:
    float FitSize(TextCache& cache, Font& face, float scale, Vec2 box);

    float shownSize_ = 0;
    // Best fit is searched again only when one of these changes.
    std::string fitText_;
    float fitScale_ = 0;
    Vec2 fitBox_;
    float fitFontSize_ = 0;
    float fitMin_ = 0;
    bool fitWrap_ = false;
    float fitResult_ = 0;
};

}  // namespace engine
