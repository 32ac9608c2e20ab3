/*
 * Shows an earning's text where it happened, apart from the marble that earned it. Start sets the
 * clock that removes the pop-up, and Spawn frees it from the marble and hangs the text under it.
 */
#include "marbles/ParticleSpawner.h"

#include "engine/graphics/TextRenderer.h"
#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "services/GameContent.h"

namespace tumblewick {

namespace {

constexpr float kLifetime = 10;
// The pop-up's warm pale yellow, 8-bit channels (250, 255, 172).
constexpr engine::Color kFaceColor{250 / 255.0f, 1, 172 / 255.0f, 1};

}  // namespace

void ParticleSpawner::Start() {
    engine().scheduler().Invoke(*this, kLifetime, [this] { DestroyMe(); });
}

void ParticleSpawner::Spawn(const std::string& text) {
    engine::GameObject& self = gameObject();
    // Comes before the load, so a pop-up whose template fails to load is still free of the marble
    // and waits, empty, for its timer.
    self.SetParent(nullptr, true);
    auto loaded = engine().Service<GameContent>().resources().Load(floatingText);
    if (!loaded.ok()) {
        engine::Log::Error("Pop-up '" + self.name() + "' cannot show its text: " + loaded.error());
        return;
    }
    // Made a child of the pop-up, so DestroyMe needs to destroy only one object.
    engine::GameObject& shown = engine::Instantiate(engine(), **loaded, self.position(), 0, &self);
    shown.SetName("Score Pop-Up");
    if (auto* label = shown.GetComponentInChildren<engine::TextRenderer>(true)) {
        label->color = kFaceColor;
        label->text = text;
    } else {
        engine::Log::Error("Floating text '" + floatingText + "' has no TextRenderer to show " +
                           text);
    }
}

void ParticleSpawner::DestroyMe() {
    engine().Destroy(gameObject());
}

}  // namespace tumblewick
