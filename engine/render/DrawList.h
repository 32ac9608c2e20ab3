#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/EarClipper.h"
#include "engine/math/Transform2D.h"
#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/OrthoCamera.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderDevice.h"

namespace engine {

/// The coordinate space of submitted positions.
enum class DrawSpace : uint8_t {
    /// World units, seen through the frame's camera.
    World,
    /// Logical screen pixels, origin at the bottom left, y up (UI). Always drawn over World.
    Screen,
};

/// How one submitted shape is drawn: its space, its place in the draw order and its texture.
struct DrawParams {
    /// Space of the positions (after transform).
    DrawSpace space = DrawSpace::World;
    /// First sort key: higher layers draw later, over lower ones.
    int sortingLayer = 0;
    /// Second sort key, within a layer; ties keep submission order.
    int orderInLayer = 0;
    /// Texture sampled with the vertex uvs; none draws plain colour.
    TextureId texture;
    /// Applied to every submitted position (local to space).
    Transform2D transform;
    /// When set, only the part inside this rectangle (in space units, after transform) is
    /// drawn; shapes are cut at its edges (scroll views).
    std::optional<Rect> clip;
};

/// A vertex as submitted by callers: position in the item's local space, colour and uv.
struct DrawVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

/// A sub-rectangle of a texture, in texture coordinates with (u0, v0) the top-left corner.
struct UvRect {
    float u0 = 0;
    float v0 = 0;
    float u1 = 1;
    float v1 = 1;
};

/// Options of a thick polyline.
struct PolylineOptions {
    /// Joins the last point back to the first.
    bool closed = false;
    /// Half-disc caps at both ends of an open line instead of flat ones.
    bool roundCaps = false;
};

/// What one frame cost to draw.
struct RenderStats {
    /// Batched SDL_RenderGeometry calls.
    int geometryCalls = 0;
    /// Shapes submitted.
    int items = 0;
    /// Triangles drawn (those of items off the target not counted).
    int triangles = 0;
    /// Text strings rasterised into textures (cache misses).
    int textTexturesRendered = 0;
};

/// Collects one frame's triangles, then draws them sorted with as few device calls as possible.
///
/// Items sort by space (world first), sorting layer, order in layer and submission order: that
/// is the picture. To batch, an item may then be drawn earlier than items it does not overlap
/// on screen, so all items of one texture (or of one page of packed textures) at the same
/// stacking depth go in one geometry call; items that overlap keep their order. Items wholly
/// off the target are dropped. Shape helpers add a one-device-pixel alpha fringe to their
/// outlines so edges look smooth without multisampling. Buffers are kept between frames, so a
/// steady frame allocates nothing.
class DrawList {
public:
    /// Starts a frame seen through camera, at pixelScale device pixels per logical pixel;
    /// forgets anything not flushed. The camera's viewport must match the target's logical size.
    void Begin(const OrthoCamera& camera, float pixelScale);

    /// Adds raw triangles: three indices per triangle into vertices.
    /// Returns false, adding nothing, when the index count is not a multiple of 3 or an index is
    /// out of range.
    bool AddTriangles(const DrawParams& params, std::span<const DrawVertex> vertices,
                      std::span<const int> indices);
    /// Adds a filled convex polygon, either winding; the texture maps onto its bounding box.
    void AddConvexPolygon(const DrawParams& params, std::span<const Vec2> points, Color color);
    /// Adds a filled simple polygon (concave allowed, no holes), either winding. Returns false
    /// when the outline crosses itself or has no area; it is then filled as well as possible.
    bool AddPolygon(const DrawParams& params, std::span<const Vec2> points, Color color);
    /// Adds a filled circle with enough segments to look round at its size on screen.
    void AddCircle(const DrawParams& params, Vec2 center, float radius, Color color);
    /// Adds a line of the given width through points, with round joins.
    void AddPolyline(const DrawParams& params, std::span<const Vec2> points, float width,
                     Color color, PolylineOptions options = {});
    /// Adds a filled rectangle with corners rounded by radius (clamped to half the short side).
    void AddRoundedRect(const DrawParams& params, Rect rect, float radius, Color color);
    /// Adds a rectangle shading from top to bottom colour (backgrounds).
    void AddGradientRect(const DrawParams& params, Rect rect, Color top, Color bottom);
    /// Adds a rectangle showing part of params.texture, multiplied by tint (sprites).
    void AddTexturedQuad(const DrawParams& params, Rect rect, UvRect uv = {},
                         Color tint = colors::kWhite);

