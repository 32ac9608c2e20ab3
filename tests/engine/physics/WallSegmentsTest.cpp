// A wall's two-sided segments, with their hidden ends left out, meet a circle exactly as the
// two one-sided chains facing apart that walls were made of before: the same contacts, with
// the same normals and depths, on either side, at joints, open ends and where a closed wall
// closes.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "engine/physics/HiddenVertices.h"

namespace {

constexpr float kCircleRadius = 0.25f;

struct Meeting {
    b2Vec2 normal;  // from the wall towards the circle
    float separation;
};

// The wall's contact with a circle, as a world manifold seen from the wall.
void Collect(const b2EdgeShape& edge, const b2CircleShape& circle, std::vector<Meeting>& out) {
    b2Manifold manifold;
    const b2Transform identity(b2Vec2_zero, b2Rot(0));
    b2CollideEdgeAndCircle(&manifold, &edge, identity, &circle, identity);
    if (manifold.pointCount == 0 || engine::HidesVertex(edge, manifold, circle.m_p)) return;
    b2WorldManifold world;
    world.Initialize(&manifold, identity, edge.m_radius, identity, circle.m_radius);
    out.push_back({world.normal, world.separations[0]});
}

std::vector<Meeting> TwoChains(std::vector<b2Vec2> points, bool closed,
                               const b2CircleShape& circle) {
    std::vector<Meeting> out;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) std::reverse(points.begin(), points.end());
        const auto n = static_cast<int32>(points.size());
        b2ChainShape chain;
        if (closed)
            chain.CreateLoop(points.data(), n);
        else
            chain.CreateChain(points.data(), n, points[1], points[n - 2]);
        for (int32 child = 0; child < chain.GetChildCount(); ++child) {
            b2EdgeShape edge;
            chain.GetChildEdge(&edge, child);
            Collect(edge, circle, out);  // one-sided: HidesVertex leaves them to Box2D
        }
    }
    return out;
}

std::vector<Meeting> Segments(const std::vector<b2Vec2>& points, bool closed,
                              const b2CircleShape& circle) {
    std::vector<Meeting> out;
    for (const b2EdgeShape& edge : engine::WallSegments(points, closed)) Collect(edge, circle, out);
    return out;
}

bool SameMeetings(std::vector<Meeting> a, std::vector<Meeting> b) {
    if (a.size() != b.size()) return false;
    for (const Meeting& m : a) {
        auto match = std::find_if(b.begin(), b.end(), [&](const Meeting& o) {
            return b2Distance(m.normal, o.normal) < 1e-4f &&
                   std::abs(m.separation - o.separation) < 1e-5f;
        });
        if (match == b.end()) return false;
        b.erase(match);
    }
    return true;
}

struct Wall {
    const char* name;
    std::vector<b2Vec2> points;
    bool closed;
};

std::vector<Wall> Walls() {
    std::vector<Wall> walls;
    // A tube's wall: a gentle arc of short segments.
    std::vector<b2Vec2> arc;
    for (int i = 0; i <= 40; ++i) {
        const float a = std::numbers::pi_v<float> * static_cast<float>(i) / 40;
        arc.push_back({1.5f * std::cos(a), 1.5f * std::sin(a)});
    }
    walls.push_back({"arc", arc, false});
    // Sharp corners both ways, open at both ends.
    walls.push_back({"zigzag", {{-2, 0}, {-1, 0.6f}, {0, -0.4f}, {0.3f, 0.5f}, {2, 0}}, false});
    // Two points only: both ends open.
    walls.push_back({"one segment", {{-1, 0}, {1, 0.2f}}, false});
    // Closed: a ring, and a square whose closing joint is a corner.
    std::vector<b2Vec2> ring(arc);
    for (int i = 41; i < 80; ++i) {
        const float a = std::numbers::pi_v<float> * static_cast<float>(i) / 40;
        ring.push_back({1.5f * std::cos(a), 1.5f * std::sin(a)});
    }
    walls.push_back({"ring", ring, true});
    walls.push_back({"square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, true});
    return walls;
}

TEST(WallSegments, MeetACircleAsTwoOneSidedChainsFacingApartDo) {
    std::mt19937 random(24);
    std::uniform_real_distribution<float> coordinate(-2.5f, 2.5f);
    for (Wall wall : Walls())
        for (bool reversed : {false, true}) {
            if (reversed) std::reverse(wall.points.begin(), wall.points.end());
            SCOPED_TRACE(testing::Message() << wall.name << (reversed ? ", wound back" : ""));
            int touching = 0;
            for (int i = 0; i < 4000; ++i) {
                b2CircleShape circle;
                circle.m_radius = kCircleRadius;
                circle.m_p.Set(coordinate(random), coordinate(random));
                const auto chains = TwoChains(wall.points, wall.closed, circle);
                const auto segments = Segments(wall.points, wall.closed, circle);
                touching += chains.empty() ? 0 : 1;
                ASSERT_TRUE(SameMeetings(chains, segments))
                    << "circle at (" << circle.m_p.x << ", " << circle.m_p.y
                    << "): " << chains.size() << " contacts from the chains, " << segments.size()
                    << " from the segments";
            }
            EXPECT_GT(touching, 100) << "enough of the circles touch the wall";
        }
}

}  // namespace
