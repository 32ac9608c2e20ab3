/*
 * Builds wall segments that remember their neighbours, then uses those remembered points to tell
 * which circle contacts at a joint belong to the neighbouring segment.
 */
#include "engine/physics/HiddenVertices.h"

namespace engine {

std::vector<b2EdgeShape> WallSegments(std::span<const b2Vec2> points, bool closed) {
    std::vector<b2EdgeShape> segments;
    const size_t n = points.size();
    if (n < 2) return segments;
    // Three points give three segments when closed, two when open.
    const size_t count = closed ? n : n - 1;
    for (size_t i = 0; i < count; ++i) {
        const b2Vec2 v1 = points[i];
        const b2Vec2 v2 = points[(i + 1) % n];
        b2EdgeShape& edge = segments.emplace_back();
        edge.SetTwoSided(v1, v2);
        // The segment stays two-sided, so Box2D's collision ignores these ghosts; only HidesVertex
        // reads them. Adding n keeps the unsigned index from wrapping at i = 0.
        edge.m_vertex0 = closed ? points[(i + n - 1) % n] : i > 0 ? points[i - 1] : v2;
        edge.m_vertex3 = closed ? points[(i + 2) % n] : i + 2 < n ? points[i + 2] : v1;
    }
    return segments;
}

bool HidesVertex(const b2EdgeShape& segment, const b2Manifold& manifold, b2Vec2 centre) {
    // A face contact has the type e_faceA; only ends make point-to-point (e_circles) contacts.
    if (manifold.pointCount == 0 || manifold.type != b2Manifold::e_circles) return false;
    if (segment.m_oneSided) return false;  // Box2D applies the rule itself
    // Feature index 0 is the m_vertex1 end, otherwise it is m_vertex2.
    if (manifold.points[0].id.cf.indexA == 0)
        return b2Dot(segment.m_vertex1 - segment.m_vertex0, segment.m_vertex1 - centre) > 0;
    // For a segment (0,0) to (1,0) and centre (1.1,0.5), a ghost at (2,0) gives 0.1, hidden; an
    // open end's ghost at (0,0) gives -0.1, kept.
    return b2Dot(segment.m_vertex3 - segment.m_vertex2, centre - segment.m_vertex2) > 0;
}

bool MeetsHiddenVertex(const b2Contact& contact) {
    // Box2D always makes the segment the first shape of an edge and circle contact.
    const b2Fixture& wall = *contact.GetFixtureA();
    const b2Fixture& round = *contact.GetFixtureB();
    if (wall.GetType() != b2Shape::e_edge || round.GetType() != b2Shape::e_circle) return false;
    const auto& circle = *static_cast<const b2CircleShape*>(round.GetShape());
    // Segment vertices are in the wall body's frame, so the centre goes through world space into
    // it.
    const b2Vec2 centre =
        b2MulT(wall.GetBody()->GetTransform(), b2Mul(round.GetBody()->GetTransform(), circle.m_p));
    return HidesVertex(*static_cast<const b2EdgeShape*>(wall.GetShape()), *contact.GetManifold(),
                       centre);
}

}  // namespace engine
