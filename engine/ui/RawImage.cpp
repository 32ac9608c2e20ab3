/*
 * Draws a widget as one tinted textured quad, or as a plain filled rectangle without a texture; a
 * fully transparent colour draws nothing.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::DrawGraphic(UiDrawContext& context) {
    Color shade = DrawColor();
    if (shade.a <= 0) return;
    if (!texture) {
        context.draw.AddRoundedRect(context.params, context.rect, 0, shade);
        return;
    }
    DrawParams params = context.params;
    params.texture = texture;
    context.draw.AddTexturedQuad(params, context.rect, uvRect, shade);
}

}  // namespace engine
