/*
 * Draws a UI rectangle back to front: first the shadow, then either a textured quad or a rounded
 * shape with an optional rim. The shadow is built by hand from two matching outlines in the
 * context's vertex and index buffers, while the other shapes go straight to the draw list. Colours
 * set on the image are multiplied by the current tint, so the shadow and rim follow it as well.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kShadowArcSegments = 6;

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Appends the outline of a rounded rectangle, counter-clockwise from the bottom-right corner,
// segments chords per corner.
void AppendRoundedOutline(std::vector<DrawVertex>& out, Rect rect, float radius, Color color,
                          int segments) {
    // Half the shorter side is the largest radius that fits; at that limit the arcs of
    // neighbouring corners meet.
    float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    const Vec2 centres[4] = {{rect.x + rect.width - r, rect.y + r},
                             {rect.x + rect.width - r, rect.y + rect.height - r},
                             {rect.x + r, rect.y + rect.height - r},
                             {rect.x + r, rect.y + r}};
    for (int corner = 0; corner < 4; ++corner) {
        // Corner 0 sweeps from -90 to 0 degrees, and each later corner starts a quarter turn
        // further on.
        float start = -kPi / 2 + corner * (kPi / 2);
        // Both ends of the arc are emitted, so 6 segments give 7 points. The count holds even at
        // radius 0, where they coincide, and DrawShadow relies on that to pair its outlines.
        for (int k = 0; k <= segments; ++k) {
            float angle = start + (kPi / 2) * static_cast<float>(k) / segments;
            out.push_back(
                {centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * r, color, {}});
        }
    }
}

}  // namespace

// The shadow is one mesh: the shadow shape at full strength inside, fading to nothing over
// the softness outside it.
void UiImage::DrawShadow(UiDrawContext& context) {
    Color dark = Times(shadowColor, tint());
    // Written as a negation so that a NaN softness also draws nothing.
    if (!(shadowSoftness > 0) || dark.a <= 0) return;
    const Rect& r = context.rect;
    Rect inner{r.x + shadowOffset.x, r.y + shadowOffset.y, r.width, r.height};
    Rect outer{inner.x - shadowSoftness, inner.y - shadowSoftness, inner.width + 2 * shadowSoftness,
               inner.height + 2 * shadowSoftness};
    std::vector<DrawVertex>& vertices = context.vertices;
    std::vector<int>& indices = context.indices;
    vertices.clear();
    indices.clear();
    AppendRoundedOutline(vertices, inner, cornerRadius, dark, kShadowArcSegments);
    int ring = static_cast<int>(vertices.size());
    // Growing the rectangle and the radius by the same softness keeps the arc centres in place, so
    // vertex ring + i lies straight outward from vertex i.
    AppendRoundedOutline(vertices, outer, cornerRadius + shadowSoftness, dark.WithAlpha(0),
                         kShadowArcSegments);
    // A fan from vertex 0 fills the inside, which works because the outline is convex.
    for (int i = 1; i + 1 < ring; ++i) indices.insert(indices.end(), {0, i, i + 1});
    for (int i = 0; i < ring; ++i) {
        // The modulo joins the last point to the first and closes the fading band.
        int next = (i + 1) % ring;
        indices.insert(indices.end(), {i, ring + i, ring + next, i, ring + next, next});
    }
    context.draw.AddTriangles(context.params, vertices, indices);
}

void UiImage::DrawGraphic(UiDrawContext& context) {
    DrawShadow(context);
    Color fill = DrawColor();
    const Rect& r = context.rect;
    if (texture) {
        DrawParams params = context.params;
        params.texture = texture;
        context.draw.AddTexturedQuad(params, r, uv, fill);
        return;
    }
    // Capped at half the shorter side so that the inside rectangle never gets a negative size.
    float rim = std::min(borderWidth, std::min(r.width, r.height) * 0.5f);
    Color rimColor = Times(borderColor, tint());
    if (rim > 0 && rimColor.a > 0) {
        // The rim colour covers the whole rectangle and the fill goes over its inside. A radius of
        // 12 with a rim of 2 leaves an inner radius of 10, which keeps the rim even around the
        // corners.
        context.draw.AddRoundedRect(context.params, r, cornerRadius, rimColor);
        Rect inside{r.x + rim, r.y + rim, r.width - 2 * rim, r.height - 2 * rim};
        if (fill.a > 0)
            context.draw.AddRoundedRect(context.params, inside, std::max(0.0f, cornerRadius - rim),
                                        fill);
        return;
    }
    if (fill.a > 0) context.draw.AddRoundedRect(context.params, r, cornerRadius, fill);
}

}  // namespace engine
