#pragma once

#include <span>

namespace engine {

class ContactEvents;
class PhysicsBody;

/// Keeps moving bodies from passing into or through the shapes they meet within one step, in
/// place of Box2D's own continuous pass (the world steps with it off). That pass walks every
/// contact of the world once for each impact it resolves, so on a field of finely segmented
/// walls its cost grows with marbles times impacts; this one looks only among the shapes
/// already paired with each body.
///
/// A body that moved further in the step than a resting contact sinks (three times Box2D's
/// linear slop, the depth Box2D's pass allows) has its shapes cast along the step's path
/// against the static and kinematic shapes it is paired with, and against moving ones when
/// either side is a bullet. At the first impact the body stops a little deeper in the surface
/// (by Box2D's skin more: the solver pushes it out in the next step), its
/// velocity meets the surface (the part into it stops, or bounces back above the pair's
/// restitution threshold) and the rest of the step goes on with that velocity, cast again: up
/// to Box2D's sub-steps per contact. Along a curved wall of short segments each segment met is
/// one cast, so a marble follows a loop as with Box2D's sub-steps. Each impact counts as a
/// touch for the contact messages (events), so the enter carries the impact's speed even when
/// the body bounced clear within the step.
void SweepMovedBodies(std::span<PhysicsBody* const> bodies, float dt, ContactEvents& events);

}  // namespace engine
