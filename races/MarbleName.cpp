/*
 * Keeps a marble's name tag above it as a separate, unparented object. FollowMe gives it a marble
 * and a text in a random colour, and from then on Update copies the position each frame. Because
 * the tag is no child of its marble, it has to notice the marble's end and destroy itself.
 */
#include "races/MarbleName.h"

#include "core/Cheats.h"
#include "engine/graphics/TextRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "races/RaceIntegration.h"

namespace tumblewick {

engine::TextRenderer* MarbleName::Text() const {
    return gameObject().GetComponent<engine::TextRenderer>();
}

void MarbleName::FollowMe(engine::GameObject& theMarble, const std::string& marbleName) {
    marble = &theMarble;
    uName = marbleName;
    if (engine::TextRenderer* text = Text()) {
        text->text = marbleName;
        engine::Random& random = engine().random();
        const float r = random.Value();
        const float g = random.Value();
        text->color = {r, g, random.Value(), 1};
    }
    following = true;
}

void MarbleName::ToggleName() {
    showName = !showName;
    // Only the text renderer is switched, so a hidden tag goes on following and still hears the
    // next toggle.
    if (engine::TextRenderer* text = Text()) text->SetEnabled(showName);
}

void MarbleName::OnEnable() {
    RaceIntegration::ToggleMarbleName.Subscribe(this, &MarbleName::ToggleName);
    Cheats::ToggleMarbleName().Subscribe(this, &MarbleName::ToggleName);
}

void MarbleName::OnDisable() {
    RaceIntegration::ToggleMarbleName.Unsubscribe(this);
    Cheats::ToggleMarbleName().Unsubscribe(this);
}

void MarbleName::Start() {
    // Upright whatever the marble does: the tag only follows its position.
    gameObject().SetParent(nullptr, true);
}

void MarbleName::Update() {
    if (!following) return;
    engine::GameObject* followedMarble = marble.Get();
    // Also covers a marble already marked for destruction but still reachable through the Ref.
    if (!followedMarble || followedMarble->isBeingDestroyed()) {
        engine().Destroy(gameObject());
        return;
    }
    const engine::Vec3 p = followedMarble->position();
    gameObject().SetPosition({p.x, p.y + kLift, 0});
}

}  // namespace tumblewick
