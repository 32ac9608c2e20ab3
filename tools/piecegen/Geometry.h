#pragma once

#include <vector>

#include "engine/math/Vec.h"

namespace piecegen {

using engine::Vec2;
using Polyline = std::vector<Vec2>;

/// Most degrees one sample of an arc turns, so curves stay smooth for rolling marbles.
constexpr float kArcStepDegrees = 6;

/// The polyline through waypoints with every inner corner rounded by a circular arc of up to
/// radius (smaller where the neighbouring segments are too short for it).
Polyline RoundedPath(const std::vector<Vec2>& waypoints, float radius);

/// Points on a circle around centre, from fromDeg to toDeg (either direction), both ends in.
Polyline Arc(Vec2 centre, float radius, float fromDeg, float toDeg);

/// The polyline shifted sideways by distance (positive: to the left of its direction), with
/// mitred corners.
Polyline Offset(const Polyline& line, float distance);

/// Appends b to a, skipping b's first point when it repeats a's last.
void Append(Polyline& a, const Polyline& b);

/// Length of the polyline.
float Length(const Polyline& line);

/// The polyline's point at arc length s from its start (clamped to the ends).
Vec2 PointAt(const Polyline& line, float s);

/// Unit direction of the polyline at arc length s.
Vec2 DirectionAt(const Polyline& line, float s);

/// The part of the polyline between arc lengths from and to.
Polyline Slice(const Polyline& line, float from, float to);

}  // namespace piecegen
