/*
 * Moves one of two floating controls next to the selected piece each frame. LateUpdate asks the
 * game controller for the selection, picks the control by the piece's type code, projects the
 * piece's bounds to the screen and places the control at one of their corners. When nothing is
 * selected or the type has no control, it returns early and floatingUI keeps its last value.
 */
#include "core/WorldTrackedUI.h"

#include "core/GameScript.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "pieces/Catalogue.h"
#include "pieces/SlideScript.h"

namespace tumblewick {

void WorldTrackedUI::Start() {
    if (!gameScript)
        if (engine::Camera* camera = engine::Camera::Main(engine()))
            gameScript = camera->gameObject().GetComponent<GameScript>();
}

// After every Update, so the control sits where the piece ended up this frame.
void WorldTrackedUI::LateUpdate() {
    selectedSlide = gameScript ? gameScript->GetSelectedSlide() : nullptr;
    if (!selectedSlide) return;
    const std::string& type = selectedSlide->typeCode;
    if (type == kDispenserCode)
        floatingUI = spawnRandomizer;
    else if (NameHasAnyCode(type, kWheelMotorCodes))
        floatingUI = engineRotator;
    else
        return;
    engine::Camera* camera = engine::Camera::Main(engine());
    auto* renderer = selectedSlide->gameObject().GetComponentInChildren<engine::Renderer>(true);
    if (!floatingUI || !camera || !renderer) return;

    auto& events = engine().Service<engine::EventSystem>();
    // Camera results are in pixels, while the screen size and the control's rectangle are in
    // interface units, so both projected vectors are scaled before they are compared.
    const float toLogical = 1 / events.pixelScale();
    const engine::Rect bounds = renderer->bounds();
    const engine::Vec2 centre = bounds.Center();
    const engine::Vec3 c3 = camera->WorldToScreenPoint({centre.x, centre.y, 0});
    const engine::Vec3 corner3 = camera->WorldToScreenPoint({bounds.Max().x, bounds.Max().y, 0});
    const engine::Vec2 c = engine::Vec2{c3.x, c3.y} * toLogical;
    // Half the piece's size on screen, from its centre to its top-right corner; adding or
    // subtracting it reaches any of the four corners.
    const engine::Vec2 s = engine::Vec2{corner3.x - c3.x, corner3.y - c3.y} * toLogical;

    const engine::Vec2 screen = events.screenSize();
    const engine::Rect own = floatingUI->rect();
    // With a screen 1000 wide and a control 200 wide, a centre at 850 exceeds 800, so the control
    // goes left: for s.x = 30 it is placed at 820 with pivot 1.
    const bool right = c.x > screen.x - own.width;
    const bool top = c.y > screen.y - own.height;
    const engine::Vec2 at{right ? c.x - s.x : c.x + s.x, top ? c.y - s.y : c.y + s.y};
    floatingUI->SetPivot({right ? 1.0f : 0.0f, top ? 1.0f : 0.0f});
    floatingUI->SetScreenPosition(at);
}

}  // namespace tumblewick
