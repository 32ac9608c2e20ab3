#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A texture shown as it is, stretched over the rectangle and tinted by the colour (the shop's
/// piece pictures). Without a texture it draws the plain colour.
class RawImage final : public Graphic {
public:
    /// The texture shown.
    TextureId texture;
    /// The part of the texture shown, in texture coordinates.
    UvRect uvRect;

    void DrawGraphic(UiDrawContext& context) override;
};

}  // namespace engine
