#pragma once

#include <vector>

#include "tools/piecegen/Geometry.h"
#include "tools/piecegen/PieceBuilder.h"

namespace piecegen {

/// Corner radius of ordinary bends: wide enough that a marble rolls round without a knock.
constexpr float kBendRadius = 0.7f;

/// The centre line of a tube from the InBlock at in, through the waypoints, to the OutBlock at
/// out: it drops out of the mouth and into the exit vertically, so any exit meets any mouth.
Polyline TubePath(Vec2 in, const std::vector<Vec2>& waypoints, Vec2 out,
                  float radius = kBendRadius);

/// InBlock, OutBlock and a tube along centre between them.
void SimpleTube(PieceBuilder& b, Vec2 in, Vec2 out, const Polyline& centre);

/// A tube whose centre line crosses itself once (a loop): the stretch between the crossing's
/// two passes runs on the secret-loop layer, entered and left through "SecretLoopEntrance" and
/// "SecretLoopExit" regions, so the marble passes through the other pass of the tube. The
/// entrance switch sits no earlier than enterAt (arc length), past the loop's top, so a marble
/// too slow for the loop rolls back on the ordinary layer.
void LoopTube(PieceBuilder& b, Vec2 in, Vec2 out, const Polyline& centre, float enterAt = 0);

/// A wheel of radius r on a wheel joint at centre, its motor off and set to motorSpeed.
Json WheelObject(const std::string& name, Vec2 centre, float radius, float motorSpeed);

/// The walls of a tube along centre (left, right), with the funnel mouth at the start.
std::vector<Polyline> TubeWalls(const Polyline& centre, bool mouth = true);

/// wall without the points closer than radius to centre, as the pieces left over.
std::vector<Polyline> CutWall(const Polyline& wall, Vec2 centre, float radius);

/// Arc length along line where it first crosses itself, for both passes; false if it never does.
bool FindCrossing(const Polyline& line, float& first, float& second);

}  // namespace piecegen
