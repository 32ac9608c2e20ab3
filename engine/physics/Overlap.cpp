#include "engine/physics/Overlap.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {

bool CircleMeetsBox(Vec2 centre, float radius, Vec2 boxCentre, Vec2 boxSize) {
    // A centre inside the box always meets it; only near the outline does the skin decide.
    if (std::abs(centre.x - boxCentre.x) * 2 < std::abs(boxSize.x) &&
        std::abs(centre.y - boxCentre.y) * 2 < std::abs(boxSize.y))
        return true;
    b2CircleShape circle;
    circle.m_radius = radius;
    b2PolygonShape box;
    box.SetAsBox(std::abs(boxSize.x) * 0.5f, std::abs(boxSize.y) * 0.5f,
                 b2Vec2(boxCentre.x, boxCentre.y), 0);
    b2Transform atCentre;
    atCentre.Set(b2Vec2(centre.x, centre.y), 0);
    b2Transform origin;
    origin.SetIdentity();
    return b2TestOverlap(&circle, 0, &box, 0, atCentre, origin);
}

}  // namespace engine
