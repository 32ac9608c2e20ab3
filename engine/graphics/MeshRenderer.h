#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"

namespace engine {

/// Draws a mesh at its object with its material: the piece look recolours the mesh's three
/// channels, casts a drop shadow on the field behind and draws the selection highlight; Grid
/// and Gradient fill the mesh's bounds;
/// Unlit and Sprite show the vertex colours.
class MeshRenderer : public Renderer {
public:
    /// A renderer showing mesh (nothing while null).
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh = {});

    /// The mesh shown, or null.
    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    /// Shows another mesh.
    /// @warning A mesh must not change while shown; set it again after changing it.
    void SetMesh(std::shared_ptr<const Mesh> mesh);

protected:
    Rect ShapeBounds() const override;
    void Submit(DrawContext& context, const DrawParams& params) override;

private:
    std::shared_ptr<const Mesh> mesh_;
    // The mesh's vertices coloured by the material, kept until either changes.
    std::vector<DrawVertex> shaded_;
    // The piece look's drop shadow: the mesh's triangles in the shadow colour.
    std::vector<DrawVertex> shadow_;
    uint64_t shadedMaterialVersion_ = 0;
    uint64_t shadedMeshVersion_ = 0;
    const Mesh* shadedMesh_ = nullptr;
    std::vector<Vec2> scratch_;
};

}  // namespace engine
