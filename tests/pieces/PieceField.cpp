#include "tests/pieces/PieceField.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "core/CoreComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "pieces/BoosterScript.h"
#include "pieces/Catalogue.h"
#include "pieces/PiecesComponents.h"

namespace piecetest {

namespace {

constexpr float kGoalDrainSeconds = 0.25f;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

void RegisterOnce() { tumblewick::CoreComponentRegistry(); }

engine::Vec2 Push(const engine::Collider2D& region) {
    const auto* booster = region.gameObject().GetComponent<tumblewick::BoosterScript>();
    if (!booster) {
        ADD_FAILURE() << region.gameObject().name() << " of " << region.gameObject().root().name()
                      << " has no BoosterScript";
        return {};
    }
    const float sx = region.gameObject().root().localScale().x;
    return {sx > 0 ? booster->BoostX : -booster->BoostX, booster->BoostY};
}

}  // namespace

void TestMarble::OnTriggerEnter2D(engine::Collider2D& other) {
    const std::string& name = other.gameObject().name();
    auto* body = gameObject().GetComponent<engine::Rigidbody2D>();
    record->fastestInTrigger = std::max(record->fastestInTrigger, body->velocity().Length());
    if (Contains(name, "Booster")) body->SetVelocity(body->velocity() + Push(other));
    if (name == "SecretLoopEntrance") gameObject().SetLayer(kSecretMarbleLayer);
    if (name == "SecretLoopExit") gameObject().SetLayer(kMarbleLayer);
    if (name == "InBlock" && Contains(other.gameObject().root().name(), "ID001") &&
        !record->reachedGoal) {
        record->reachedGoal = true;
        // As the game's marble does: it drains for a moment before it is removed.
        engine().Destroy(gameObject(), kGoalDrainSeconds);
    }
}

void TestMarble::OnTriggerStay2D(engine::Collider2D& other) {
    auto* body = gameObject().GetComponent<engine::Rigidbody2D>();
    record->fastestInTrigger = std::max(record->fastestInTrigger, body->velocity().Length());
    if (!Contains(other.gameObject().name(), "Elevator")) return;
    body->SetVelocity(body->velocity() + Push(other));
}

void TestMarble::OnTriggerExit2D(engine::Collider2D& other) {
    const std::string& name = other.gameObject().name();
    record->exits.push_back({other.gameObject().root().name(), name});
    if (name == "OutOfBounds" && !record->outOfBounds) {
        record->outOfBounds = true;
        engine().Destroy(gameObject());
    }
}

PieceField::PieceField() {
    RegisterOnce();
    EXPECT_TRUE(engine::LoadPhysicsSettings(
        engine.physics(), std::string(TUMBLEWICK_CONTENT_DIR) + "/Physics/Layers.json"));
}

std::string TemplateOf(std::string_view code) {
    const tumblewick::CatalogueEntry* entry = tumblewick::FindByCode(code);
    return entry ? tumblewick::TemplateName(*entry) : std::string(code);
}

engine::GameObject& PieceField::Place(std::string_view code, Vec2 position, bool mirrored) {
    auto tmpl = resources.Load("Pieces/" + TemplateOf(code));
    if (!tmpl) {
        ADD_FAILURE() << tmpl.error();
        return engine.CreateObject("missing " + std::string(code));
    }
    engine::GameObject& piece = engine::Instantiate(engine, **tmpl, {position.x, position.y, 0}, 0);
    piece.SetName(piece.name() + std::to_string(++placed_));
    if (mirrored) piece.SetLocalScale({-1, 1, 1});
    return piece;
}

engine::GameObject& PieceField::Chain(std::string_view code, engine::GameObject& previous) {
    engine::GameObject& piece = Place(code, {0, 0}, previous.localScale().x < 0);
    engine::GameObject* in = piece.FindChild("InBlock");
    engine::GameObject* out = previous.FindChild("OutBlock");
    EXPECT_TRUE(in && out) << piece.name() << " after " << previous.name();
    if (in && out) piece.SetPosition(piece.position() + (out->position() - in->position()));
    return piece;
}

engine::GameObject& PieceField::Drop(Vec2 position) {
    records.emplace_back();
    engine::GameObject& marble = engine.CreateObject("TheBall");
    marble.SetLayer(kMarbleLayer);
    marble.SetPosition({position.x, position.y, 0});
    marble.AddComponent<engine::Rigidbody2D>();
    auto& circle = marble.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(kMarbleRadius);
    circle.SetFriction(0.3f);
    circle.SetBounciness(0.1f);
    marble.AddComponent<TestMarble>().record = &records.back();
    return marble;
}

void PieceField::Run(float seconds) {
    const int steps = static_cast<int>(seconds / engine::kFixedStep + 0.5f);
    for (int i = 0; i < steps; ++i) engine.RunFrame(engine::kFixedStep);
}

bool Passed(const MarbleRecord& record, const std::string& piece) {
    bool entered = false;
    for (const TriggerExit& exit : record.exits) {
        if (exit.piece != piece) continue;
        if (exit.trigger == "InBlock") entered = true;
        if (exit.trigger == "OutBlock" && entered) return true;
    }
    return false;
}

}  // namespace piecetest
