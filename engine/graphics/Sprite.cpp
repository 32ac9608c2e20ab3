/*
 * Builds Sprite values for the renderer to draw. FromTexture turns a pixel region into texture
 * coordinates and a world size, while the other factories only set a built-in shape and its
 * dimensions.
 */
#include "engine/graphics/Sprite.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

Sprite Sprite::FromTexture(TextureId texture, PixelSize textureSize, float pixelsPerUnit,
                           Vec2 pivot, PixelRegion region) {
    Sprite sprite;
    sprite.shape = SpriteShape::Image;
    sprite.texture = texture;
    sprite.pivot = pivot;
    // Returning here also keeps the divisions by the texture size below from dividing by zero.
    if (textureSize.width <= 0 || textureSize.height <= 0) {
        Log::Warning("Sprite made from a texture without pixels; it draws nothing");
        sprite.size = {0, 0};
        return sprite;
    }
    // Written as a negated comparison so that NaN is replaced too.
    if (!(pixelsPerUnit > 0)) {
        Log::Warning("Sprite pixels per unit must be positive; 100 used");
        pixelsPerUnit = 100;
    }
    if (region.width <= 0 || region.height <= 0)
        region = {0, 0, textureSize.width, textureSize.height};
    int x0 = std::clamp(region.x, 0, textureSize.width);
    int y0 = std::clamp(region.y, 0, textureSize.height);
    // Using x0 as the lower limit keeps the width from going negative. In a texture 100 pixels
    // wide, x 80 with width 40 gives 80 to 100: u runs from 0.8 to 1 and, at 100 pixels per unit,
    // the sprite is 0.2 wide. A region starting at 120 collapses to zero width.
    int x1 = std::clamp(region.x + region.width, x0, textureSize.width);
    int y1 = std::clamp(region.y + region.height, y0, textureSize.height);
    float w = static_cast<float>(textureSize.width);
    float h = static_cast<float>(textureSize.height);
    sprite.uv = {x0 / w, y0 / h, x1 / w, y1 / h};
    sprite.size = {(x1 - x0) / pixelsPerUnit, (y1 - y0) / pixelsPerUnit};
    return sprite;
}

Sprite Sprite::Disc(float diameter) {
    Sprite sprite;
    sprite.shape = SpriteShape::Disc;
    sprite.size = {diameter, diameter};
    return sprite;
}

Sprite Sprite::RoundedBox(Vec2 size, float cornerRadius) {
    Sprite sprite;
    sprite.shape = SpriteShape::RoundedBox;
    sprite.size = size;
    sprite.cornerRadius = cornerRadius;
    return sprite;
}

Sprite Sprite::Eyes(Vec2 size) {
    Sprite sprite;
    sprite.shape = SpriteShape::Eyes;
    sprite.size = size;
    return sprite;
}

}  // namespace engine
