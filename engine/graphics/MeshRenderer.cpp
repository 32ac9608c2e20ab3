/*
 * Turns a shared mesh into draw-list triangles, keeping the material-coloured vertices between
 * calls. A look that fills an area is tried first and ends the draw; otherwise shadow, glow, mesh
 * and outline are submitted in that order. The mesh's address, its version and the material's
 * version together decide whether the cached colours still hold.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/graphics/MaterialDrawing.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh)
    : Renderer(MaterialKind::Piece), mesh_(std::move(mesh)) {}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    // A new mesh could reuse a freed one's address and carry the same version, so the key is
    // dropped to force recolouring.
    shadedMesh_ = nullptr;
    ShapeChanged();
}

Rect MeshRenderer::ShapeBounds() const {
    return mesh_ ? mesh_->Bounds() : Rect{};
}

void MeshRenderer::Submit(DrawContext& context, const DrawParams& params) {
    if (!mesh_ || mesh_->indices().empty()) return;
    const Material& look = activeMaterial();
    if (DrawAreaLook(context, params, look, mesh_->Bounds(), bounds())) return;

    if (shadedMesh_ != mesh_.get() || shadedMeshVersion_ != mesh_->version() ||
        shadedMaterialVersion_ != look.version()) {
        shaded_.clear();
        shadow_.clear();
        for (const MeshVertex& v : mesh_->vertices()) {
            shaded_.push_back({v.position, ShadeMeshVertex(look, v), {}});
            shadow_.push_back({v.position, piece_look::kShadowColor, {}});
        }
        shadedMesh_ = mesh_.get();
        shadedMeshVersion_ = mesh_->version();
        shadedMaterialVersion_ = look.version();
    }
    // The offset is 0.2 units long, so the shadow is left out once a device pixel covers more than
    // about 0.133 units (0.2 / 1.5).
    const float pixel = context.draw.PixelSize(DrawSpace::World);
    if (look.kind() == MaterialKind::Piece &&
        piece_look::kShadowOffset.Length() >= piece_look::kShadowMinPixels * pixel) {
        // The mesh's parts do not overlap, so one copy shades the field evenly.
        DrawParams shadow = params;
        shadow.transform.tx += piece_look::kShadowOffset.x;
        shadow.transform.ty += piece_look::kShadowOffset.y;
        shadow.orderInLayer += piece_look::kShadowOrder;
        context.draw.AddTriangles(shadow, shadow_, mesh_->indices());
    }
    DrawSelectionGlow(context, params, *mesh_, look);
    context.draw.AddTriangles(params, shaded_, mesh_->indices());
    DrawSelectionOutline(context, params, *mesh_, look, scratch_);
}

}  // namespace engine
