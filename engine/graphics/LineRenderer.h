#pragma once

#include <span>
#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/math/Vec.h"
#include "engine/render/Color.h"

namespace engine {

/// Draws a line of constant width through a list of points, with round joins, in world space
/// or in its object's space.
class LineRenderer : public Renderer {
public:
    /// A line without points, 0.1 wide, in world space.
    LineRenderer();

    /// Replaces the points (z is ignored).
    void SetPositions(std::span<const Vec3> points);
    /// Moves one point; an index out of range is logged and ignored.
    void SetPosition(int index, Vec3 point);
    /// The points.
    const std::vector<Vec3>& positions() const { return points_; }
    /// Number of points.
    int positionCount() const { return static_cast<int>(points_.size()); }

    /// Line width in world units (or object units when not in world space).
    float width() const { return width_; }
    /// Sets the width; negative or non-finite widths are logged and ignored.
    void SetWidth(float width);
    /// The line's colour, multiplied by the material's "_Color".
    Color color = colors::kWhite;
    /// Joins the last point back to the first.
    bool loop() const { return loop_; }
    /// Closes or opens the line.
    void SetLoop(bool loop);
    /// True: points are world positions; false: they move with the object.
    bool useWorldSpace() const { return useWorldSpace_; }
    /// Switches between world positions and positions that move with the object.
    void SetUseWorldSpace(bool worldSpace);

protected:
    Rect ShapeBounds() const override;
    bool DrawsInWorldSpace() const override { return useWorldSpace_; }
    void Submit(DrawContext& context, const DrawParams& params) override;

private:
    std::vector<Vec3> points_;
    std::vector<Vec2> flat_;  // points_ without z, for the draw list
    float width_ = 0.1f;
    bool loop_ = false;
    bool useWorldSpace_ = true;
};

}  // namespace engine
