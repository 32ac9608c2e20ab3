#pragma once

#include "engine/math/Vec.h"

namespace engine {

/// Whether a circle meets an upright box exactly as a trigger box would report it: the box's
/// outline carries the physics' thin polygon skin, so a circle just clear of it still counts.
/// For game rules that stand in for a trigger region, so their verdict does not shift.
bool CircleMeetsBox(Vec2 centre, float radius, Vec2 boxCentre, Vec2 boxSize);

}  // namespace engine
