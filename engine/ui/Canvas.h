#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/Drawable.h"
#include "engine/math/Vec.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace engine {

class CanvasScaler;
class EventSystem;
class Graphic;
class GameObject;
class RectTransform;
struct UiDrawContext;

/// The root of a widget tree, drawn over the world in screen space. Its RectTransform covers
/// the screen in canvas units (the CanvasScaler on the same object, if any, sets their size).
/// Its graphics draw in tree order and the pointer hits them in the reverse order; canvases
/// with a higher sortingOrder draw over lower ones and get the pointer first.
///
/// A Canvas inside another canvas's tree is drawn as part of that tree; only the outermost one
/// registers with the Graphics service and the EventSystem.
class Canvas final : public Component, public Drawable {
public:
    /// Canvases with a higher order draw over lower ones (ties: the one enabled later on top).
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// Logical screen pixels per canvas unit.
    float scaleFactor() const;
    /// The screen in canvas units.
    Vec2 size() const;
    /// Changes whenever the screen size or the scale changes.
    uint64_t layoutVersion() const;
    /// The three at once: the screen in canvas units, the scale, and the layout version.
    uint64_t Layout(Vec2& size, float& scale) const;
    /// Whether this canvas draws its own tree (it is not inside another canvas).
    bool isRootCanvas() const { return registered_; }

    /// Draws every active graphic of the tree.
    void Draw(DrawContext& context) override;
    /// The topmost graphic that takes the pointer at a screen point (logical pixels), or nullptr.
    Graphic* Raycast(Vec2 screen) const;
    /// Appends every graphic that takes the pointer at a screen point, topmost first.
    void RaycastAll(Vec2 screen, std::vector<Graphic*>& out) const;

private:
    EventSystem& Events() const;
    void Refresh() const;
    void DrawNode(GameObject& object, const Transform2D& parentToScreen, const Rect& visible,
                  bool clipped, UiDrawContext& context);
    template <class Visit>
    bool HitNode(GameObject& object, const Transform2D& parentToScreen, Vec2 screen,
                 Visit& visit) const;

    mutable EventSystem* eventSystem_ = nullptr;
    // The CanvasScaler on this object, looked up again when its components change.
    mutable const CanvasScaler* scaler_ = nullptr;
    mutable uint64_t scalerLookedUpAt_ = ~uint64_t{0};
    bool registered_ = false;
    mutable Vec2 screen_{-1, -1};
    mutable float scale_ = 1;
    mutable uint64_t version_ = 0;
    std::vector<DrawVertex> vertexScratch_;
    std::vector<int> indexScratch_;
};

}  // namespace engine
