#pragma once

#include <box2d/box2d.h>

#include <span>
#include <vector>

namespace engine {

/// A wall through points as two-sided segments, each keeping its neighbours as ghost vertices;
/// a closed wall's last segment joins its last point to its first. An open end's ghost folds
/// back onto its own segment, which keeps the rounded tip.
std::vector<b2EdgeShape> WallSegments(std::span<const b2Vec2> points, bool closed);

/// Whether a manifold between a two-sided segment and a circle centred at centre (in the
/// segment's frame) is with the segment's end while the centre lies over the neighbouring
/// segment's face. The neighbour's own contact holds the circle there; this one would only
/// knock it as it rolls over the joint. It is Box2D's rule for the segments of its one-sided
/// chains, which does not depend on the side the circle is on, so with it the segments of
/// `WallSegments` meet circles as two one-sided chains facing apart do.
bool HidesVertex(const b2EdgeShape& segment, const b2Manifold& manifold, b2Vec2 centre);

/// `HidesVertex` for a touching contact between a wall segment and a round shape.
bool MeetsHiddenVertex(const b2Contact& contact);

}  // namespace engine
