/*
 * Draws a tree of UI objects and finds the graphics under a screen point. Both walks start at the
 * canvas's own object with an identity transform and multiply in each RectTransform on the way
 * down. Drawing goes parent first; hit testing runs backwards, so the graphic drawn last is met
 * first. Scale and size are pulled in on demand by Refresh, whose results the const getters share
 * through mutable members.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/graphics/Graphics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

namespace {

// Graphics this close outside the screen are still drawn: shadows reach past their rectangle.
constexpr float kCullMargin = 64;

// A disabled mask does not count, so switching the component off lifts its limit from both drawing
// and hit testing.
bool HasMask(const GameObject& object) {
    for (auto& c : object.components())
        if (c->enabled() && dynamic_cast<const RectMask2D*>(c.get())) return true;
    return false;
}

}  // namespace

EventSystem& Canvas::Events() const {
    if (!eventSystem_) eventSystem_ = &engine().Service<EventSystem>();
    return *eventSystem_;
}

void Canvas::OnEnable() {
    RequireRectTransform(gameObject());
    GameObject* parent = gameObject().parent();
    // The search begins at the parent so that this canvas does not find itself. A nested canvas
    // leaves registered_ false, which makes its OnDisable do nothing.
    if (parent && parent->GetComponentInParent<Canvas>()) return;
    engine().Service<Graphics>().Register(*this);
    Events().RegisterCanvas(*this);
    registered_ = true;
}

void Canvas::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    if (auto* graphics = engine().FindService<Graphics>()) graphics->Unregister(*this);
    Events().UnregisterCanvas(*this);
}

void Canvas::Refresh() const {
    Vec2 screen = Events().screenSize();
    // The cached scaler pointer is trusted only while the object's component version stays the
    // same; a null result is cached too.
    if (scalerLookedUpAt_ != gameObject().componentsVersion()) {
        scaler_ = gameObject().GetComponent<CanvasScaler>();
        scalerLookedUpAt_ = gameObject().componentsVersion();
    }
    float scale = scaler_ ? scaler_->ScaleFactorFor(screen) : 1;
    // The version moves only on a real change, so callers can compare versions to skip layout
    // work.
    if (screen == screen_ && scale == scale_) return;
    screen_ = screen;
    scale_ = scale;
    ++version_;
}

float Canvas::scaleFactor() const {
    Refresh();
    return scale_;
}

Vec2 Canvas::size() const {
    Refresh();
    // A 1920 x 1080 screen at scale 2 measures 960 x 540 units.
    return screen_ / scale_;
}

uint64_t Canvas::layoutVersion() const {
    Refresh();
    return version_;
}

uint64_t Canvas::Layout(Vec2& size, float& scale) const {
    Refresh();
    size = screen_ / scale_;
    scale = scale_;
    return version_;
}

void Canvas::Draw(DrawContext& context) {
    UiDrawContext ui{context.draw, context.text,   {},           {}, context.pixelScale,
                     context.time, vertexScratch_, indexScratch_};
    ui.params.space = DrawSpace::Screen;
    ui.params.sortingLayer = sortingOrder;
    Rect screen{-kCullMargin, -kCullMargin, context.screenSize.x + 2 * kCullMargin,
                context.screenSize.y + 2 * kCullMargin};
    DrawNode(gameObject(), Transform2D{}, screen, false, ui);
}

void Canvas::DrawNode(GameObject& object, const Transform2D& parentToScreen, const Rect& visible,
                      bool clipped, UiDrawContext& ui) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    Transform2D toScreen = parentToScreen * rect->LocalToParent();
    Rect local = rect->rect();
    Rect bounds = BoundsOf(toScreen, local);
    // Only this object's own graphics are skipped when out of view; children are still visited, as
    // they may lie outside their parent's rectangle.
    if (Overlaps(bounds, visible)) {
        for (auto& c : object.components()) {
            auto* graphic = dynamic_cast<Graphic*>(c.get());
            if (!graphic || !graphic->enabled()) continue;
            ui.params.transform = toScreen;
            // With no mask above, visible serves for culling alone and no clip is set.
            ui.params.clip = clipped ? std::optional<Rect>(visible) : std::nullopt;
            ui.rect = local;
            graphic->DrawGraphic(ui);
        }
    }
    Rect inner = visible;
    bool innerClipped = clipped;
    // The mask limits children only: this object's graphics were already drawn under the outer
    // clip. Nested masks intersect, so spans 0 to 100 and 60 to 200 leave 60 to 100.
    if (HasMask(object)) {
        inner = Intersection(visible, bounds);
        innerClipped = true;
        if (inner.width <= 0 || inner.height <= 0) return;
    }
    for (GameObject* child : object.children())
        if (child->activeSelf()) DrawNode(*child, toScreen, inner, innerClipped, ui);
}

template <class Visit>
bool Canvas::HitNode(GameObject& object, const Transform2D& parentToScreen, Vec2 screen,
                     Visit& visit) const {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) return false;
    Transform2D toScreen = parentToScreen * rect->LocalToParent();
    // A tree scaled to nothing (a pop-up growing from zero) covers no point.
    if (!(std::fabs(toScreen.Determinant()) > 1e-12f)) return false;
    Vec2 local = toScreen.Inverse().Apply(screen).xy();
    // A point outside the mask rules out the children, yet this object's own graphics are still
    // tested, as DrawNode does not clip them by it either.
    if (!HasMask(object) || rect->rect().Contains(local)) {
        const auto& children = object.children();
        for (size_t i = children.size(); i-- > 0;)
            if (children[i]->activeSelf() && HitNode(*children[i], toScreen, screen, visit))
                return true;
    }
    const auto& components = object.components();
    for (size_t i = components.size(); i-- > 0;) {
        auto* graphic = dynamic_cast<Graphic*>(components[i].get());
        if (graphic && graphic->enabled() && graphic->raycastTarget && graphic->HitTest(local) &&
            visit(*graphic))
            return true;
    }
    return false;
}

Graphic* Canvas::Raycast(Vec2 screen) const {
    Graphic* found = nullptr;
    auto visit = [&found](Graphic& graphic) {
        found = &graphic;
        // True ends the whole walk at the first hit.
        return true;
    };
    HitNode(gameObject(), Transform2D{}, screen, visit);
    return found;
}

void Canvas::RaycastAll(Vec2 screen, std::vector<Graphic*>& out) const {
    auto visit = [&out](Graphic& graphic) {
        out.push_back(&graphic);
        // False keeps the walk going, so hits are appended topmost first.
        return false;
    };
    HitNode(gameObject(), Transform2D{}, screen, visit);
}

}  // namespace engine
