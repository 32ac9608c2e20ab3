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
/// The drop shadow a piece casts on the field behind it: how far down and right (world units)
/// and its colour, a deep blue of the sky rather than black so it reads as light through glass.
constexpr Vec2 kShadowOffset{0.12f, -0.16f};
constexpr Color kShadowColor{0.04f, 0.07f, 0.16f, 0.2f};
/// Shadows sort this far below their pieces' order, so no shadow falls on another piece.
constexpr int kShadowOrder = -5;
/// A shadow whose offset is shorter than this many device pixels would not show beside its
/// piece (a view zoomed far out); it is not drawn, which saves filling it.
constexpr float kShadowMinPixels = 1.5f;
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
