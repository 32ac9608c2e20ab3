#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/Color.h"

namespace engine {

/// Draws a sprite at its object: a texture region or a built-in shape, tinted by a colour,
/// optionally mirrored. Defaults to the Sprite look; a Grid or Gradient material fills the
/// sprite's box with that look instead.
class SpriteRenderer : public Renderer {
public:
    /// A renderer showing sprite (a unit disc by default).
    explicit SpriteRenderer(Sprite sprite = Sprite::Disc());

    /// What is drawn.
    const Sprite& sprite() const { return sprite_; }
    /// Shows another sprite.
    void SetSprite(Sprite sprite);
    /// Multiplies the sprite's colours (white keeps them).
    Color color = colors::kWhite;
    /// Mirrors the sprite around its pivot, left to right.
    bool flipX() const { return flipX_; }
    /// Mirrors (or stops mirroring) left to right.
    void SetFlipX(bool flip);
    /// Mirrors the sprite around its pivot, top to bottom.
    bool flipY() const { return flipY_; }
    /// Mirrors (or stops mirroring) top to bottom.
    void SetFlipY(bool flip);

protected:
    Rect ShapeBounds() const override;
    void Submit(DrawContext& context, const DrawParams& params) override;

private:
    Sprite sprite_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
