#pragma once

#include <string>

#include "engine/graphics/Renderer.h"
#include "engine/render/Color.h"
#include "engine/render/TextLayout.h"

namespace engine {

/// A line of text in the world at its object, sized in world units, so it sits among sprites and
/// zooms with the camera (score pop-ups, name tags). The string is rasterised at the size it
/// shows on screen, so it stays crisp at every zoom; an unchanged label costs one cache lookup.
class TextRenderer final : public Renderer {
public:
    TextRenderer();

    /// The string, UTF-8; "\n" starts a new line.
    std::string text;
    /// Em height in world units.
    float fontSize = 0.6f;
    /// Colour of the letters.
    Color color = colors::kWhite;
    /// Where the lines sit against the object's position, left to right.
    TextAlign alignment = TextAlign::Center;
    /// A soft dark copy under the letters, offset down and right by this fraction of fontSize,
    /// so the text reads on light and dark backgrounds alike; 0 draws none.
    float shadowOffset = 0.06f;
    /// Opacity of that shadow, multiplied by the letters' own alpha.
    float shadowOpacity = 0.55f;

protected:
    Rect ShapeBounds() const override;
    void Submit(DrawContext& context, const DrawParams& params) override;
};

}  // namespace engine
