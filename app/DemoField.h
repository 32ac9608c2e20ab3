#pragma once

#include <span>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {
class Engine;
class Rigidbody2D;
}  // namespace engine

namespace tumblewick {

/// The stand-in field shown until the game scenes exist, and the field the physics benchmark
/// measures: marbles bouncing down staggered rows of chevrons ("^", two segments each), so a
/// marble falling through a gap lands on a chevron of the next row and is thrown aside.
struct MarbleField {
    static constexpr float kMarbleRadius = 0.25f;
    static constexpr float kMarbleBounciness = 0.3f;

    /// An open line of edges (the walls are lines of two points).
    struct Chevron {
        engine::Vec2 centre;
        std::vector<engine::Vec2> points;  // relative to the centre
    };
    std::vector<Chevron> chevrons;
    std::vector<engine::Vec2> starts;
    float bottom = 0;
    float top = 0;
    float halfWidth = 0;

    /// Where a marble that fell out at the bottom comes back in, spread over the top band.
    engine::Vec2 Respawn(int marble, int round) const;
};

/// 15 rows of 10 chevrons (300 segments) between two side walls, and start places for the
/// marbles above them.
MarbleField MakeMarbleField(int marbles);

/// Builds the field into the engine: every chevron an edge collider under one root object (one
/// static body), every marble an object with a dynamic body and a circle. Returns the marbles'
/// bodies in start order.
std::vector<engine::Rigidbody2D*> BuildMarbleField(engine::Engine& engine,
                                                   const MarbleField& field);

/// Puts the marbles that fell below the field back in at the top, so their number stays constant.
void RecycleFallenMarbles(const MarbleField& field, std::span<engine::Rigidbody2D* const> marbles,
                          int round);

}  // namespace tumblewick
