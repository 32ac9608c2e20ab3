// Marbles bouncing down a field of chevrons, stepped through the engine (objects, components,
// contact messages) and in a bare Box2D world with the same bodies, shapes and settings. The
// ratio of the two is the engine's overhead.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "app/DemoField.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"

namespace {

using engine::Vec2;

using tumblewick::MarbleField;
constexpr float kMarbleRadius = MarbleField::kMarbleRadius;
constexpr float kMarbleBounciness = MarbleField::kMarbleBounciness;
constexpr float kFriction = 0.4f;  // the engine's default for every collider

// Through the engine: the game's own builder, one object per chevron under one field root, one
// object with a Rigidbody2D and a CircleCollider2D per marble.
class EngineField {
public:
    explicit EngineField(const MarbleField& field)
        : field_(field), marbles_(tumblewick::BuildMarbleField(engine_, field)) {}

    void Step() {
        tumblewick::RecycleFallenMarbles(field_, marbles_, round_++);
        engine_.RunFrame(engine::kFixedStep);
    }

    Vec2 MarblePosition(size_t i) const { return marbles_[i]->position(); }

private:
    const MarbleField& field_;
    engine::Engine engine_;
    std::vector<engine::Rigidbody2D*> marbles_;
    int round_ = 0;
};

// The same in Box2D alone, with the shapes the engine makes: each chevron as two one-sided
// chains facing opposite ways, marbles of mass 1.
class BareField {
public:
    explicit BareField(const MarbleField& field) : field_(field), world_(b2Vec2(0, -9.81f)) {
        b2BodyDef groundDef;
        b2Body* ground = world_.CreateBody(&groundDef);
        for (const auto& chevron : field.chevrons) {
            std::vector<b2Vec2> points;
            for (Vec2 p : chevron.points)
                points.push_back({chevron.centre.x + p.x, chevron.centre.y + p.y});
            for (int pass = 0; pass < 2; ++pass) {
                if (pass == 1) std::reverse(points.begin(), points.end());
                auto n = static_cast<int32>(points.size());
                b2ChainShape chain;
                chain.CreateChain(points.data(), n, points[1], points[n - 2]);
                b2FixtureDef def;
                def.shape = &chain;
                def.friction = kFriction;
                ground->CreateFixture(&def);
            }
        }
        b2CircleShape circle;
        circle.m_radius = kMarbleRadius;
        for (Vec2 start : field.starts) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = {start.x, start.y};
            def.angularDamping = 0.05f;
            b2Body* body = world_.CreateBody(&def);
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 1;
            fixture.friction = kFriction;
            fixture.restitution = kMarbleBounciness;
            body->CreateFixture(&fixture);
            b2MassData mass;
            body->GetMassData(&mass);
            mass.I *= 1 / mass.mass;  // as the engine spreads a set mass of 1
            mass.mass = 1;
            body->SetMassData(&mass);
            marbles_.push_back(body);
        }
    }

    void Step() {
        for (size_t i = 0; i < marbles_.size(); ++i) {
            b2Body& body = *marbles_[i];
            if (body.GetPosition().y >= field_.bottom) continue;
            Vec2 p = field_.Respawn(static_cast<int>(i), round_);
            body.SetTransform({p.x, p.y}, 0);
            body.SetLinearVelocity({0, 0});
            body.SetAngularVelocity(0);
            body.SetAwake(true);
        }
        ++round_;
        world_.Step(engine::kFixedStep, 8, 3);
    }

    Vec2 MarblePosition(size_t i) const {
        b2Vec2 p = marbles_[i]->GetPosition();
        return {p.x, p.y};
    }

private:
    const MarbleField& field_;
    b2World world_;
    std::vector<b2Body*> marbles_;
    int round_ = 0;
};

// Steps both variants in turn (so both see the same state of the machine) and reports the
// engine's time per step, with the bare world's time and the ratio as counters. Both worlds get
// the same bodies in the same order, so they stay identical; "divergence", the largest distance
// between a marble and its twin at the end, shows that they did (0) and the times compare like
// with like.
void BM_MarbleFieldStep(benchmark::State& state) {
    MarbleField field = tumblewick::MakeMarbleField(static_cast<int>(state.range(0)));
    auto withEngine = std::make_unique<EngineField>(field);
    auto bare = std::make_unique<BareField>(field);
    for (int i = 0; i < 150; ++i) {  // let the stream of marbles fill the field
        withEngine->Step();
        bare->Step();
    }
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        withEngine->Step();
        auto t1 = Clock::now();
        bare->Step();
        auto t2 = Clock::now();
        double e = std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += e;
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(e);
    }
    double divergence = 0;
    for (size_t i = 0; i < field.starts.size(); ++i)
        divergence = std::max(
            divergence, static_cast<double>(
                            (withEngine->MarblePosition(i) - bare->MarblePosition(i)).Length()));
    double steps = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineSeconds / steps * 1e3;
    state.counters["bare_ms"] = bareSeconds / steps * 1e3;
    state.counters["ratio"] = engineSeconds / bareSeconds;
    state.counters["divergence"] = divergence;
}

BENCHMARK(BM_MarbleFieldStep)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->UseManualTime()
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
