#include "engine/graphics/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Drawable.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/TextCache.h"

namespace engine {

namespace {

// Raster sizes, in logical pixels, between which the label is drawn: below the lower one the
// letters are unreadable anyway, above the upper one a close zoom would rasterise huge textures.
constexpr float kSmallestPixels = 4;
constexpr float kLargestPixels = 160;
// Layout estimate for the culling box, which must work without a font (headless).
constexpr float kAdvancePerEm = 0.62f;
constexpr float kLineHeightPerEm = 1.25f;

}  // namespace

TextRenderer::TextRenderer() : Renderer(MaterialKind::Unlit) {}

Rect TextRenderer::ShapeBounds() const {
    if (text.empty() || !(fontSize > 0)) return {};
    size_t lines = 1, longest = 0, current = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            longest = std::max(longest, ++current);
        }
    }
    const float width = static_cast<float>(longest) * fontSize * kAdvancePerEm;
    const float height = static_cast<float>(lines) * fontSize * kLineHeightPerEm;
    return {-width * AlignFraction(alignment), -height * 0.5f, width, height};
}

void TextRenderer::Submit(DrawContext& context, const DrawParams& params) {
    if (text.empty() || !(fontSize > 0) || color.a <= 0) return;
    // One logical pixel in the object's units: the raster size that shows fontSize at 1:1.
    const float devicePixel = context.draw.PixelSize(DrawSpace::World);
    const float det = std::fabs(params.transform.Determinant());
    const float scale = det > 0 ? std::sqrt(det) : 1;
    const float logicalPixel = devicePixel * context.pixelScale / scale;
    if (!(logicalPixel > 0)) return;
    // Whole pixel sizes only, so a slow zoom does not rasterise the label anew every frame.
    const float pixels =
        std::clamp(std::round(fontSize / logicalPixel), kSmallestPixels, kLargestPixels);
    // Rasterised in white and tinted: the letters and their shadow share one texture, and a
    // label fading out is not rasterised again every frame.
    TextStyle style{&Font::Default(), pixels, colors::kWhite, 0, alignment, false};
    const Vec2 pivot{AlignFraction(alignment), 0.5f};
    const float unitsPerPixel = fontSize / pixels;
    if (shadowOffset > 0 && shadowOpacity > 0) {
        const Color shadow{0.05f, 0.06f, 0.1f, color.a * shadowOpacity};
        const float d = fontSize * shadowOffset;
        context.text.Draw(context.draw, params, style, text, {d, -d}, pivot, unitsPerPixel, shadow);
    }
    context.text.Draw(context.draw, params, style, text, {0, 0}, pivot, unitsPerPixel, color);
}

}  // namespace engine
