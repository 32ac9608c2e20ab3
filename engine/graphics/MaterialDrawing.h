#pragma once

#include <vector>

#include "engine/graphics/Drawable.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"

namespace engine {

/// Default colours of the piece look where the material sets none.
namespace piece_look {
/// "_SelectionHighlightColor" when unset: the selection purple.
constexpr Color kSelectionColor{0.58f, 0.06f, 0.46f, 1};
/// "_SelectionHighlightWidth" when unset: the outline's half width as a share of the screen
/// height.
constexpr float kSelectionWidth = 0.0013f;
/// "_MarchingAntsColor" when unset.
constexpr Color kAntsColor = colors::kBlack;
}  // namespace piece_look

/// Channel-wise product of two colours (tinting).
constexpr Color MultiplyColors(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

/// The colour a mesh vertex shows with material: the piece look's channel colour times the
/// vertex colour, with the main channel thinned by "_XRay"; other kinds use the vertex colour
/// times "_Color".
Color ShadeMeshVertex(const Material& material, const MeshVertex& vertex);

/// With the piece look and "_HighlightVisibility" above 0: the soft glow around the mesh
/// silhouette. Submitted before the mesh, so the mesh covers its inner half.
void DrawSelectionGlow(DrawContext& context, const DrawParams& params, const Mesh& mesh,
                       const Material& material);
/// With the piece look and "_HighlightVisibility" above 0: the selection line along the mesh
/// silhouette and the marching ants running along it, submitted after the mesh. scratch is
/// reused between calls so steady drawing does not allocate.
void DrawSelectionOutline(DrawContext& context, const DrawParams& params, const Mesh& mesh,
                          const Material& material, std::vector<Vec2>& scratch);

/// Draws the Grid or Gradient look over area (in params' local space); worldBounds is the
/// area's world box, which the grid clips to the visible view. Returns false, drawing
/// nothing, for the other kinds.
bool DrawAreaLook(DrawContext& context, const DrawParams& params, const Material& material,
                  Rect area, Rect worldBounds);

}  // namespace engine
