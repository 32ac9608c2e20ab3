#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace engine {

/// Which of the piece material's three colours a mesh vertex takes.
enum class MeshChannel : uint8_t {
    /// The body ("_ColorMain").
    Main,
    /// Lit edges ("_ColorHighlight").
    Highlight,
    /// Shadowed parts ("_ColorShade").
    Shade,
};

/// One corner of a mesh triangle.
struct MeshVertex {
    /// Position in the mesh's local space (world units at scale 1).
    Vec2 position;
    /// The material colour this vertex takes with the piece look.
    MeshChannel channel = MeshChannel::Main;
    /// Multiplies the channel colour (piece look) or is the colour (other looks).
    Color color = colors::kWhite;
};

/// One filled outline for Mesh::AddPolygons.
struct MeshPolygon {
    std::vector<Vec2> outline;
    MeshChannel channel = MeshChannel::Main;
    Color color = colors::kWhite;
};

/// 2D triangles with a colour channel per vertex, plus what drawing needs from them: local
/// bounds and the silhouette (the outline of the whole shape, for the selection highlight).
///
/// Parts of a mesh should meet along shared edges rather than overlap: the silhouette is made
/// of the edges that only one triangle uses, so an overlapping part adds its own outline.
class Mesh {
public:
    /// An empty mesh.
    Mesh() = default;

    /// Replaces the mesh; false (logged, mesh unchanged) when the index count is not a multiple
    /// of 3, an index is out of range or a position is not finite.
    bool Set(std::vector<MeshVertex> vertices, std::vector<int> indices);
    /// Adds a filled simple polygon (concave allowed, either winding) in one channel; false
    /// (logged) when it has fewer than 3 points or crosses itself (it is then filled as well
    /// as possible).
    bool AddPolygon(std::span<const Vec2> outline, MeshChannel channel,
                    Color color = colors::kWhite);
    /// Adds each polygon as AddPolygon would, working the bounds and silhouette out once at the
    /// end instead of after each one. Returns the index of the first polygon AddPolygon would
    /// have answered false for (those refused are left out, the rest still added), or nothing.
    std::optional<size_t> AddPolygons(std::span<const MeshPolygon> polygons);
    /// A rectangle in one channel.
    static Mesh Rectangle(Rect rect, MeshChannel channel = MeshChannel::Main);

    /// The triangles' corners.
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    /// Three indices per triangle into vertices().
    const std::vector<int>& indices() const { return indices_; }
    /// The smallest rectangle around every vertex; empty (all zero) for an empty mesh.
    Rect Bounds() const { return bounds_; }
    /// Closed outline loops of the whole shape, each a list of points (not repeating the first).
    const std::vector<std::vector<Vec2>>& Silhouette() const { return silhouette_; }
    /// Changes whenever the mesh changes, so renderers can cache what they derive.
    uint64_t version() const { return version_; }

private:
    // Triangulates and appends one polygon without settling the derived data; false as
    // AddPolygon.
    bool Append(std::span<const Vec2> outline, MeshChannel channel, Color color);
    void Rebuild();

    std::vector<MeshVertex> vertices_;
    std::vector<int> indices_;
    Rect bounds_;
    std::vector<std::vector<Vec2>> silhouette_;
    uint64_t version_ = 0;
};

}  // namespace engine