    /// Draws everything submitted since Begin into the device's current target and clears the
    /// list. Stats() then describes this flush.
    void Flush(RenderDevice& device);
    /// Cost of the last flush.
    const RenderStats& Stats() const { return stats_; }
    /// Items waiting to be flushed.
    size_t ItemCount() const { return items_.size(); }
    /// Size of one device pixel in the given space's units (tessellation and fringe width).
    float PixelSize(DrawSpace space) const;

private:
    struct Item {
        uint32_t sequence;
        int sortingLayer;
        int orderInLayer;
        DrawSpace space;
        TextureId texture;
        uint32_t firstVertex;
        uint32_t vertexCount;
        uint32_t firstIndex;
        uint32_t indexCount;
    };

    void BeginItem(const DrawParams& params);
    void EndItem();
    void ClipItem(const Item& item, const Rect& clip);
    void PushVertex(const DrawParams& params, Vec2 local, Color color, Vec2 uv);
    float LocalPixelSize(const DrawParams& params) const;
    bool PrepareRing();
    void FillConvexRing(const DrawParams& params, Color color);
    void EmitFilledRings(const DrawParams& params, Color color);
    void PlaceOnTarget(const RenderDevice& device);
    void StackForBatching(engine::PixelSize target);
    void SubmitBatch(RenderDevice& device, TextureId texture);

    Transform2D worldToDevice_;
    Transform2D screenToDevice_;
    float worldPixel_ = 1;
    float screenPixel_ = 1;

    std::vector<Item> items_;
    std::vector<DeviceVertex> vertices_;  // positions in the item's space
    std::vector<int> indices_;            // relative to the item's first vertex
    std::vector<uint32_t> order_;

    // Per item while flushing: where it lands and how it batches.
    struct Placed {
        TextureId texture;     // the texture drawn with (a page for packed textures)
        float x0, y0, x1, y1;  // device-pixel box
        uint32_t rank;         // place in the sorted draw order
        int depth;             // stacking depth: items overlapping it below have a lower one
    };
    // What lies under a screen cell: the last few items touching it exactly, and a summary of
    // the older ones (the highest depth among them, and with which texture).
    struct Under {
        int depth;
        TextureId texture;
        bool mixed;  // several textures at that depth
    };
    static constexpr int kRecentPerCell = 8;
    struct Cell {
        uint32_t recent[kRecentPerCell];  // items, oldest first from `next`
        int count;
        int next;
        Under older;
    };
    std::vector<Placed> placed_;
    std::vector<Cell> cells_;
    std::vector<DeviceVertex> batchVertices_;
    std::vector<int> batchIndices_;
    RenderStats stats_;

    // Scratch for shape building; kept to avoid allocating per shape.
    std::vector<Vec2> ring_;      // outline points of all rings, concatenated
    std::vector<int> ringSizes_;  // point count of each ring in ring_
    std::vector<int> fill_;       // triangles over ring_ indices
    std::vector<Vec2> path_;      // de-duplicated polyline points
    std::vector<Vec2> left_;      // polyline left boundary
    std::vector<Vec2> right_;     // polyline right boundary
    std::vector<int> sections_;   // polyline cross-sections as (right, left) index pairs
    std::vector<Vec2> normals_;   // per ring point
    EarClipper clipper_;

    // Clipping of the current item.
    std::optional<Rect> itemClip_;
    std::vector<DeviceVertex> clipPolygon_;
    std::vector<DeviceVertex> clipScratch_;
    std::vector<int> clipIndices_;
};

}  // namespace engine
