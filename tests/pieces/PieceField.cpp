/*
 * Runs pieces and marbles in a real engine and keeps a record of what each marble goes through.
 * PieceField loads templates, places or chains copies of them, and steps the physics; a
 * MarbleRecorder attached to each marble writes trigger events into that marble's entry in
 * records. Passed then reads such an entry to decide whether a piece was travelled from its entry
 * to its exit. The constructor sets up component registration and layer settings before any piece
 * is placed.
 */
#include "tests/pieces/PieceField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/GameComponents.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "pieces/Catalogue.h"
#include "pieces/Chaining.h"
#include "pieces/PiecesComponents.h"
#include "pieces/SlideScript.h"

namespace piecetest {

namespace {

constexpr const char* kMarbleTemplate = "Marbles/TheBall";

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

void RegisterOnce() {
    tumblewick::GameComponentRegistry();
}

// A marble without a rigid body counts as speed 0, which leaves a recorded maximum unchanged.
float Speed(const engine::Component& marble) {
    auto* body = marble.gameObject().GetComponent<engine::Rigidbody2D>();
    return body ? body->velocity().Length() : 0;
}

}  // namespace

void MarbleRecorder::OnTriggerEnter2D(engine::Collider2D& other) {
    // Record adds the component first and assigns the pointer afterwards, so a recorder can exist
    // briefly without a record.
    if (!record) return;
    record->fastestInTrigger = std::max(record->fastestInTrigger, Speed(*this));
    // The root's name is searched rather than compared because Place appends a number to it.
    if (other.gameObject().name() == "InBlock" &&
        Contains(other.gameObject().root().name(), "ID001"))
        record->reachedGoal = true;
}

void MarbleRecorder::OnTriggerStay2D(engine::Collider2D&) {
    if (!record) return;
    record->fastestInTrigger = std::max(record->fastestInTrigger, Speed(*this));
}

void MarbleRecorder::OnTriggerExit2D(engine::Collider2D& other) {
    if (!record) return;
    const std::string& name = other.gameObject().name();
    record->exits.push_back({other.gameObject().root().name(), name});
    if (name == "OutOfBounds") record->outOfBounds = true;
}

PieceField::PieceField() {
    RegisterOnce();
    EXPECT_TRUE(engine::LoadPhysicsSettings(
        engine.physics(), std::string(TUMBLEWICK_CONTENT_DIR) + "/Physics/Layers.json"));
}

// A code the catalogue doesn't know is used as the template name itself, so templates outside the
// catalogue can be placed too.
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
    // The counter runs over all pieces of the field, so two copies of one template end in
    // different numbers and Passed can tell them apart.
    piece.SetName(piece.name() + std::to_string(++placed_));
    if (mirrored) piece.SetLocalScale({-1, 1, 1});
    return piece;
}

engine::GameObject& PieceField::Chain(std::string_view code, engine::GameObject& previous) {
    engine::GameObject& piece = Place(code, {0, 0});
    auto* before = previous.GetComponent<tumblewick::SlideScript>();
    auto* next = piece.GetComponent<tumblewick::SlideScript>();
    // Without a SlideScript on both pieces there is nothing to join, and the new piece stays at
    // the origin with a failure reported.
    const std::optional<engine::Vec3> at =
        before && next ? tumblewick::ChainAfter(*before, *next) : std::nullopt;
    EXPECT_TRUE(at) << piece.name() << " after " << previous.name();
    if (at) piece.SetPosition(*at);
    return piece;
}

engine::GameObject& PieceField::Drop(Vec2 position) {
    auto tmpl = resources.Load(kMarbleTemplate);
    if (!tmpl) {
        ADD_FAILURE() << tmpl.error();
        // A failed drop still adds an entry, so the last of records belongs to this call either
        // way.
        records.emplace_back();
        return engine.CreateObject("missing marble");
    }
    engine::GameObject& marble =
        engine::Instantiate(engine, **tmpl, {position.x, position.y, 0}, 0);
    marble.SetName("TheBall");
    Record(marble);
    return marble;
}

void PieceField::Record(engine::GameObject& marble) {
    records.emplace_back();
    // The recorder keeps a pointer into records. A deque doesn't move its elements when one is
    // added at the end, so earlier recorders stay valid; a vector could leave them dangling.
    marble.AddComponent<MarbleRecorder>().record = &records.back();
}

void PieceField::Run(float seconds) {
    // Adding a half before the cast rounds to the nearest step: a quotient of 24.99 gives 25
    // steps, where plain truncation would give 24.
    const int steps = static_cast<int>(seconds / engine::kFixedStep + 0.5f);
    for (int i = 0; i < steps; ++i) {
        engine.RunFrame(engine::kFixedStep);
        for (engine::GameObject* marble : engine.FindGameObjectsWithTag("ballTag"))
            if (!marble->GetComponent<MarbleRecorder>()) Record(*marble);
    }
}

// Order matters: leaving OutBlock counts only after InBlock. The exits OutBlock, InBlock give
// false; a further OutBlock makes it true. The piece name must match in full, number included.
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
