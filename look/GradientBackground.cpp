#include "look/GradientBackground.h"

#include "engine/graphics/Drawable.h"
#include "engine/render/DrawList.h"
#include "engine/render/OrthoCamera.h"

namespace tumblewick {

namespace {

// Far beyond any view the camera bounds allow, so the backdrop is never culled.
constexpr float kReach = 1e5f;

}  // namespace

GradientBackground::GradientBackground() : engine::Renderer(engine::MaterialKind::Unlit) {}

engine::Rect GradientBackground::ShapeBounds() const {
    return {-kReach, -kReach, 2 * kReach, 2 * kReach};
}

void GradientBackground::Submit(engine::DrawContext& context, const engine::DrawParams& params) {
    engine::Rect view = context.camera.VisibleWorldRect();
    float half = view.height * 0.5f;
    context.draw.AddGradientRect(params, {view.x, view.y + half, view.width, half}, top, middle);
    context.draw.AddGradientRect(params, {view.x, view.y, view.width, half}, middle, bottom);
}

}  // namespace tumblewick
