#pragma once

#include "engine/math/Vec.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A filled rectangle, the building block of panels and controls: plain colour with optional
/// rounded corners, a rim and a soft shadow, or a sprite (a region of a texture) tinted by the
/// colour. (The pixel buffer type of the render layer is called Image, hence the name.)
class UiImage final : public Graphic {
public:
    /// The sprite's texture; none draws the plain shape.
    TextureId texture;
    /// The sprite's region of the texture.
    UvRect uv;
    /// Corner radius in canvas units (plain shapes only).
    float cornerRadius = 0;
    /// Width of the rim in canvas units; 0 draws none.
    float borderWidth = 0;
    /// The rim's colour; the fill lies inside it.
    Color borderColor = colors::kTransparent;
    /// How far the shadow fades out, in canvas units; 0 draws none.
    float shadowSoftness = 0;
    /// Where the shadow falls, in canvas units.
    Vec2 shadowOffset;
    /// The shadow's colour at its darkest.
    Color shadowColor = colors::kTransparent;

    void DrawGraphic(UiDrawContext& context) override;

private:
    void DrawShadow(UiDrawContext& context);
};

}  // namespace engine
