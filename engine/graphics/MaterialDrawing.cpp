#include "engine/graphics/MaterialDrawing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/OrthoCamera.h"

namespace engine {

namespace {

// The glow is a few widening, fading copies of the outline under it, reaching this far beyond
// the core line at glow intensity 1.
constexpr int kGlowPasses = 3;
constexpr float kGlowPixels = 6;
constexpr float kGlowAlpha = 0.25f;
// The core line never gets thinner than this, so a selection is always visible.
constexpr float kMinOutlinePixels = 2;
// Marching ants: dash and gap lengths and speed, in device pixels.
constexpr float kAntDashPixels = 8;
constexpr float kAntSpeedPixels = 24;

constexpr Color kGridColor{1, 1, 1, 0.15f};
constexpr float kGridThickness = 0.03f;
constexpr Color kGradientTop{0.447f, 0.58f, 0.647f, 1};
constexpr Color kGradientBottom{0.933f, 0.976f, 0.796f, 1};
constexpr Color kShadeDefault{0.7f, 0.7f, 0.7f, 1};

// World lengths to the local units of a transform (its average scale).
float LocalScale(const Transform2D& t) {
    float det = std::fabs(t.Determinant());
    return det > 0 ? std::sqrt(det) : 1;
}

void DrawDashes(DrawList& draw, const DrawParams& params, std::span<const Vec2> loop, float width,
                float dash, float offset, Color color, std::vector<Vec2>& scratch) {
    const float period = 2 * dash;
    const float minStep = dash * 1e-4f;  // float rounding must not stall the walk on a boundary
    float along = offset;                // arc position of the current segment's start
    scratch.clear();
    for (size_t i = 0; i < loop.size(); ++i) {
        Vec2 a = loop[i];
        Vec2 b = loop[(i + 1) % loop.size()];
        float length = (b - a).Length();
        for (float t = 0; t < length;) {
            float phase = std::fmod(along + t, period);
            bool on = phase < dash;
            float toBoundary = std::max(on ? dash - phase : period - phase, minStep);
            float step = std::min(toBoundary, length - t);
            if (on) {
                if (scratch.empty()) scratch.push_back(a + (b - a) * (t / length));
                scratch.push_back(a + (b - a) * ((t + step) / length));
                if (step == toBoundary) {
                    draw.AddPolyline(params, scratch, width, color);
                    scratch.clear();
                }
            }
            t += step;
        }
        along += length;
    }
    if (scratch.size() >= 2) draw.AddPolyline(params, scratch, width, color);
    scratch.clear();
}

// How the selection highlight of a piece material looks in this frame, or nullopt when hidden.
struct HighlightStyle {
    Color color;
    Color ants;
    float glow;
    float core;   // line width, in the mesh's local units
    float pixel;  // one device pixel, in the mesh's local units
};

std::optional<HighlightStyle> StyleOf(const DrawContext& context, const DrawParams& params,
                                      const Mesh& mesh, const Material& material) {
    if (material.kind() != MaterialKind::Piece || mesh.Silhouette().empty()) return std::nullopt;
    float visibility = Clamp(material.GetFloat(Material::kHighlightVisibility, 0), 0, 1);
    if (visibility <= 0) return std::nullopt;
    HighlightStyle style;
    style.color =
        material.GetColor(Material::kSelectionHighlightColor, piece_look::kSelectionColor);
    style.color.a *= visibility;
    style.ants = material.GetColor(Material::kMarchingAntsColor, piece_look::kAntsColor);
    style.ants.a *= visibility;
    style.glow = std::max(material.GetFloat(Material::kSelectionHighlightGlowIntensity, 1), 0.0f);
    float halfWidthShare = std::max(
        material.GetFloat(Material::kSelectionHighlightWidth, piece_look::kSelectionWidth), 0.0f);
    // The width is a share of the screen height, so the outline looks the same at any zoom.
    float toLocal = 1 / LocalScale(params.transform);
    style.pixel = context.draw.PixelSize(DrawSpace::World) * toLocal;
    float viewHeight = context.camera.VisibleWorldRect().height * toLocal;
    style.core = std::max(2 * halfWidthShare * viewHeight, kMinOutlinePixels * style.pixel);
    return style;
}

}  // namespace

Color ShadeMeshVertex(const Material& material, const MeshVertex& vertex) {
    if (material.kind() != MaterialKind::Piece)
        return MultiplyColors(vertex.color, material.GetColor(Material::kColor));
    Color channel;
    switch (vertex.channel) {
        case MeshChannel::Main: {
            channel = material.GetColor(Material::kColorMain);
            // X-ray thins the body so marbles inside show; the highlight and shade keep the
            // piece's edges solid.
            float xray = Clamp(material.GetFloat(Material::kXRay, 0), 0, 1);
            channel.a *= 1 - xray;
            break;
        }
        case MeshChannel::Highlight:
            channel = material.GetColor(Material::kColorHighlight);
            break;
        case MeshChannel::Shade:
            channel = material.GetColor(Material::kColorShade, kShadeDefault);
            break;
    }
    return MultiplyColors(channel, vertex.color);
}

void DrawSelectionGlow(DrawContext& context, const DrawParams& params, const Mesh& mesh,
                       const Material& material) {
    std::optional<HighlightStyle> style = StyleOf(context, params, mesh, material);
    if (!style || style->glow <= 0) return;
    Color halo = style->color;
    halo.a *= Clamp(kGlowAlpha * style->glow, 0, 1);
    for (const std::vector<Vec2>& loop : mesh.Silhouette())
        for (int pass = kGlowPasses; pass >= 1; --pass) {
            float reach = kGlowPixels * style->pixel * style->glow * pass / kGlowPasses;
            context.draw.AddPolyline(params, loop, style->core + 2 * reach, halo, {.closed = true});
        }
}

void DrawSelectionOutline(DrawContext& context, const DrawParams& params, const Mesh& mesh,
                          const Material& material, std::vector<Vec2>& scratch) {
    std::optional<HighlightStyle> style = StyleOf(context, params, mesh, material);
    if (!style) return;
    for (const std::vector<Vec2>& loop : mesh.Silhouette())
        context.draw.AddPolyline(params, loop, style->core, style->color, {.closed = true});
    if (style->ants.a <= 0) return;
    float dash = kAntDashPixels * style->pixel;
    float offset =
        static_cast<float>(std::fmod(context.time * kAntSpeedPixels, 2 * kAntDashPixels)) *
        style->pixel;
    for (const std::vector<Vec2>& loop : mesh.Silhouette())
        DrawDashes(context.draw, params, loop, style->core, dash, 2 * dash - offset, style->ants,
                   scratch);
}

bool DrawAreaLook(DrawContext& context, const DrawParams& params, const Material& material,
                  Rect area, Rect worldBounds) {
    switch (material.kind()) {
        case MaterialKind::Gradient:
            context.draw.AddGradientRect(
                params, area, material.GetColor(Material::kColorTop, kGradientTop),
                material.GetColor(Material::kColorBottom, kGradientBottom));
            return true;
        case MaterialKind::Grid: {
            // World-aligned lines on whole units, over the part of the area in view.
            Rect view = context.camera.VisibleWorldRect();
            float x0 = std::max(worldBounds.x, view.x);
            float y0 = std::max(worldBounds.y, view.y);
            float x1 = std::min(worldBounds.x + worldBounds.width, view.x + view.width);
            float y1 = std::min(worldBounds.y + worldBounds.height, view.y + view.height);
            if (x1 <= x0 || y1 <= y0) return true;
            Color color = material.GetColor(Material::kColor, kGridColor);
            float thickness = material.GetFloat(Material::kGridThickness, kGridThickness);
            DrawParams world = params;
            world.transform = {};
            Vec2 line[2];
            for (float x = std::ceil(x0); x <= x1; x += 1) {
                line[0] = {x, y0};
                line[1] = {x, y1};
                context.draw.AddPolyline(world, line, thickness, color);
            }
            for (float y = std::ceil(y0); y <= y1; y += 1) {
                line[0] = {x0, y};
                line[1] = {x1, y};
                context.draw.AddPolyline(world, line, thickness, color);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
