#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

/// Splits a simple outline (either winding, no holes) into convex counter-clockwise pieces of at
/// most maxCorners corners each. Points within weld of the previous point, or of the line
/// through their neighbours, are dropped first. Returns false, leaving pieces empty, when what
/// remains has no area or crosses itself.
bool DecomposeConvex(std::span<const Vec2> outline, size_t maxCorners, float weld,
                     std::vector<std::vector<Vec2>>& pieces);

}  // namespace engine
