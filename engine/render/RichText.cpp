/*
 * Splits tagged text into styled runs in a single forward scan, without copying characters.
 * Recognised tags end the current run and change a bold counter or a colour stack; anything else
 * stays part of the run. Tags left open apply to the end of the text.
 */
#include "engine/render/RichText.h"

#include <array>

namespace engine {

namespace {

constexpr std::string_view kBoldOpen = "<b>";
constexpr std::string_view kBoldClose = "</b>";
constexpr std::string_view kColorOpen = "<color=";
constexpr std::string_view kColorClose = "</color>";
constexpr size_t kMaxColorDepth = 16;

}  // namespace

void ParseRichText(std::string_view text, Color baseColor, std::vector<TextRun>& out) {
    out.clear();
    std::array<Color, kMaxColorDepth> colors;
    size_t colorDepth = 0;
    int boldDepth = 0;
    size_t runStart = 0;
    size_t pos = 0;
    auto current = [&] { return colorDepth ? colors[colorDepth - 1] : baseColor; };
    // Must run before the style changes, since it stamps the pending text with the style in force.
    // Empty stretches yield no run: "a<b>b</b>" gives plain "a" and bold "b", and nothing after
    // the closing tag.
    auto emit = [&](size_t end) {
        if (end > runStart)
            out.push_back({text.substr(runStart, end - runStart), boldDepth > 0, current()});
    };
    while (pos < text.size()) {
        std::string_view rest = text.substr(pos);
        size_t tagLength = 0;
        if (rest.starts_with(kBoldOpen)) {
            emit(pos);
            ++boldDepth;
            tagLength = kBoldOpen.size();
        } else if (rest.starts_with(kBoldClose) && boldDepth > 0) {
            emit(pos);
            --boldDepth;
            tagLength = kBoldClose.size();
        } else if (rest.starts_with(kColorClose) && colorDepth > 0) {
            emit(pos);
            --colorDepth;
            tagLength = kColorClose.size();
        } else if (rest.starts_with(kColorOpen)) {
            size_t close = rest.find('>');
            std::optional<Color> color;
            // A colour nested deeper than the stack holds is treated like a malformed one: color
            // stays empty and the tag is kept as text.
            if (close != std::string_view::npos && colorDepth < kMaxColorDepth)
                color = ParseHexColor(rest.substr(kColorOpen.size(), close - kColorOpen.size()));
            if (color) {
                emit(pos);
                colors[colorDepth++] = *color;
                tagLength = close + 1;
            }
        }
        if (tagLength) {
            pos += tagLength;
            runStart = pos;
        } else {
            ++pos;
        }
    }
    emit(pos);
}

}  // namespace engine
