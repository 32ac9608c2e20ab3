/*
 * Holds a line's points twice, as given and without z, and submits the flat copy as one polyline.
 * The setters keep both copies the same length and call ShapeChanged when the extent may differ,
 * and ShapeBounds works out the box around the line.
 */
#include "engine/graphics/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/graphics/MaterialDrawing.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

LineRenderer::LineRenderer() : Renderer(MaterialKind::Unlit) {}

void LineRenderer::SetPositions(std::span<const Vec3> points) {
    points_.assign(points.begin(), points.end());
    flat_.resize(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) flat_[i] = points_[i].xy();
    ShapeChanged();
}

void LineRenderer::SetPosition(int index, Vec3 point) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("Line point " + std::to_string(index) + " does not exist on '" +
                     gameObject().name() + "' (it has " + std::to_string(positionCount()) + ")");
        return;
    }
    points_[index] = point;
    flat_[index] = point.xy();
    ShapeChanged();
}

void LineRenderer::SetWidth(float width) {
    // The finite check is needed for NaN, which would pass the comparison with 0.
    if (!std::isfinite(width) || width < 0) {
        Log::Warning("Line width must be a number of at least 0; kept " + std::to_string(width_));
        return;
    }
    width_ = width;
    ShapeChanged();
}

void LineRenderer::SetLoop(bool loop) {
    // Closing the line joins two existing points, so the bounds stay the same and ShapeChanged is
    // not needed.
    loop_ = loop;
}

void LineRenderer::SetUseWorldSpace(bool worldSpace) {
    useWorldSpace_ = worldSpace;
    ShapeChanged();
}

Rect LineRenderer::ShapeBounds() const {
    if (flat_.size() < 2 || width_ <= 0) return {};
    Vec2 lo = flat_[0];
    Vec2 hi = lo;
    for (Vec2 p : flat_) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    float half = width_ * 0.5f;
    // Points (0, 0) and (4, 2) with width 0.5 give a box at (-0.25, -0.25) measuring 4.5 x 2.5.
    return {lo.x - half, lo.y - half, hi.x - lo.x + width_, hi.y - lo.y + width_};
}

void LineRenderer::Submit(DrawContext& context, const DrawParams& params) {
    if (flat_.size() < 2) return;
    Color tint = MultiplyColors(color, activeMaterial().GetColor(Material::kColor));
    context.draw.AddPolyline(params, flat_, width_, tint, {.closed = loop_});
}

}  // namespace engine
