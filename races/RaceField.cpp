/*
 * Creates objects from content templates and handles a race marble's two states, hanging and
 * falling. A hanging marble is a child of the pegs with its physics body off, so it goes where
 * they go; dropping it undoes both. HangAbovePegs and DropFromPegs are therefore a pair, and a
 * change to one needs its match in the other.
 */
#include "races/RaceField.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "races/RaceBall.h"
#include "services/GameContent.h"

namespace tumblewick {

namespace {

// With pegs at (0, 0), marbles hang at x from -4 to 4 and y from 7 to 13.
constexpr float kHangHeight = 10;
constexpr float kHangHalfWidth = 4;
constexpr float kHangHalfHeight = 3;

}  // namespace

engine::GameObject* MakeFromContent(engine::Engine& engine, const std::string& path,
                                    engine::GameObject* parent, std::string_view what) {
    auto tmpl = engine.Service<GameContent>().resources().Load(path);
    if (!tmpl) {
        engine::Log::Error(std::string(what) + ": " + tmpl.error());
        return nullptr;
    }
    return &engine::Instantiate(engine, **tmpl, parent);
}

engine::GameObject& HangAbovePegs(engine::Engine& engine, const engine::Template& marble,
                                  engine::GameObject& pegs) {
    engine::Random& random = engine.random();
    const engine::Vec3 p = pegs.position();
    const float dx = random.Range(-kHangHalfWidth, kHangHalfWidth);
    const float dy = random.Range(-kHangHalfHeight, kHangHalfHeight);
    engine::GameObject& made =
        engine::Instantiate(engine, marble, {p.x + dx, p.y + kHangHeight + dy, 0}, 0, &pegs);
    made.SetLayer(RaceBall::kRaceLayer);
    // With simulation on, the marble would start falling before the race is started.
    if (auto* body = made.GetComponent<engine::Rigidbody2D>()) body->SetSimulated(false);
    return made;
}

void DropFromPegs(engine::GameObject& marble) {
    // Detached first, keeping its place in the world, so the body starts simulating as a free
    // object.
    marble.SetParent(nullptr, true);
    if (auto* body = marble.GetComponent<engine::Rigidbody2D>()) body->SetSimulated(true);
}

}  // namespace tumblewick
