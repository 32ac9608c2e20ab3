#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/RichText.h"

namespace engine {

class Font;

/// Horizontal alignment of the lines of a text inside its box.
enum class TextAlign : uint8_t { Left, Center, Right };

/// Where a line sits across its box: 0 for left, 0.5 for centred, 1 for right.
constexpr float AlignFraction(TextAlign align) {
    return align == TextAlign::Left ? 0.f : align == TextAlign::Center ? 0.5f : 1.f;
}

/// One piece of a laid-out text: a single style on a single line, in pixels from the box's
/// top-left corner.
struct TextFragment {
    std::string_view text;
    bool bold = false;
    Color color;
    int x = 0;
    int y = 0;
    int width = 0;
};

/// A text broken into lines and placed in a box, all in pixels.
struct TextLayout {
    /// The pieces to draw; they view the laid-out string.
    std::vector<TextFragment> fragments;
    /// Box width: the wrap width when wrapping, else the widest line.
    int width = 0;
    /// Box height: line count times the font's line height.
    int height = 0;
    /// Number of lines.
    int lineCount = 0;
    /// Width of each line's text, trailing spaces excluded.
    std::vector<int> lineWidths;
};

/// Lays runs out at pixelSize: "\n" starts a new line; with wrapWidth > 0, lines also break at
/// spaces before they would pass it (a single word longer than the width overflows). Lines are
/// aligned within the box. Replaces the contents of out, reusing its memory.
void LayoutText(Font& font, std::span<const TextRun> runs, int pixelSize, int wrapWidth,
                TextAlign align, TextLayout& out);

}  // namespace engine
