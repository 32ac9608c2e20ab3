/*
 * Finds the graphic's RectTransform on first use and keeps it, multiplies colour by tint per
 * channel, alpha included, and hit-tests against the rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    if (!rectTransform_) rectTransform_ = &RequireRectTransform(gameObject());
    return *rectTransform_;
}

Color Graphic::DrawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

bool Graphic::HitTest(Vec2 local) const {
    return rectTransform().rect().Contains(local);
}

}  // namespace engine
