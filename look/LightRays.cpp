/*
 * Draws each ray as one four-cornered shape, bright at the top edge of the view and fully clear
 * 15% above the bottom edge. The shapes are worked out again on each draw from the camera's view
 * and the time, so no ray state is kept between frames.
 */
#include "look/LightRays.h"

#include <cmath>

#include "engine/graphics/Drawable.h"
#include "engine/render/DrawList.h"
#include "engine/render/OrthoCamera.h"

namespace tumblewick {

namespace {

constexpr float kReach = 1e5f;

}  // namespace

LightRays::LightRays() : engine::Renderer(engine::MaterialKind::Unlit) {}

engine::Rect LightRays::ShapeBounds() const {
    return {-kReach, -kReach, 2 * kReach, 2 * kReach};
}

void LightRays::Submit(engine::DrawContext& context, const engine::DrawParams& params) {
    engine::Rect view = context.camera.VisibleWorldRect();
    // An empty view is left out early, as the slant below divides by the height.
    if (view.width <= 0 || view.height <= 0 || rayCount <= 0) return;
    float time = static_cast<float>(context.time);
    float topY = view.y + view.height;
    float bottomY = view.y + view.height * 0.15f;
    for (int i = 0; i < rayCount; ++i) {
        // With 5 rays f runs 0.1, 0.3 up to 0.9, which puts the tops at 18%, 34% up to 82% of the
        // width.
        float f = (i + 0.5f) / static_cast<float>(rayCount);
        // Each ray has its own slow sway and breathing, so the light never looks mechanical.
        float sway = 0.05f * std::sin(time * 0.13f + i * 1.7f);
        float breathe = 0.75f + 0.25f * std::sin(time * 0.21f + i * 2.3f);
        float topX = view.x + view.width * (0.1f + 0.8f * f);
        float lean = view.height * (0.35f + sway);
        float topWidth = view.width * 0.025f * (1 + (i % 2));
        float bottomWidth = topWidth * 4.5f;
        engine::Color bright = rayColor.WithAlpha(rayColor.a * breathe);
        engine::Color clear = rayColor.WithAlpha(0);
        // The fraction comes to -0.85, so the foot lies left of the top by about 0.3 of the view
        // height.
        float bottomX = topX + lean * (bottomY - topY) / view.height;
        const engine::DrawVertex quad[] = {
            {{topX - topWidth, topY}, bright, {}},
            {{topX + topWidth, topY}, bright, {}},
            {{bottomX + bottomWidth, bottomY}, clear, {}},
            {{bottomX - bottomWidth, bottomY}, clear, {}},
        };
        const int indices[] = {0, 1, 2, 0, 2, 3};
        context.draw.AddTriangles(params, quad, indices);
    }
}

}  // namespace tumblewick
