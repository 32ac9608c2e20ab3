/*
 * Builds a small field around the game controller and drives it one physics step at a time. SetUp
 * makes the camera, controller and wallet; Place and Chain add pieces and record them with the
 * controller, Drop adds marbles, and Step lets time pass. The other helpers set points, fill the
 * registry or read back the wallet, the pop-ups and the marble count. Helpers that return a
 * reference throw on failure, because gtest's ASSERT macros work only in functions returning void.
 */
#include "tests/marbles/MarbleScene.h"

#include "core/GameScript.h"
#include "economy/Wallet.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/TextRenderer.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/DataFolder.h"
#include "engine/resources/Template.h"
#include "engine/ui/Toggle.h"
#include "marbles/ParticleSpawner.h"
#include "marbles/TheBall.h"
#include "pieces/Catalogue.h"
#include "pieces/Chaining.h"
#include "pieces/SlideScript.h"
#include "services/GameContent.h"
#include "services/SaveFolder.h"

namespace marble_test {

namespace {

constexpr const char* kMarbleTemplate = "Marbles/TheBall";

}  // namespace

void MarbleSceneTest::SetUp() {
    ASSERT_TRUE(engine::LoadPhysicsSettings(
        engine.physics(), std::string(TUMBLEWICK_CONTENT_DIR) + "/Physics/Layers.json"));
    // Set before the controller and the wallet are created, so that they find the temporary folder
    // as the save folder from the start.
    engine.Service<tumblewick::SaveFolder>().SetFolder(engine::DataFolder(folder.path()));
    engine::GameObject& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>();
    engine::GameObject& stuck = engine.CreateObject("Marbles Get Stuck Toggle");
    game = &camera.AddComponent<tumblewick::GameScript>();
    game->awaitShop = false;
    game->BallsGetStuck = &stuck.AddComponent<engine::Toggle>();
    camera.AddComponent<tumblewick::Wallet>();
    // Runs the first frames here, so that a test begins with a controller that is already running.
    Step(0.2f);
}

engine::GameObject& MarbleSceneTest::Place(std::string_view code, Vec2 position, bool mirrored) {
    const tumblewick::CatalogueEntry* entry = tumblewick::FindByCode(code);
    if (!entry) throw std::runtime_error("no piece " + std::string(code));
    auto tmpl = engine.Service<tumblewick::GameContent>().resources().Load(
        "Pieces/" + tumblewick::TemplateName(*entry));
    if (!tmpl) throw std::runtime_error(tmpl.error());
    engine::GameObject& piece = engine::Instantiate(engine, **tmpl, {position.x, position.y, 0}, 0);
    // The counter keeps two pieces of the same template apart by name. Name and scale must both be
    // final before AddPiece below, which is handed them for the record.
    piece.SetName(piece.name() + std::to_string(placed_++));
    if (mirrored) piece.SetLocalScale({-1, 1, 1});
    game->AddPiece(piece.name(), piece.position(), piece.localScale(), 1, 1, 1, false, {}, {}, {});
    return piece;
}

engine::GameObject& MarbleSceneTest::Chain(std::string_view code, engine::GameObject& previous) {
    // Mirrored from the start, so that its record holds the scale it is placed with.
    engine::GameObject& piece = Place(code, {0, 0}, previous.localScale().x < 0);
    auto* before = previous.GetComponent<tumblewick::SlideScript>();
    auto* next = piece.GetComponent<tumblewick::SlideScript>();
    // The position depends on both pieces, so the new one is first placed at the origin and moved
    // afterwards. There is no position if either piece lacks a SlideScript or ChainAfter finds
    // none.
    const std::optional<engine::Vec3> at =
        before && next ? tumblewick::ChainAfter(*before, *next) : std::nullopt;
    if (!at) throw std::runtime_error(piece.name() + " does not chain");
    piece.SetPosition(*at);
    return piece;
}

engine::GameObject& MarbleSceneTest::Bonus(Vec2 position) {
    auto tmpl = engine.Service<tumblewick::GameContent>().resources().Load("Bonus/Bonus");
    if (!tmpl) throw std::runtime_error(tmpl.error());
    return engine::Instantiate(engine, **tmpl, {position.x, position.y, 0}, 0);
}

void MarbleSceneTest::Worth(engine::GameObject& piece, double points) {
    auto* slide = piece.GetComponent<tumblewick::SlideScript>();
    if (!slide) slide = &piece.AddComponent<tumblewick::SlideScript>();
    slide->basePoints = points;
    slide->multiPoints = 1;
}

void MarbleSceneTest::FillRegistry(int count) {
    // Records already present count towards the total: with 2 held and a count of 5, the loop adds
    // those numbered 1002 to 1004. If the registry already holds count or more, nothing is added.
    for (int i = game->GetPieceDataCount(); i < count; ++i)
        game->AddPiece("ID016_TubeSlide4x3(Clone)" + std::to_string(1000 + i), {}, {1, 1, 1}, 1, 1,
                       1, false, {}, {}, {});
}

tumblewick::TheBall& MarbleSceneTest::Drop(Vec2 position) {
    auto tmpl = engine.Service<tumblewick::GameContent>().resources().Load(kMarbleTemplate);
    if (!tmpl) throw std::runtime_error(tmpl.error());
    engine::GameObject& marble =
        engine::Instantiate(engine, **tmpl, {position.x, position.y, 0}, 0);
    marble.SetName("TheBall");
    return *marble.GetComponent<tumblewick::TheBall>();
}

void MarbleSceneTest::Step(float seconds) {
    // Adding 0.5 rounds to the nearest whole step; without it, a quotient such as 9.9999 would be
    // cut to 9 steps instead of 10. A time under half a step runs no frame.
    const int steps = static_cast<int>(seconds / engine::kFixedStep + 0.5f);
    for (int i = 0; i < steps; ++i) engine.RunFrame(engine::kFixedStep);
}

tumblewick::Wallet& MarbleSceneTest::wallet() {
    auto* found = game->gameObject().GetComponent<tumblewick::Wallet>();
    if (!found) throw std::runtime_error("the scene has no Wallet");
    return *found;
}

double MarbleSceneTest::Credited(double p) {
    return wallet().Credited(p);
}

std::vector<std::string> MarbleSceneTest::PopUpTexts() {
    std::vector<std::string> texts;
    for (engine::GameObject* root : engine.Roots()) {
        // Only root objects with a ParticleSpawner are looked at, and those without a pop-up or
        // label are skipped, so the list may be empty. The texts come in the order of Roots().
        if (!root->GetComponent<tumblewick::ParticleSpawner>()) continue;
        engine::GameObject* shown = root->FindDescendant("Score Pop-Up");
        auto* label = shown ? shown->GetComponentInChildren<engine::TextRenderer>(true) : nullptr;
        if (label) texts.push_back(label->text);
    }
    return texts;
}

size_t MarbleSceneTest::MarblesAlive() {
    return engine.FindGameObjectsWithTag("ballTag").size();
}

}  // namespace marble_test
