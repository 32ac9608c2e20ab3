#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"

namespace physicstest {

using engine::Vec2;

/// A dynamic marble: a Rigidbody2D and a CircleCollider2D on one root object.
inline engine::GameObject& MakeBall(engine::Engine& e, Vec2 at, float radius = 0.25f,
                                    std::string name = "Ball") {
    engine::GameObject& ball = e.CreateObject(std::move(name));
    ball.SetPosition({at.x, at.y, 0});
    ball.AddComponent<engine::Rigidbody2D>();
    ball.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
    return ball;
}

/// A static edge chain through points, on its own object.
inline engine::GameObject& MakeEdge(engine::Engine& e, std::vector<Vec2> points,
                                    std::string name = "Edge",
                                    engine::GameObject* parent = nullptr) {
    engine::GameObject& edge = e.CreateObject(std::move(name), parent);
    edge.AddComponent<engine::EdgeCollider2D>().SetPoints(std::move(points));
    return edge;
}

/// Points round a circle about the origin, anticlockwise (clockwise when reversed), the last
/// repeating the first, so that an edge through them is closed.
inline std::vector<Vec2> RingPoints(float radius, int segments, bool reversed = false) {
    std::vector<Vec2> ring;
    for (int i = 0; i <= segments; ++i) {
        const float turn = static_cast<float>(i % segments) / static_cast<float>(segments);
        const float angle = 2 * std::numbers::pi_v<float> * turn * (reversed ? -1.0f : 1.0f);
        ring.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return ring;
}

/// A static box, solid or trigger, centred at `at`.
inline engine::GameObject& MakeBox(engine::Engine& e, Vec2 at, Vec2 size, std::string name,
                                   bool trigger = false, engine::GameObject* parent = nullptr) {
    engine::GameObject& box = e.CreateObject(std::move(name), parent);
    box.SetPosition({at.x, at.y, 0});
    auto& collider = box.AddComponent<engine::BoxCollider2D>();
    collider.SetSize(size);
    collider.SetIsTrigger(trigger);
    return box;
}

/// Whether the world's queries find the collider where its object now is: an edge at the middle
/// of its first segment, any other shape at its offset from its object.
inline bool FoundWhereItsObjectIs(engine::Engine& e, const engine::Collider2D& collider) {
    const engine::GameObject& object = collider.gameObject();
    auto world = [&](Vec2 p) { return object.TransformPoint({p.x, p.y, 0}).xy(); };
    const Vec2 at = world(collider.offset());
    const auto* edge = dynamic_cast<const engine::EdgeCollider2D*>(&collider);
    if (!edge) {
        const auto found = e.physics().OverlapPointAll(at);
        return std::find(found.begin(), found.end(), &collider) != found.end();
    }
    const std::vector<Vec2>& points = edge->points();
    auto second = std::find_if(points.begin() + 1, points.end(),
                               [&](Vec2 p) { return (p - points.front()).Length() > 0.01f; });
    if (second == points.end()) return false;
    const Vec2 a = world(points.front() + collider.offset());
    const Vec2 b = world(*second + collider.offset());
    const Vec2 middle = (a + b) * 0.5f;
    const Vec2 along = (b - a).Normalized();
    const Vec2 across{-along.y, along.x};
    for (const auto& hit : e.physics().RaycastAll(middle + across * 0.3f, -across, 0.6f))
        if (hit.collider == &collider && (hit.point - middle).Length() < 0.1f) return true;
    return false;
}

/// Runs whole fixed steps.
inline void RunSteps(engine::Engine& e, int steps) {
    for (int i = 0; i < steps; ++i) e.RunFrame(engine::kFixedStep);
}

/// The names of colliders' objects, for comparing query results.
inline std::vector<std::string> Names(const std::vector<engine::Collider2D*>& colliders) {
    std::vector<std::string> names;
    for (auto* c : colliders) names.push_back(c->gameObject().name());
    return names;
}

/// Writes every physics message its object gets into a journal as
/// "<label>.<message>:<other object's name>@<step>", the step counted from the engine start.
class ContactLog : public engine::Component {
public:
    ContactLog(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

    void OnTriggerEnter2D(engine::Collider2D& other) override { Note("enter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Note("stay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Note("exit", other); }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override {
        collisions.push_back(collision);
        Note("collide", *collision.collider);
    }

    /// Copies of every collision message (their pointers are only good while both live).
    std::vector<engine::Collision2D> collisions;

private:
    void Note(const char* what, engine::Collider2D& other) {
        long step = std::lround(engine().time().fixedTime / engine::kFixedStep);
        journal_.push_back(label_ + "." + what + ":" + other.gameObject().name() + "@" +
                           std::to_string(step));
    }

    std::vector<std::string>& journal_;
    std::string label_;
};

/// The journal without the step numbers and with runs of the same entry folded into one, so a
/// long overlap reads "enter, stay, exit".
inline std::vector<std::string> Folded(const std::vector<std::string>& journal) {
    std::vector<std::string> out;
    for (const auto& entry : journal) {
        std::string bare = entry.substr(0, entry.find('@'));
        if (out.empty() || out.back() != bare) out.push_back(bare);
    }
    return out;
}

/// Collects the log lines written while it lives (and keeps them off stderr).
class LogCapture {
public:
    LogCapture()
        : token_(engine::Log::AddSink(
              [this](engine::LogLevel, const std::string& m) { lines.push_back(m); })) {
        engine::Log::SetStderrEnabled(false);
    }
    ~LogCapture() { engine::Log::SetStderrEnabled(true); }

    /// Whether some line contains every one of the fragments.
    bool Has(std::initializer_list<std::string_view> fragments) const {
        for (const auto& line : lines) {
            bool all = true;
            for (auto f : fragments) all = all && line.find(f) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    std::vector<std::string> lines;

private:
    engine::Log::SinkToken token_;
};

}  // namespace physicstest
