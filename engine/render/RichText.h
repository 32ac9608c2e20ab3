#pragma once

#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

/// A stretch of text drawn in one style. The text views the string that was parsed.
struct TextRun {
    std::string_view text;
    bool bold = false;
    Color color;
};

/// Splits text with inline tags into runs: <b>..</b> for bold and <color=#RRGGBB>..</color>
/// (or #RRGGBBAA) for colour, nestable. Tags that are unknown, malformed or close nothing stay
/// in the text as written. Replaces the contents of out; the runs view text.
void ParseRichText(std::string_view text, Color baseColor, std::vector<TextRun>& out);

}  // namespace engine
