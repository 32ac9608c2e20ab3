/*
 * Breaks styled runs into positioned fragments, wrapping at spaces and aligning lines in a common
 * box. The first pass places words and spaces with line numbers in y; Compact then trims and
 * merges them and recomputes x; the last pass measures lines, shifts them and turns line numbers
 * into pixels. That order matters, because both later steps use y as a line number.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Font.h"

namespace engine {

namespace {

bool IsBlank(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}

bool IsBreak(char c) {
    return c == ' ' || c == '\n' || c == '\r';
}

// Drops spaces at line ends, then joins neighbouring pieces of one style that are contiguous in
// the source, so a line rasterises in as few calls as possible and keeps its kerning.
void Compact(Font& font, int pixelSize, std::vector<TextFragment>& fragments) {
    int line = -1;
    bool seenText = false;
    // Walks backwards so that the blanks met before any text on a line are exactly its trailing
    // ones. Spaces at the start of a line or between words survive if text follows them.
    for (size_t k = fragments.size(); k-- > 0;) {
        TextFragment& f = fragments[k];
        if (f.y != line) {
            line = f.y;
            seenText = false;
        }
        if (IsBlank(f.text) && !seenText)
            f.text = {};
        else
            seenText = true;
    }
    size_t kept = 0;
    for (const TextFragment& f : fragments) {
        if (f.text.empty()) continue;
        if (kept > 0) {
            TextFragment& prev = fragments[kept - 1];
            // Contiguity is tested by address: "ab", " " and "cd" from one run become "ab cd",
            // while pieces with a tag between them stay apart even in equal style.
            if (prev.y == f.y && prev.bold == f.bold && prev.color == f.color &&
                prev.text.data() + prev.text.size() == f.text.data()) {
                prev.text = {prev.text.data(), prev.text.size() + f.text.size()};
                // Marks the width for measuring afresh below, since kerning can make the joined
                // text differ from the sum of its parts.
                prev.width = -1;
                continue;
            }
        }
        fragments[kept++] = f;
    }
    fragments.resize(kept);
    for (size_t k = 0; k < fragments.size(); ++k) {
        TextFragment& f = fragments[k];
        if (f.width < 0) f.width = font.TextWidth(f.text, pixelSize, f.bold);
        bool lineStart = k == 0 || fragments[k - 1].y != f.y;
        // Positions are rebuilt from the left because trimming and remeasuring may have changed
        // the widths before a fragment.
        f.x = lineStart ? 0 : fragments[k - 1].x + fragments[k - 1].width;
    }
}

}  // namespace

void LayoutText(Font& font, std::span<const TextRun> runs, int pixelSize, int wrapWidth,
                TextAlign align, TextLayout& out) {
    std::vector<TextFragment>& fragments = out.fragments;
    fragments.clear();
    // While laying out, a fragment's y holds its line number.
    int line = 0;
    int x = 0;
    // Word state carries over from run to run, so a word whose style changes midway still wraps as
    // a whole.
    bool inWord = false;
    size_t wordFirst = 0;
    int wordX = 0;
    for (const TextRun& run : runs) {
        std::string_view text = run.text;
        size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == '\n' || c == '\r') {
                // "\r\n" and "\r" end a line like "\n" does.
                bool crlf = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
                i += crlf ? 2 : 1;
                ++line;
                x = 0;
                inWord = false;
                continue;
            }
            size_t j = i;
            if (c == ' ') {
                while (j < text.size() && text[j] == ' ') ++j;
                std::string_view spaces = text.substr(i, j - i);
                int w = font.TextWidth(spaces, pixelSize, run.bold);
                fragments.push_back({spaces, run.bold, run.color, x, line, w});
                x += w;
                inWord = false;
                i = j;
                continue;
            }
            while (j < text.size() && !IsBreak(text[j])) ++j;
            std::string_view piece = text.substr(i, j - i);
            int w = font.TextWidth(piece, pixelSize, run.bold);
            if (!inWord) {
                inWord = true;
                wordFirst = fragments.size();
                wordX = x;
            }
            // With wrap width 100, a word starting at 70 with pieces 20 and 20 wide overflows at
            // the second: the first moves to x 0 on the next line and the second follows at 20. A
            // word already at x 0 is left to overflow, as moving it would gain nothing.
            if (wrapWidth > 0 && x + w > wrapWidth && wordX > 0) {
                // The word (all its pieces so far) moves down; the spaces before it stay behind
                // as trailing spaces and are dropped.
                ++line;
                for (size_t k = wordFirst; k < fragments.size(); ++k) {
                    fragments[k].y = line;
                    fragments[k].x -= wordX;
                }
                x -= wordX;
                wordX = 0;
            }
            fragments.push_back({piece, run.bold, run.color, x, line, w});
            x += w;
            i = j;
        }
    }
    Compact(font, pixelSize, fragments);

    // Empty text still counts as one line, and a final line break adds an empty one, so lineWidths
    // always has an element to take the maximum of.
    out.lineCount = line + 1;
    out.lineWidths.assign(out.lineCount, 0);
    for (const TextFragment& f : fragments)
        out.lineWidths[f.y] = std::max(out.lineWidths[f.y], f.x + f.width);
    int widest = *std::max_element(out.lineWidths.begin(), out.lineWidths.end());
    // The box is at least the wrap width, so short lines align against that; an overlong word
    // widens it.
    out.width = std::max(wrapWidth, widest);
    int lineHeight = font.LineHeight(pixelSize);
    out.height = out.lineCount * lineHeight;
    for (TextFragment& f : fragments) {
        // In a box 100 wide, a line of 60 leaves 40: centred text shifts by 20, right-aligned by
        // 40. The width lookup must come before y is multiplied into pixels.
        int slack = out.width - out.lineWidths[f.y];
        f.x += align == TextAlign::Left ? 0 : (align == TextAlign::Center ? slack / 2 : slack);
        f.y *= lineHeight;
    }
}

}  // namespace engine
