/*
 * Prepares the game scene for the marble effect tests and fills it with test objects. SetUp loads
 * the physics layers, starts the scene and switches sound effects on; the helpers rely on that, as
 * Track looks its layer up by name. Marble and Track are assembled from components in code, while
 * Bumper is instantiated from the piece template.
 */
#include "tests/marbles/MarbleFxField.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Template.h"
#include "engine/ui/Toggle.h"
#include "marbles/MarbleAudio.h"

namespace marblefx_test {

namespace {

constexpr int kMarbleLayer = 8;
constexpr float kMarbleRadius = 0.25f;

}  // namespace

void MarbleFxField::SetUp() {
    ASSERT_TRUE(engine::LoadPhysicsSettings(
        engine.physics(), std::string(TUMBLEWICK_CONTENT_DIR) + "/Physics/Layers.json"));
    // The first load (a first run here) switches sound effects on: settle that before a test
    // sets them.
    Start();
    ASSERT_TRUE(game->firstLoadDone());
    SetSoundEffects(true);
}

engine::GameObject& MarbleFxField::Bumper(engine::Vec2 position) {
    auto tmpl =
        engine.Service<tumblewick::GameContent>().resources().Load("Pieces/IDF00_Bumper2x2");
    if (!tmpl) throw std::runtime_error(tmpl.error());
    return engine::Instantiate(engine, **tmpl, {position.x, position.y, 0}, 0);
}

void MarbleFxField::SetSoundEffects(bool on) {
    // A failed ASSERT returns from this helper only, so the calling test records the failure but
    // carries on. Despite its name, GetSFXMute is expected to be true while the effects are on.
    ASSERT_TRUE(game->MuteSFXButton);
    game->MuteSFXButton->SetIsOn(on);
    ASSERT_EQ(game->GetSFXMute(), on);
}

void MarbleFxField::RunFrames(double seconds) {
    Run(seconds, 1.0 / 60);
}

engine::GameObject& MarbleFxField::Marble(engine::Vec2 position, engine::Vec2 velocity) {
    engine::GameObject& marble = engine.CreateObject("TheBall(Clone)");
    marble.SetLayer(kMarbleLayer);
    marble.SetPosition({position.x, position.y, 0});
    auto& body = marble.AddComponent<engine::Rigidbody2D>();
    body.SetVelocity(velocity);
    marble.AddComponent<engine::CircleCollider2D>().SetRadius(kMarbleRadius);
    auto& audio = marble.AddComponent<tumblewick::MarbleAudio>();
    engine::Ref<engine::AudioSource>* sources[] = {
        &audio.rollingAudioSource, &audio.impactAudioSource, &audio.ballsTouchSource,
        &audio.ballDrainSource, &audio.bounceSource};
    // Each reference gets a source of its own, so a test can tell from the playing source which
    // kind of sound was made.
    for (auto* source : sources) *source = &marble.AddComponent<engine::AudioSource>();
    return marble;
}

engine::GameObject& MarbleFxField::Track(engine::Vec2 position, engine::Vec2 size, float degrees,
                                         const std::string& name) {
    engine::GameObject& track = engine.CreateObject(name);
    track.SetLayer(engine.physics().NameToLayer("Slide Layer"));
    track.SetPosition({position.x, position.y, 0});
    track.SetRotation(degrees);
    track.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return track;
}

}  // namespace marblefx_test
