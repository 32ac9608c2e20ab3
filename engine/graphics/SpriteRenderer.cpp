/*
 * Draws one sprite per object, either as a textured quad or as a built-in shape made of circles
 * and rounded boxes. The setters call ShapeChanged because sprite and flips decide the box that
 * Renderer caches; colour does not affect it and is read at each Submit.
 */
#include "engine/graphics/SpriteRenderer.h"

#include <algorithm>

#include "engine/graphics/MaterialDrawing.h"

namespace engine {

namespace {

// Where a marble's eyes sit and how big they are, as shares of the sprite box.
constexpr float kEyeOffsetX = 0.22f;
constexpr float kEyeOffsetY = 0.08f;
// The eyes stay inside the box, since 0.22 + 0.17 is below 0.5, and a gap remains between them
// because the radius is smaller than the offset.
constexpr float kEyeRadius = 0.17f;
constexpr float kPupilRadius = 0.09f;
constexpr float kPupilLook = 0.04f;  // pupils look slightly down-forward: friendlier

}  // namespace

SpriteRenderer::SpriteRenderer(Sprite sprite) : Renderer(MaterialKind::Sprite), sprite_(sprite) {}

void SpriteRenderer::SetSprite(Sprite sprite) {
    sprite_ = sprite;
    ShapeChanged();
}

void SpriteRenderer::SetFlipX(bool flip) {
    flipX_ = flip;
    ShapeChanged();
}

void SpriteRenderer::SetFlipY(bool flip) {
    flipY_ = flip;
    ShapeChanged();
}

Rect SpriteRenderer::ShapeBounds() const {
    Rect r = sprite_.LocalRect();
    // Mirrors the box around the pivot at x = 0. With width 2 and pivot 0.25 it spans -0.5 to 1.5,
    // and flipped -1.5 to 0.5.
    if (flipX_) r.x = -(r.x + r.width);
    if (flipY_) r.y = -(r.y + r.height);
    return r;
}

void SpriteRenderer::Submit(DrawContext& context, const DrawParams& params) {
    Rect box = ShapeBounds();
    if (box.width <= 0 || box.height <= 0) return;
    const Material& look = activeMaterial();
    // A true result means the material's own look has filled the box, so the sprite's shape is
    // skipped.
    if (DrawAreaLook(context, params, look, box, bounds())) return;

    Color tint = MultiplyColors(color, look.GetColor(Material::kColor));
    DrawList& draw = context.draw;
    Vec2 center = box.Center();
    float radius = std::min(box.width, box.height) * 0.5f;
    switch (sprite_.shape) {
        case SpriteShape::Image: {
            UvRect uv = sprite_.uv;
            // ShapeBounds has only moved the box; swapping the coordinates mirrors the picture
            // inside it.
            if (flipX_) std::swap(uv.u0, uv.u1);
            if (flipY_) std::swap(uv.v0, uv.v1);
            DrawParams textured = params;
            textured.texture = sprite_.texture;
            draw.AddTexturedQuad(textured, box, uv, tint);
            break;
        }
        case SpriteShape::Disc:
            draw.AddCircle(params, center, radius, tint);
            break;
        case SpriteShape::RoundedBox:
            draw.AddRoundedRect(params, box, sprite_.cornerRadius, tint);
            break;
        case SpriteShape::Eyes: {
            float size = std::min(box.width, box.height);
            float side = flipX_ ? -1.0f : 1.0f;
            // White takes the tint's alpha so the eyeballs fade together with the pupils.
            Color white = colors::kWhite.WithAlpha(tint.a);
            for (float eye : {-1.0f, 1.0f}) {
                Vec2 at = center + Vec2{eye * kEyeOffsetX, kEyeOffsetY} * size;
                draw.AddCircle(params, at, kEyeRadius * size, white);
                // Added after its white disc to lie on top of it. The shift is about 0.057
                // diagonally, so with radius 0.09 the pupil stays within the white's 0.17.
                draw.AddCircle(params, at + Vec2{side * kPupilLook, -kPupilLook} * size,
                               kPupilRadius * size, tint);
            }
            break;
        }
    }
}

}  // namespace engine
