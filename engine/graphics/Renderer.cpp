/*
 * Ties a drawable component to the Graphics service and supplies what drawing it needs: a sorting
 * layer value, a material and a world-space box. Subclasses provide the shape through ShapeBounds
 * and Submit; bounds() and Render() add the object's transform unless the shape is already in
 * world space. The graphics_ pointer is set only while registered, so code that needs the service
 * checks it first.
 */
#include "engine/graphics/Renderer.h"

#include <algorithm>

#include "engine/graphics/Graphics.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// The kind's numeric value is the index, so the table must keep the order of the MaterialKind
// enumerators.
const Material& DefaultMaterial(MaterialKind kind) {
    static const Material kDefaults[] = {Material(MaterialKind::Unlit, "Default-Unlit"),
                                         Material(MaterialKind::Sprite, "Default-Sprite"),
                                         Material(MaterialKind::Piece, "Default-Piece"),
                                         Material(MaterialKind::Grid, "Default-Grid"),
                                         Material(MaterialKind::Gradient, "Default-Gradient")};
    return kDefaults[static_cast<size_t>(kind)];
}

// All four corners are transformed because rotation can make any of them the extreme one: a 1 by 1
// box turned 45 degrees gives a box about 1.41 wide and high.
Rect TransformedBox(const Transform2D& t, Rect local) {
    Vec2 corners[4] = {local.Min(),
                       {local.x + local.width, local.y},
                       local.Max(),
                       {local.x, local.y + local.height}};
    Vec2 lo = t.Apply(corners[0]).xy();
    Vec2 hi = lo;
    for (Vec2 c : corners) {
        Vec2 p = t.Apply(c).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

Renderer::Renderer(MaterialKind defaultKind) : defaultKind_(defaultKind) {}

Renderer::~Renderer() {
    if (graphics_) graphics_->Unregister(*this);
}

void Renderer::SetSortingLayerName(std::string name) {
    sortingLayerName_ = std::move(name);
    warnedUnknownLayer_ = false;
    // Without a registration there is no service to look the name up in, so only the name is
    // stored.
    if (graphics_) ResolveSortingLayer();
}

void Renderer::ResolveSortingLayer() {
    std::optional<int> value = graphics_->SortingLayerValue(sortingLayerName_);
    if (!value && !warnedUnknownLayer_) {
        Log::Warning("Unknown sorting layer '" + sortingLayerName_ + "' on '" +
                     gameObject().name() + "'; drawn in Default");
        warnedUnknownLayer_ = true;
    }
    sortingLayerValue_ = value.value_or(0);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material& Renderer::material() {
    // Copying once keeps later edits through this reference away from other holders of the shared
    // material. SetSharedMaterial clears the flag, so the next call copies again.
    if (!ownsMaterial_) {
        material_ =
            std::make_shared<Material>(material_ ? *material_ : DefaultMaterial(defaultKind_));
        ownsMaterial_ = true;
    }
    return *material_;
}

const Material& Renderer::activeMaterial() const {
    return material_ ? *material_ : DefaultMaterial(defaultKind_);
}

Rect Renderer::bounds() const {
    const GameObject& object = gameObject();
    uint64_t worldVersion = object.worldVersion();
    // Both cached versions start at the largest uint64_t, so the first call computes the box.
    if (cachedShapeVersion_ == shapeVersion_ && cachedWorldVersion_ == worldVersion)
        return cachedBounds_;
    Rect shape = ShapeBounds();
    // Both sides must be empty: a flat horizontal line has zero height but still keeps its real
    // box.
    if (shape.width <= 0 && shape.height <= 0) {
        Vec2 at = object.position().xy();
        cachedBounds_ = {at.x, at.y, 0, 0};
    } else {
        cachedBounds_ = DrawsInWorldSpace() ? shape : TransformedBox(object.localToWorld(), shape);
    }
    cachedShapeVersion_ = shapeVersion_;
    cachedWorldVersion_ = worldVersion;
    return cachedBounds_;
}

void Renderer::Render(DrawContext& context) {
    DrawParams params;
    params.sortingLayer = sortingLayerValue_;
    params.orderInLayer = sortingOrder;
    if (!DrawsInWorldSpace()) params.transform = gameObject().localToWorld();
    Submit(context, params);
}

void Renderer::OnEnable() {
    engine().Service<Graphics>().Register(*this);
}

void Renderer::OnDisable() {
    if (graphics_) graphics_->Unregister(*this);
}

}  // namespace engine
