#pragma once

class b2Contact;

namespace engine {

/// Whether a touching contact between a round shape and a wall segment is with the segment's
/// end while the round shape lies over the neighbouring segment's face. The neighbour's own
/// contact holds the shape there; this one would only knock it as it rolls over the joint.
/// It is Box2D's rule for the segments of its one-sided chains, which does not depend on the
/// side the shape is on, so with it a row of two-sided segments that keep their neighbours as
/// ghost vertices meets shapes as two one-sided chains facing apart do. An open end's ghost
/// folds back onto its own segment, which keeps the rounded tip.
bool MeetsHiddenVertex(const b2Contact& contact);

}  // namespace engine
