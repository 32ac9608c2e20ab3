#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/render/Color.h"

namespace tumblewick {

/// The field's backdrop: a vertical gradient from the top colour through the middle colour to
/// the bottom colour, always filling whatever the main camera sees, behind everything else.
/// The three colours are the background's top, middle and bottom images that the colour
/// model and the background controller recolour.
class GradientBackground final : public engine::Renderer {
public:
    GradientBackground();

    /// Colour at the top of the view.
    engine::Color top{0.447f, 0.58f, 0.647f, 1};
    /// Colour across the middle of the view (the blend of top and bottom).
    engine::Color middle{0.69f, 0.778f, 0.7215f, 1};
    /// Colour at the bottom of the view.
    engine::Color bottom{0.933f, 0.976f, 0.796f, 1};

protected:
    engine::Rect ShapeBounds() const override;
    bool DrawsInWorldSpace() const override { return true; }
    void Submit(engine::DrawContext& context, const engine::DrawParams& params) override;
};

}  // namespace tumblewick
