#include "engine/physics/HiddenVertices.h"

#include <box2d/box2d.h>

namespace engine {

bool MeetsHiddenVertex(const b2Contact& contact) {
    // Box2D always makes the segment the first shape of an edge and circle contact.
    const b2Fixture& wall = *contact.GetFixtureA();
    const b2Fixture& round = *contact.GetFixtureB();
    if (wall.GetType() != b2Shape::e_edge || round.GetType() != b2Shape::e_circle) return false;
    const b2Manifold& manifold = *contact.GetManifold();
    // A face contact has the type e_faceA; only ends make point-to-point (e_circles) contacts.
    if (manifold.pointCount == 0 || manifold.type != b2Manifold::e_circles) return false;
    const auto& edge = *static_cast<const b2EdgeShape*>(wall.GetShape());
    if (edge.m_oneSided) return false;  // Box2D applies the rule itself
    const auto& circle = *static_cast<const b2CircleShape*>(round.GetShape());
    const b2Vec2 centre =
        b2MulT(wall.GetBody()->GetTransform(), b2Mul(round.GetBody()->GetTransform(), circle.m_p));
    if (manifold.points[0].id.cf.indexA == 0)
        return b2Dot(edge.m_vertex1 - edge.m_vertex0, edge.m_vertex1 - centre) > 0;
    return b2Dot(edge.m_vertex3 - edge.m_vertex2, centre - edge.m_vertex2) > 0;
}

}  // namespace engine
