#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace tumblewick {

/// Shapes its object's edge collider into an arc: NumEdges points on a circle of Radius around
/// (xOffset, yOffset), counter-clockwise from angleOffset, covering NumEdges / (NumEdges +
/// circleCut) of a turn. Under a reverse-top-entrance piece ("ID006") it takes that piece's own
/// arcs; elsewhere it keeps the template's values.
class SemiCircleScript final : public engine::Component {
public:
    /// Number of points.
    int32_t NumEdges = 0;
    /// Arc radius, local units.
    float Radius = 1;
    /// Arc centre in local coordinates.
    float xOffset = 0;
    float yOffset = 0;
    /// Angle of the first point, radians.
    float angleOffset = 0;
    /// Seconds between rebuilds when refreshOn.
    float refreshTime = 5;
    /// Counts down to the next rebuild.
    float timer = 0;
    /// Rebuild periodically.
    bool refreshOn = false;
    /// Extra steps that shorten the arc.
    int32_t circleCut = 5;

    /// The arc's points for the current fields.
    std::vector<engine::Vec2> ArcPoints() const;

    void Start() override;
    void Update() override;

private:
    void Build();
};

}  // namespace tumblewick
