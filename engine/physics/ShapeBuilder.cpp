#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/HiddenVertices.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

bool AllFinite(std::span<const Vec2> points) {
    return std::all_of(points.begin(), points.end(),
                       [](Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

}  // namespace

ShapeBuilder::ShapeBuilder(const Collider2D& collider, b2Body& body, const Transform2D& toBody,
                           const b2FixtureDef& def, std::vector<b2Fixture*>& out)
    : collider_(collider), body_(body), toBody_(toBody), def_(def), out_(out) {}

// An object scaled to nothing (a piece popping in from zero size) simply has no shape yet.
bool ShapeBuilder::Degenerate() const {
    return !(std::abs(toBody_.Determinant()) > 1e-12f);
}

float ShapeBuilder::LargerScale() const {
    return std::max(std::hypot(toBody_.a, toBody_.c), std::hypot(toBody_.b, toBody_.d));
}

void ShapeBuilder::Add(const b2Shape& shape) {
    def_.shape = &shape;
    out_.push_back(body_.CreateFixture(&def_));
}

void ShapeBuilder::Complain(const char* problem) const {
    Log::Error(std::string(collider_.KindName()) + " on '" + collider_.gameObject().name() +
               "': " + problem + "; it makes no shape.");
}

void ShapeBuilder::Circle(Vec2 center, float radius) {
    if (!(radius > 0) || !std::isfinite(radius) || !AllFinite({&center, 1}))
        return Complain("the radius must be a positive number");
    if (Degenerate()) return;
    b2CircleShape circle;
    circle.m_p = ToB2(toBody_.Apply(center).xy());
    circle.m_radius = radius * LargerScale();
    if (circle.m_radius >= b2_linearSlop) Add(circle);
}

void ShapeBuilder::Polygon(std::span<const Vec2> outline, float radius) {
    if (outline.size() < 3) return Complain("an outline needs at least 3 points");
    if (!AllFinite(outline) || !(radius >= 0) || !std::isfinite(radius))
        return Complain("points and edge radius must be finite, the radius not negative");
    if (Degenerate()) return;
    std::vector<Vec2> mapped;
    mapped.reserve(outline.size());
    for (Vec2 p : outline) mapped.push_back(toBody_.Apply(p).xy());
    std::vector<std::vector<Vec2>> pieces;
    if (!DecomposeConvex(mapped, b2_maxPolygonVertices, b2_linearSlop, pieces)) {
        // Only the outline itself is at fault if it fails at its own size too; otherwise the
        // object is just scaled too small for a shape.
        if (!DecomposeConvex(outline, b2_maxPolygonVertices, 1e-6f, pieces))
            Complain("the outline has no area or crosses itself");
        return;
    }
    b2Vec2 corners[b2_maxPolygonVertices];
    for (const auto& piece : pieces) {
        for (size_t i = 0; i < piece.size(); ++i) corners[i] = ToB2(piece[i]);
        b2PolygonShape polygon;
        polygon.Set(corners, static_cast<int32>(piece.size()));
        polygon.m_radius += radius * LargerScale();
        Add(polygon);
    }
}

// Box2D's two-sided segments bump a rolling marble at every inner vertex (each segment pushes
// from its own end point), and a chain's segments, which do not, face one way only. So every
// segment is two-sided and keeps its neighbours as ghost vertices, and the contact listener
// drops a round shape's contact with a segment's end while the shape lies over the neighbour's
// face: the rule Box2D's chains apply, from either side (`HidesVertex`). At an open end the
// ghost folds back onto the segment, which rounds the tip off instead of leaving it open.
void ShapeBuilder::Chain(std::span<const Vec2> points, float radius) {
    if (points.size() < 2) return Complain("a chain needs at least 2 points");
    if (!AllFinite(points) || !(radius >= 0) || !std::isfinite(radius))
        return Complain("points and edge radius must be finite, the radius not negative");
    if (Degenerate()) return;
    // Points closer than Box2D's tolerance make no usable segment: repeated points are merged.
    constexpr float kMinGap = 1.5f * b2_linearSlop;
    std::vector<b2Vec2> chain;
    for (Vec2 p : points) {
        b2Vec2 q = ToB2(toBody_.Apply(p).xy());
        if (chain.empty() || b2Distance(q, chain.back()) > kMinGap) chain.push_back(q);
    }
    bool closed = chain.size() >= 4 && b2Distance(chain.front(), chain.back()) <= kMinGap;
    if (closed) chain.pop_back();
    if (chain.size() < 2) return;
    for (b2EdgeShape& edge : WallSegments(chain, closed)) {
        edge.m_radius += radius * LargerScale();
        Add(edge);
    }
}

}  // namespace engine
