#pragma once

#include <cstdint>
#include <span>

class b2World;

namespace engine {

/// Has Box2D pair the shapes in its list of moved shapes now, making the same contacts as its
/// own pairing (the first thing its step does), but pairing the static shapes in the list
/// from the moving side. Box2D's pairing searches its tree once for every listed shape, static
/// ones too, though two static shapes never pair: after a load that is a search for each of
/// tens of thousands of new wall segments, each finding only its neighbours. Here the static
/// shapes leave the list, and every dynamic shape whose box meets theirs joins it instead, so
/// that its own search finds them. Box2D releases other than 2.4 pair their own way. Internal to
/// the physics layer; not while the world is locked.
///
/// layersMet, when given, is the world's contact filter as a table: entry c holds one bit for
/// every category a shape of category c may touch (the filter must decide by the two categories
/// alone, alike both ways round). A dynamic shape then joins the list only for static shapes it
/// may touch: the contacts and the order they are made in stay the same, since its search
/// could add nothing else, but static shapes no shape may touch (name tags that follow marbles,
/// pick-up boxes) no longer have every marble near them search again.
void PairMovedShapesFromMovingSide(b2World& world, std::span<const uint32_t> layersMet = {});

}  // namespace engine
