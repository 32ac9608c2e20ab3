/*
 * Computes points along part of a circle and hands them to the EdgeCollider2D on the same object.
 * Start may first replace the fields with fixed values chosen by the parent piece's type and this
 * object's name, then Build turns the fields into collider points through ArcPoints. Update
 * repeats Build on a timer while refreshOn is set, so fields changed at run time reach the
 * collider only then.
 */
#include "pieces/SemiCircleScript.h"

#include <cmath>
#include <string_view>

#include "engine/physics/EdgeCollider2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "pieces/Catalogue.h"
#include "pieces/SlideScript.h"

namespace tumblewick {

namespace {

// Float 2π, so the arc lands on the same points as the piece was designed with.
constexpr float kTwoPi = 6.2831855f;

}  // namespace

std::vector<engine::Vec2> SemiCircleScript::ArcPoints() const {
    std::vector<engine::Vec2> points;
    if (NumEdges <= 0) return points;
    points.reserve(static_cast<size_t>(NumEdges));
    // With 100 edges and a cut of 25 a step is 1/125 turn, 2.88 degrees, and the last point lies
    // 99 steps on, at 285.12 degrees.
    const float step = kTwoPi / static_cast<float>(NumEdges + circleCut);
    for (int32_t i = 0; i < NumEdges; ++i) {
        const float angle = angleOffset + static_cast<float>(i) * step;
        points.push_back({xOffset + std::cos(angle) * Radius, yOffset + std::sin(angle) * Radius});
    }
    return points;
}

void SemiCircleScript::Start() {
    const engine::GameObject* parent = gameObject().parent();
    // PieceTypeOf reads the type code that SlideScript fills in its Awake, so this test belongs in
    // Start.
    if (parent && PieceTypeOf(*parent) == "ID006") {
        NumEdges = 100;
        Radius = 2.15f;
        if (Contains(gameObject().name(), "SemiCircleMaker")) {
            xOffset = -0.32f;
            yOffset = 0.11f;
            angleOffset = 4.5f;
            circleCut = 25;
        } else {
            circleCut = 100;
            xOffset = -0.29f;
            yOffset = 0.08f;
            angleOffset = 1;
        }
    }
    Build();
}

void SemiCircleScript::Update() {
    // The timer runs down even while refreshOn is false, so switching it on late can rebuild at
    // the next Update.
    if (timer < 0 && refreshOn) {
        timer = refreshTime;
        Build();
    }
    timer -= engine().time().deltaTime;
}

void SemiCircleScript::Build() {
    auto* edge = gameObject().GetComponent<engine::EdgeCollider2D>();
    if (!edge) {
        engine::Log::Error("SemiCircleScript on " + gameObject().name() +
                           ": no EdgeCollider2D to shape");
        return;
    }
    std::vector<engine::Vec2> points = ArcPoints();
    if (points.size() < 2) {
        engine::Log::Error("SemiCircleScript on " + gameObject().name() +
                           ": an arc needs at least two points, NumEdges is " +
                           std::to_string(NumEdges));
        return;
    }
    edge->SetPoints(std::move(points));
}

}  // namespace tumblewick
