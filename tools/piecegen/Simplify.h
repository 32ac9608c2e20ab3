#pragma once

#include "tools/piecegen/Geometry.h"

namespace piecegen {

/// How far a simplified wall may stray from the drawn one: well under what a marble can feel.
constexpr float kWallTolerance = 0.0015f;

/// The polyline with the points dropped that lie within tolerance of the line through their
/// kept neighbours (Douglas-Peucker), but never an arc's: a stretch that turns by half an arc
/// step or more keeps its points, since every kink a marble meets in a curve costs it speed.
/// Ends stay, so does a closed line's start.
Polyline Simplified(const Polyline& line, float tolerance = kWallTolerance);

}  // namespace piecegen
