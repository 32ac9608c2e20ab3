#pragma once

#include "engine/math/Transform2D.h"
#include "engine/render/Rect.h"

namespace engine {

/// The smallest axis-aligned rectangle holding local mapped through toScreen.
Rect BoundsOf(const Transform2D& toScreen, const Rect& local);
/// The overlap of two rectangles; zero width or height when they do not overlap.
Rect Intersection(const Rect& a, const Rect& b);
/// Whether two rectangles share more than an edge.
bool Overlaps(const Rect& a, const Rect& b);
/// The uniform scale of a map (the square root of its area factor).
float UniformScale(const Transform2D& map);

}  // namespace engine
