#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics/Drawable.h"
#include "engine/graphics/Material.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphics;

/// Base of the components that draw part of the scene (sprites, meshes, lines, particles).
///
/// While active and enabled it is registered with the Graphics service, which draws it when a
/// camera whose culling mask holds the object's layer sees its bounds, sorted by sorting layer,
/// order in layer and render queue. Bounds work without any device (headless).
/// @warning Subclasses that override OnEnable or OnDisable must call these.
class Renderer : public Component {
public:
    ~Renderer() override;

    /// Order within the sorting layer: higher draws later, on top.
    int sortingOrder = 0;

    /// The sorting layer's name ("Default" unless set).
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    /// Moves the renderer to a named sorting layer; an unknown name is logged once per renderer
    /// and draws as "Default".
    void SetSortingLayerName(std::string name);
    /// The sorting layer's place in the draw order ("Default" 0), resolved while active.
    int sortingLayerValue() const { return sortingLayerValue_; }

    /// The material shared with other renderers; nullptr draws with the renderer's defaults.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    /// Draws with a shared material from now on (dropping this renderer's own copy, if any).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own material: on first use a copy of the shared one (or a default one),
    /// so changes reach only this renderer.
    Material& material();
    /// The material drawn with: the own or shared one, or the renderer kind's default.
    const Material& activeMaterial() const;
    /// The render queue of activeMaterial().
    int renderQueue() const { return activeMaterial().renderQueue(); }

    /// The world-space box around what the renderer draws; a zero-size box at the object's
    /// position when it draws nothing. Cached until the object moves or the shape changes.
    Rect bounds() const;

    /// Submits this frame's shapes; Graphics calls it for the renderers a camera sees.
    void Render(DrawContext& context);

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// A renderer whose default material has the given kind.
    explicit Renderer(MaterialKind defaultKind);

    /// The box around the shape: in the object's space, or in world space when
    /// DrawsInWorldSpace(); a box of zero width and height means nothing is drawn.
    virtual Rect ShapeBounds() const = 0;
    /// True when the shape's points are world positions (world-space lines, particles).
    virtual bool DrawsInWorldSpace() const { return false; }
    /// Adds the shape to the frame; params carry the sort keys and the transform to use.
    virtual void Submit(DrawContext& context, const DrawParams& params) = 0;
    /// Must be called whenever ShapeBounds() would change, so bounds() is recomputed.
    void ShapeChanged() { ++shapeVersion_; }

private:
    friend class Graphics;

    void ResolveSortingLayer();

    std::string sortingLayerName_ = "Default";
    int sortingLayerValue_ = 0;
    bool warnedUnknownLayer_ = false;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    MaterialKind defaultKind_;
    uint64_t shapeVersion_ = 0;
    mutable Rect cachedBounds_;
    mutable uint64_t cachedWorldVersion_ = ~0ull;
    mutable uint64_t cachedShapeVersion_ = ~0ull;

    // Kept by Graphics while registered.
    Graphics* graphics_ = nullptr;
    int graphicsIndex_ = -1;
    uint64_t graphicsSequence_ = 0;
};

}  // namespace engine
