#pragma once

#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderDevice.h"

namespace engine {

/// What a sprite shows: part of a texture, or a shape drawn without one.
enum class SpriteShape : uint8_t {
    /// A region of a texture.
    Image,
    /// A filled circle filling the sprite's box (marble bodies).
    Disc,
    /// A filled box with rounded corners.
    RoundedBox,
    /// A pair of eyes: white discs with pupils in the sprite's colour (marble faces).
    Eyes,
};

/// A region of a texture in pixels, from the texture's top-left corner.
struct PixelRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// A picture a SpriteRenderer draws: a texture region with a pivot and a size in world units,
/// or one of the built-in shapes.
struct Sprite {
    /// What the sprite shows.
    SpriteShape shape = SpriteShape::Disc;
    /// The texture of an Image sprite.
    TextureId texture;
    /// The part of the texture shown.
    UvRect uv;
    /// Size in world units at scale 1.
    Vec2 size{1, 1};
    /// The point the object's position sits on: (0, 0) bottom left, (1, 1) top right.
    Vec2 pivot{0.5f, 0.5f};
    /// Corner radius of a RoundedBox, in world units.
    float cornerRadius = 0.2f;

    /// A texture region shown at pixelsPerUnit texture pixels per world unit; an empty region
    /// means the whole texture. A region reaching outside the texture is clipped to it.
    static Sprite FromTexture(TextureId texture, PixelSize textureSize, float pixelsPerUnit = 100,
                              Vec2 pivot = {0.5f, 0.5f}, PixelRegion region = {});
    /// A disc of the given diameter, centred.
    static Sprite Disc(float diameter = 1);
    /// A centred box with rounded corners.
    static Sprite RoundedBox(Vec2 size, float cornerRadius);
    /// A pair of eyes filling a box of the given size, centred.
    static Sprite Eyes(Vec2 size = {1, 1});

    /// The sprite's box in its object's space (before flipping).
    Rect LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
};

}  // namespace engine
