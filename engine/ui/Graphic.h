#pragma once

#include <vector>

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {

class RectTransform;
class TextCache;

/// What a graphic draws with: the frame's draw list and text cache, and its own place.
struct UiDrawContext {
    /// Where shapes go.
    DrawList& draw;
    /// Rasterised strings.
    TextCache& text;
    /// Screen space, the canvas's sort order, the graphic's local-to-screen map in transform
    /// and the clip of enclosing masks. Positions are submitted in local units.
    DrawParams params;
    /// The graphic's own rectangle in local units.
    Rect rect;
    /// Device pixels per logical pixel.
    float pixelScale = 1;
    /// Game seconds of this frame.
    double time = 0;
    /// Scratch for building meshes, kept by the canvas so drawing allocates nothing.
    std::vector<DrawVertex>& vertices;
    /// Scratch triangle indices.
    std::vector<int>& indices;
};

/// Base of every user-interface component that draws something (images, text). The canvas
/// draws its tree's graphics in tree order, parents before children, so later siblings lie on
/// top; the pointer hits them in the reverse order.
class Graphic : public Component {
public:
    /// The colour the graphic is drawn in (multiplies textures and text colours).
    Color color = colors::kWhite;
    /// Whether the pointer can hit this graphic; off lets presses through to what lies beneath.
    bool raycastTarget = true;

    /// The RectTransform of this object (added when first needed, if missing).
    RectTransform& rectTransform() const;
    /// The state tint a control puts on the graphic (white when none).
    Color tint() const { return tint_; }
    /// Sets the state tint; controls fade it between their states.
    void SetTint(Color tint) { tint_ = tint; }
    /// color times the tint: what is actually drawn.
    Color DrawColor() const;

    /// Submits this frame's shapes.
    virtual void DrawGraphic(UiDrawContext& context) = 0;
    /// Whether a point in local units hits the graphic (its rectangle by default).
    virtual bool HitTest(Vec2 local) const;

private:
    mutable Ref<RectTransform> rectTransform_;
    Color tint_ = colors::kWhite;
};

}  // namespace engine
