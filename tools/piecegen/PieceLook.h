#pragma once

#include <vector>

#include <nlohmann/json.hpp>
#include "tools/piecegen/Geometry.h"

namespace piecegen {

using Json = nlohmann::ordered_json;

/// A round part of a piece's look: pins are solid, knobs (the bumper) are glass with a rim.
struct Disc {
    Vec2 centre;
    float radius = 0;
    bool solid = true;
};

/// The piece material every piece shares the colours of: amber glass bodies with cream rims and
/// burnt-orange shadows, warm against the cool field so all pieces read as one set.
Json PieceMaterial();

/// The display mesh of a piece: along every wall a see-through body on the tube's side, a lit
/// rim on the wall itself and a shade outside it; discs for pins and knobs.
Json DisplayMesh(const std::vector<Polyline>& walls, const std::vector<Disc>& discs);

/// A wheel of this radius: a shaded tyre, six lit spokes and a hub.
Json WheelMesh(float radius);

/// A MeshRenderer component showing mesh with the piece material.
Json MeshRendererComponent(Json mesh);

}  // namespace piecegen
