#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/render/Font.h"
#include "engine/render/TextCache.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

namespace {

// Logical pixels of caret width: thin, but always at least one device pixel.
constexpr float kCaretWidth = 2;

// The share of the free height that goes below the text; y grows upwards here, so Top is 1.
float VerticalFraction(VerticalAlign align) {
    switch (align) {
        case VerticalAlign::Top:
            return 1;
        case VerticalAlign::Middle:
            return 0.5f;
        case VerticalAlign::Bottom:
            return 0;
    }
    return 1;
}

Color MultiplyTint(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

Rect Inset(const Rect& r, Vec2 by) {
    return {r.x + by.x, r.y + by.y, std::max(r.width - 2 * by.x, 0.0f),
            std::max(r.height - 2 * by.y, 0.0f)};
}

}  // namespace

float Text::FitSize(TextCache& cache, Font& face, float scale, Vec2 box) {
    if (text == fitText_ && scale == fitScale_ && box == fitBox_ && fontSize == fitFontSize_ &&
        minFontSize == fitMin_ && wrap == fitWrap_)
        return fitResult_;
    fitText_ = text;
    fitScale_ = scale;
    fitBox_ = box;
    fitFontSize_ = fontSize;
    fitMin_ = minFontSize;
    fitWrap_ = wrap;
    auto fits = [&](float size) {
        TextStyle style{&face, size * scale, color, wrap ? box.x : 0, alignment, richText};
        Vec2 measured = cache.Measure(style, text);
        return measured.x <= box.x + 0.5f && measured.y <= box.y + 0.5f;
    };
    // Whole sizes only, so a label does not rasterise anew for every tiny change of its box.
    int lo = static_cast<int>(std::ceil(std::min(minFontSize, fontSize)));
    int hi = static_cast<int>(std::floor(fontSize));
    // The full size is tried first, unrounded, and is also the answer when no whole size lies in
    // the range.
    if (hi < lo || fits(fontSize)) return fitResult_ = fontSize;
    float best = static_cast<float>(lo);
    // Binary search for the largest size that fits. Between 10 and 30 with 17 the largest: 20
    // fails, 14 fits, 17 fits, 18 fails, leaving 17. If nothing fits, best stays at the lower
    // bound.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (fits(static_cast<float>(mid))) {
            best = static_cast<float>(mid);
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return fitResult_ = best;
}

void Text::DrawGraphic(UiDrawContext& context) {
    if (text.empty() && caretIndex < 0) return;
    Font& face = font ? *font : Font::Default();
    const Transform2D& toScreen = context.params.transform;
    float scale = UniformScale(toScreen);
    if (!(scale > 0) || !(fontSize > 0)) return;
    const bool backed = backingColor.a > 0;
    // The backing's padding comes off the text's own box, so the panel stays inside the rect.
    const Vec2 inset =
        backed ? Vec2{std::max(backingPadding.x, 0.0f), std::max(backingPadding.y, 0.0f)} : Vec2{};
    const Rect local = Inset(context.rect, inset);
    Vec2 box{local.width * scale, local.height * scale};
    float size = bestFit ? FitSize(context.text, face, scale, box) : fontSize;
    shownSize_ = size;

    // Upright labels are placed in screen pixels, on the device pixel grid, so glyphs stay
    // sharp; turned or mirrored ones are drawn through their transform.
    bool upright = toScreen.b == 0 && toScreen.c == 0 && toScreen.a > 0 && toScreen.d > 0;
    Rect area = upright ? BoundsOf(toScreen, local) : local;
    float unit = upright ? 1 : 1 / scale;  // area units per logical pixel

    // The colour goes into the raster, the state tint onto the quad: a fading tint then reuses
    // the same texture.
    TextStyle style{&face, size * scale, color, wrap ? box.x : 0, alignment, richText};
    // A backed text that fits on its own lines is laid out unwrapped, so its box (and the
    // panel behind it) is as wide as the text rather than the rect.
    if (backed && wrap) {
        TextStyle unwrapped = style;
        unwrapped.wrapWidth = 0;
        if (context.text.Measure(unwrapped, text).x <= box.x) style = unwrapped;
    }
    const bool wrapped = style.wrapWidth > 0;
    TextImage image = context.text.Get(style, text);
    int pixelSize = std::max(static_cast<int>(std::lround(style.size * context.pixelScale)), 1);
    float lineHeight = static_cast<float>(face.LineHeight(pixelSize)) / context.pixelScale;
    Vec2 extent = image.texture ? image.size * unit : Vec2{0, lineHeight * unit};
    float alignX = AlignFraction(alignment);
    Vec2 origin{wrapped ? area.x : area.x + (area.width - extent.x) * alignX,
                area.y + (area.height - extent.y) * VerticalFraction(verticalAlignment)};
    if (upright) {
        float pixel = 1 / context.pixelScale;
        origin = {std::round(origin.x / pixel) * pixel, std::round(origin.y / pixel) * pixel};
    }
    DrawParams params = context.params;
    if (upright) params.transform = {};
    Color shade = tint();
    if (backed && image.texture) {
        Vec2 pad = inset * (scale * unit);
        Color panel = MultiplyTint(backingColor, shade);
        context.draw.AddRoundedRect(
            params,
            {origin.x - pad.x, origin.y - pad.y, extent.x + 2 * pad.x, extent.y + 2 * pad.y},
            backingRadius * scale * unit, panel);
    }
    if (image.texture) {
        DrawParams textured = params;
        textured.texture = image.texture;
        context.draw.AddTexturedQuad(textured, {origin.x, origin.y, extent.x, extent.y}, {}, shade);
    }

    if (caretIndex < 0 || static_cast<size_t>(caretIndex) > text.size()) return;
    std::string_view all = text;
    auto width = [&](std::string_view part) {
        return static_cast<float>(face.TextWidth(part, pixelSize, false)) / context.pixelScale *
               unit;
    };
    float lineLeft = origin.x + (extent.x - width(all)) * (wrapped ? alignX : 0);
    float x = lineLeft + width(all.substr(0, static_cast<size_t>(caretIndex)));
    float caretWidth = std::max(kCaretWidth, 1 / context.pixelScale) * unit;
    float caretHeight = lineHeight * unit;
    Color caret = MultiplyTint(caretColor, shade);
    context.draw.AddRoundedRect(
        params, {x, origin.y + extent.y - caretHeight, caretWidth, caretHeight}, 0, caret);
}

}  // namespace engine
