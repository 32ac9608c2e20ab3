#pragma once

#include <span>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

/// The signed area of a closed outline; positive when it winds counter-clockwise.
float SignedArea(std::span<const Vec2> points);

/// Splits simple polygons (convex or concave, no holes) into triangles by ear clipping.
/// Keeps its scratch memory between calls, so steady use does not allocate.
class EarClipper {
public:
    /// Appends triangles as index triples into points, counter-clockwise, to out. Either winding
    /// is accepted. Returns false for fewer than 3 points, zero area or a self-intersecting
    /// outline; the part that could not be clipped is then appended as a fan, so something
    /// close to the shape still shows.
    bool Triangulate(std::span<const Vec2> points, std::vector<int>& out);

private:
    bool IsEar(std::span<const Vec2> points, size_t at) const;

    std::vector<int> remaining_;
};

}  // namespace engine
