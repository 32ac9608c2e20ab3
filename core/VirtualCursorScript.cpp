#include "core/VirtualCursorScript.h"

#include <algorithm>

#include "core/GameScript.h"
#include "core/InputScript.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace tumblewick {
namespace {

// Interface units per second that a full right-stick deflection scrolls the shop: about three
// buttons, so a long shop is crossed in a few seconds and a short tilt still picks one button.
constexpr float kScrollSpeed = 1200;

bool Overlaps(const engine::Rect& r, engine::Vec2 screen) {
    return r.x < screen.x && r.y < screen.y && r.x + r.width > 0 && r.y + r.height > 0;
}

}  // namespace

void VirtualCursorScript::Start() {
    rect_ = gameObject().GetComponent<engine::RectTransform>();
    if (!iScript) iScript = engine().FindObjectOfType<InputScript>();
    if (!iScript) engine::Log::Error("VirtualCursorScript: no InputScript; the cursor stays off");
    gameScript_ = engine().FindObjectOfType<GameScript>();
    if (!pointer && !gameObject().children().empty()) pointer = gameObject().children().front();
    lastMouse_ = engine().Service<engine::Input>().state().mousePosition();
    Show(false);
}

void VirtualCursorScript::Show(bool shown) {
    shown_ = shown;
    if (pointer) pointer->SetActive(shown);
    if (iScript) iScript->controller = shown;
    if (gameScript_) gameScript_->usingVCursor = shown;
}

void VirtualCursorScript::Update() {
    if (!iScript || !rect_) return;
    const engine::InputState& input = engine().Service<engine::Input>().state();
    engine::Vec2 mouse = input.mousePosition();
    bool mouseMoved = !(mouse == lastMouse_);
    lastMouse_ = mouse;
    if (shown_ && (mouseMoved || input.touchCount() > 0)) Show(false);

    float h = iScript->GetJoyHAxis();
    float v = iScript->GetJoyVAxis();
    if (h != 0 || v != 0) {
        if (!shown_) {
            // The cursor takes over where the mouse pointer was.
            float scale = engine().Service<engine::EventSystem>().pixelScale();
            rect_->SetScreenPosition({mouse.x / scale, mouse.y / scale});
            Show(true);
        }
        // The stick's y axis points down.
        rect_->SetAnchoredPosition(rect_->anchoredPosition() +
                                   engine::Vec2{h * sensitivity, -v * sensitivity});
        KeepOnScreen();
    }
    float scroll = iScript->GetScrollHAxis();
    if (scroll != 0) ScrollShop(scroll);
}

void VirtualCursorScript::ScrollShop(float axis) {
    engine::Vec2 screen = engine().Service<engine::EventSystem>().screenSize();
    for (const engine::Ref<engine::ScrollRect>& page : shopPages) {
        // The shop keeps the page it does not show far below the screen.
        if (!page || !page->content || !page->gameObject().activeInHierarchy()) continue;
        const engine::RectTransform& view = page->viewRect();
        if (!Overlaps(view.ScreenRect(), screen)) continue;
        float spare = page->content->rect().width - view.rect().width;
        if (spare <= 0) return;
        engine::Vec2 at = page->normalizedPosition();
        float step = axis * kScrollSpeed * engine().time().deltaTime / spare;
        at.x = std::clamp(at.x + step, 0.0f, 1.0f);
        // The stick takes over from a glide left by the last swipe.
        page->StopMovement();
        page->SetNormalizedPosition(at);
        return;
    }
}

void VirtualCursorScript::KeepOnScreen() {
    engine::Vec2 screen = engine().Service<engine::EventSystem>().screenSize();
    engine::Vec2 at = rect_->ScreenCenter();
    engine::Vec2 inside{std::clamp(at.x, 0.0f, screen.x), std::clamp(at.y, 0.0f, screen.y)};
    if (!(inside == at)) rect_->SetScreenPosition(inside);
}

}  // namespace tumblewick
