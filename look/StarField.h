#pragma once

#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/render/Color.h"

namespace tumblewick {

/// The holiday theme's night sky: twinkling stars over the whole view, a few of them with
/// four-pointed glints. Stars keep their size on screen at every zoom and drift slowly when the
/// camera pans, as if far away.
class StarField final : public engine::Renderer {
public:
    StarField();

    /// Stars in the view.
    int starCount = 150;
    /// Colour of the brightest stars.
    engine::Color starColor{1, 0.97f, 0.88f, 0.95f};
    /// How far the stars follow a pan: 0 fixed to the screen, 1 fixed to the field.
    float parallax = 0.08f;

    void Awake() override;

protected:
    engine::Rect ShapeBounds() const override;
    bool DrawsInWorldSpace() const override { return true; }
    void Submit(engine::DrawContext& context, const engine::DrawParams& params) override;

private:
    struct Star {
        float x;  // place across and up the view, as fractions
        float y;
        float radius;  // in screen pixels
        float phase;
        float speed;  // twinkles per second, in radians
        bool glint;
    };

    void Scatter();

    std::vector<Star> stars_;
};

}  // namespace tumblewick
