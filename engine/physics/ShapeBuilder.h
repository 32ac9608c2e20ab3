#pragma once

#include <box2d/box2d.h>

#include <span>
#include <vector>

#include "engine/math/Transform2D.h"
#include "engine/math/Vec.h"

namespace engine {

class Collider2D;

/// Turns a collider's shapes, given in its object's local space, into Box2D fixtures on its
/// body: it maps them into the body's frame (scale, mirroring and rotation included), splits
/// polygons into convex pieces and logs shapes it cannot make. Internal to the physics layer.
class ShapeBuilder {
public:
    /// Builds for collider onto body; toBody maps the collider's local space into the body's
    /// frame, def carries the material, filter and user data of every fixture made.
    ShapeBuilder(const Collider2D& collider, b2Body& body, const Transform2D& toBody,
                 const b2FixtureDef& def, std::vector<b2Fixture*>& out);

    /// A circle; its radius scales with the larger axis.
    void Circle(Vec2 center, float radius);
    /// A filled simple outline in either winding, grown by radius all round.
    void Polygon(std::span<const Vec2> outline, float radius);
    /// Segments between consecutive points, solid from both sides and smooth over their joints
    /// (with `MeetsHiddenVertex` applied to their contacts), thickened by radius, rounded at
    /// open ends; closed when the last point repeats the first.
    void Chain(std::span<const Vec2> points, float radius);

private:
    bool Degenerate() const;
    float LargerScale() const;
    void Add(const b2Shape& shape);
    void Complain(const char* problem) const;

    const Collider2D& collider_;
    b2Body& body_;
    Transform2D toBody_;
    b2FixtureDef def_;
    std::vector<b2Fixture*>& out_;
};

}  // namespace engine
