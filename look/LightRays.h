#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/render/Color.h"

namespace tumblewick {

/// The default theme's soft light: a few pale rays falling from above the view, fading out
/// towards the bottom and swaying slowly.
class LightRays final : public engine::Renderer {
public:
    LightRays();

    /// Rays across the view.
    int rayCount = 5;
    /// Colour at the top of a ray; the alpha sets how strong the light is.
    engine::Color rayColor{1, 1, 0.92f, 0.11f};

protected:
    engine::Rect ShapeBounds() const override;
    bool DrawsInWorldSpace() const override { return true; }
    void Submit(engine::DrawContext& context, const engine::DrawParams& params) override;
};

}  // namespace tumblewick
