/*
 * Collects triangles and groups them by texture into device calls without changing the picture.
 * Begin sets the mappings and empties the lists; the Add methods then append items with vertices
 * in world or screen units and indices counted from the item's first vertex. Flush sorts item
 * numbers into draw order, PlaceOnTarget maps the vertices to device pixels, StackForBatching
 * reorders the items by depth and texture, and SubmitBatch sends each run of one texture. Flush
 * uses up the collected items, while order_ and placed_ are its working data.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

Transform2D Scaling(float s) {
    Transform2D t;
    t.a = s;
    t.d = s;
    return t;
}

uint8_t LerpByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
}

DeviceVertex LerpVertex(const DeviceVertex& a, const DeviceVertex& b, float t) {
    return {a.x + (b.x - a.x) * t,
            a.y + (b.y - a.y) * t,
            {LerpByte(a.color.r, b.color.r, t), LerpByte(a.color.g, b.color.g, t),
             LerpByte(a.color.b, b.color.b, t), LerpByte(a.color.a, b.color.a, t)},
            a.u + (b.u - a.u) * t,
            a.v + (b.v - a.v) * t};
}

// One Sutherland-Hodgman pass: keeps the part of the polygon where side(vertex) >= 0, side
// being linear in the position.
template <class Side>
void ClipAgainst(const std::vector<DeviceVertex>& in, std::vector<DeviceVertex>& out, Side side) {
    // The two vectors must be different, since out is emptied first. An empty in gives an empty
    // out.
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const DeviceVertex& a = in[i];
        const DeviceVertex& b = in[(i + 1) % in.size()];
        float da = side(a), db = side(b);
        if (da >= 0) out.push_back(a);
        // The edge crosses the line where side is 0. The signs differ, so da - db is not 0: da = 3
        // and db = -1 give t = 0.75.
        if ((da >= 0) != (db >= 0)) out.push_back(LerpVertex(a, b, da / (da - db)));
    }
}

}  // namespace

void DrawList::Begin(const OrthoCamera& camera, float pixelScale) {
    float scale = pixelScale > 0 ? pixelScale : 1;
    worldToDevice_ = Scaling(scale) * camera.WorldToPixel();
    screenToDevice_ = Scaling(scale) * camera.ScreenToPixel();
    // With 100 pixels per unit and a scale of 2, a device pixel is 1 / 200 = 0.005 world units.
    worldPixel_ = 1 / (camera.PixelsPerUnit() * scale);
    screenPixel_ = 1 / scale;
    items_.clear();
    vertices_.clear();
    indices_.clear();
}

float DrawList::PixelSize(DrawSpace space) const {
    return space == DrawSpace::World ? worldPixel_ : screenPixel_;
}

float DrawList::LocalPixelSize(const DrawParams& params) const {
    // The determinant is the factor by which areas grow, so its root is the average growth of
    // lengths. Scaling by 2 gives 4, and a device pixel is then half as long in local units. A
    // flattened transform (determinant 0) falls back to the unscaled size.
    float det = std::fabs(params.transform.Determinant());
    float pixel = PixelSize(params.space);
    return det > 0 ? pixel / std::sqrt(det) : pixel;
}

// Opens an item at the current ends of the vertex and index lists; its counts stay 0 until
// EndItem. What is pushed in between belongs to it, so items cannot be nested. The clip waits in
// itemClip_ because EndItem applies it once.
void DrawList::BeginItem(const DrawParams& params) {
    itemClip_ = params.clip;
    items_.push_back({static_cast<uint32_t>(items_.size()), params.sortingLayer,
                      params.orderInLayer, params.space, params.texture,
                      static_cast<uint32_t>(vertices_.size()), 0,
                      static_cast<uint32_t>(indices_.size()), 0});
}

void DrawList::EndItem() {
    Item& item = items_.back();
    item.vertexCount = static_cast<uint32_t>(vertices_.size()) - item.firstVertex;
    item.indexCount = static_cast<uint32_t>(indices_.size()) - item.firstIndex;
    if (itemClip_) {
        ClipItem(item, *itemClip_);
        // Clipping can add vertices and change the number of triangles, so both counts are taken
        // again.
        item.vertexCount = static_cast<uint32_t>(vertices_.size()) - item.firstVertex;
        item.indexCount = static_cast<uint32_t>(indices_.size()) - item.firstIndex;
    }
    // An item without triangles is taken back. The next item reuses its sequence number, so
    // sequence keeps matching the position in items_.
    if (item.indexCount == 0) {
        vertices_.resize(item.firstVertex);
        items_.pop_back();
    }
}

// Cuts the item's triangles at the clip rectangle. Items wholly inside stay as they are and
// items wholly outside lose all their triangles; only the ones crossing an edge are rebuilt.
void DrawList::ClipItem(const Item& item, const Rect& clip) {
    const float x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.width, y1 = clip.y + clip.height;
    float minX = x1, minY = y1, maxX = x0, maxY = y0;
    for (uint32_t i = item.firstVertex; i < vertices_.size(); ++i) {
        minX = std::min(minX, vertices_[i].x);
        maxX = std::max(maxX, vertices_[i].x);
        minY = std::min(minY, vertices_[i].y);
        maxY = std::max(maxY, vertices_[i].y);
    }
    if (minX >= x0 && maxX <= x1 && minY >= y0 && maxY <= y1) return;
    if (maxX < x0 || minX > x1 || maxY < y0 || minY > y1) {
        indices_.resize(item.firstIndex);
        return;
    }
    clipIndices_.clear();
    for (uint32_t i = item.firstIndex; i + 2 < indices_.size(); i += 3) {
        const int tri[3] = {indices_[i], indices_[i + 1], indices_[i + 2]};
        clipPolygon_.clear();
        bool inside = true;
        for (int k : tri) {
            const DeviceVertex& v = vertices_[item.firstVertex + k];
            clipPolygon_.push_back(v);
            inside = inside && v.x >= x0 && v.x <= x1 && v.y >= y0 && v.y <= y1;
        }
        // Reuses the original vertices, which is why cut pieces are appended after them instead of
        // replacing them.
        if (inside) {
            clipIndices_.insert(clipIndices_.end(), tri, tri + 3);
            continue;
        }
        // The four passes alternate between the two buffers, so the result ends up in clipPolygon_
        // again.
        ClipAgainst(clipPolygon_, clipScratch_, [x0](const DeviceVertex& v) { return v.x - x0; });
        ClipAgainst(clipScratch_, clipPolygon_, [x1](const DeviceVertex& v) { return x1 - v.x; });
        ClipAgainst(clipPolygon_, clipScratch_, [y0](const DeviceVertex& v) { return v.y - y0; });
        ClipAgainst(clipScratch_, clipPolygon_, [y1](const DeviceVertex& v) { return y1 - v.y; });
        if (clipPolygon_.size() < 3) continue;
        int base = static_cast<int>(vertices_.size() - item.firstVertex);
        vertices_.insert(vertices_.end(), clipPolygon_.begin(), clipPolygon_.end());
        // A triangle cut by a rectangle stays convex, so a fan from its first corner covers it:
        // four corners give 0 1 2 and 0 2 3, offset by base.
        for (int k = 1; k + 1 < static_cast<int>(clipPolygon_.size()); ++k)
            clipIndices_.insert(clipIndices_.end(), {base, base + k, base + k + 1});
    }
    indices_.resize(item.firstIndex);
    indices_.insert(indices_.end(), clipIndices_.begin(), clipIndices_.end());
}

// Applies only the item's own transform. The camera mapping waits until PlaceOnTarget, so clip
// rectangles are in world or screen units.
void DrawList::PushVertex(const DrawParams& params, Vec2 local, Color color, Vec2 uv) {
    const Transform2D& t = params.transform;
    vertices_.push_back({t.a * local.x + t.b * local.y + t.tx, t.c * local.x + t.d * local.y + t.ty,
                         ToColor32(color), uv.x, uv.y});
}

bool DrawList::AddTriangles(const DrawParams& params, std::span<const DrawVertex> vertices,
                            std::span<const int> indices) {
    // All checks come before BeginItem, so a refused call leaves the list unchanged. With 4
    // vertices, index 4 is refused. An empty index list is accepted, and EndItem drops the item.
    if (indices.size() % 3 != 0) return false;
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    BeginItem(params);
    for (const DrawVertex& v : vertices) PushVertex(params, v.position, v.color, v.uv);
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    EndItem();
    return true;
}

void DrawList::AddGradientRect(const DrawParams& params, Rect rect, Color top, Color bottom) {
    // Written as a negation so that NaN sizes are refused too.
    if (!(rect.width > 0 && rect.height > 0)) return;
    BeginItem(params);
    // Corners run around the rectangle, and v falls as y grows: the edge at rect.y has the bottom
    // colour and v = 1.
    PushVertex(params, rect.Min(), bottom, {0, 1});
    PushVertex(params, {rect.x + rect.width, rect.y}, bottom, {1, 1});
    PushVertex(params, rect.Max(), top, {1, 0});
    PushVertex(params, {rect.x, rect.y + rect.height}, top, {0, 0});
    indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
    EndItem();
}

void DrawList::AddTexturedQuad(const DrawParams& params, Rect rect, UvRect uv, Color tint) {
    if (!(rect.width > 0 && rect.height > 0)) return;
    BeginItem(params);
    PushVertex(params, rect.Min(), tint, {uv.u0, uv.v1});
    PushVertex(params, {rect.x + rect.width, rect.y}, tint, {uv.u1, uv.v1});
    PushVertex(params, rect.Max(), tint, {uv.u1, uv.v0});
    PushVertex(params, {rect.x, rect.y + rect.height}, tint, {uv.u0, uv.v0});
    indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
    EndItem();
}

void DrawList::SubmitBatch(RenderDevice& device, TextureId texture) {
    if (batchIndices_.empty()) return;
    device.DrawGeometry(texture, batchVertices_, batchIndices_);
    ++stats_.geometryCalls;
    stats_.triangles += static_cast<int>(batchIndices_.size() / 3);
    batchVertices_.clear();
    batchIndices_.clear();
}

// Moves every item's vertices to device pixels and onto the page of its texture, and keeps in
// order_ only the items that reach the target, with their boxes.
void DrawList::PlaceOnTarget(const RenderDevice& device) {
    const engine::PixelSize target = device.TargetSize();
    placed_.resize(items_.size());
    size_t kept = 0;
    // Runs of one texture ask the device once.
    TextureId asked;
    TextureRegion region = device.RegionOf(asked);
    for (uint32_t rank = 0; rank < order_.size(); ++rank) {
        const uint32_t index = order_[rank];
        const Item& item = items_[index];
        const Transform2D& t = item.space == DrawSpace::World ? worldToDevice_ : screenToDevice_;
        if (item.texture != asked) {
            asked = item.texture;
            region = device.RegionOf(asked);
        }
        // The device can answer with another texture that holds this one as a region, and the
        // coordinates then need mapping. Storing region.texture lets items with different textures
        // on one page share a call.
        const bool packed = region.texture != item.texture;
        Placed& p = placed_[index];
        p = {region.texture, INFINITY, INFINITY, -INFINITY, -INFINITY, rank, 0};
        for (uint32_t v = 0; v < item.vertexCount; ++v) {
            DeviceVertex& dv = vertices_[item.firstVertex + v];
            // The new y needs the x from before the mapping.
            const float x = dv.x;
            dv.x = t.a * x + t.b * dv.y + t.tx;
            dv.y = t.c * x + t.d * dv.y + t.ty;
            if (packed) MapIntoRegion(region, dv);
            p.x0 = std::min(p.x0, dv.x);
            p.y0 = std::min(p.y0, dv.y);
            p.x1 = std::max(p.x1, dv.x);
            p.y1 = std::max(p.y1, dv.y);
        }
        // Off the target, or not a place at all (positions that are not numbers).
        if (!(p.x1 >= 0 && p.y1 >= 0 && p.x0 <= static_cast<float>(target.width) &&
              p.y0 <= static_cast<float>(target.height)))
            continue;
        // kept never passes rank, so an entry is overwritten only after it was read.
        order_[kept++] = index;
    }
    order_.resize(kept);
}

// Gives each item the lowest depth that keeps it over everything it overlaps: the depth of
// what lies under it, plus one where that has another texture. Drawing by depth, then texture,
// then draw order then changes no pixel, and puts every texture of a depth in one call. Each
// screen cell remembers its last few items, whose boxes are compared exactly; older ones only
// count as a whole, which can keep items apart that need not be, never the other way round.
void DrawList::StackForBatching(engine::PixelSize target) {
    constexpr float kCellPixels = 32;
    constexpr float kMargin = 1;  // a pixel on a box's edge may be touched by either side
    // Rounded up to cover a partial cell at the edge, and at least 1 for an empty target. A width
    // of 100 gives 3.125, so 4 columns.
    const int columns = std::max(1, static_cast<int>(std::ceil(target.width / kCellPixels)));
    const int rows = std::max(1, static_cast<int>(std::ceil(target.height / kCellPixels)));
    Cell empty{};
    empty.older = {-1, {}, false};
    cells_.assign(static_cast<size_t>(columns) * rows, empty);
    // Clamped as floats: a box may reach far beyond the target.
    auto cellRange = [](float lo, float hi, int count) {
        auto cell = [count](float at) {
            float c = std::clamp(std::floor(at / kCellPixels), 0.0f, static_cast<float>(count - 1));
            return static_cast<int>(c);
        };
        // With the margin, a box from 30 to 40 covers 29 to 41, so cells 0 and 1. Boxes that
        // nearly touch across a cell border thus still meet in a cell.
        return std::pair{cell(lo - kMargin), cell(hi + kMargin)};
    };
    // The lowest depth allowed over a cell's older items. An item with their texture may share
    // their depth, since rank orders it there; a mixed depth forces one more.
    auto above = [](const Under& under, TextureId texture) {
        if (under.depth < 0) return 0;
        return under.depth + (under.mixed || under.texture != texture ? 1 : 0);
    };
    // Adds an item that leaves the recent list to the summary. Only the greatest depth matters:
    // above returns at least that, which already exceeds a lower depth by 1 or more.
    auto pile = [](Under& under, int depth, TextureId texture) {
        if (depth > under.depth)
            under = {depth, texture, false};
        else if (depth == under.depth && texture != under.texture)
            under.mixed = true;
    };
    // order_ is in draw order, so whatever lies under an item already has its depth. Overlapping
    // items with textures A, B, A get depths 0, 1, 2, while another A that touches only the first
    // one gets 0 and joins its call.
    for (uint32_t index : order_) {
        Placed& p = placed_[index];
        auto [cx0, cx1] = cellRange(p.x0, p.x1, columns);
        auto [cy0, cy1] = cellRange(p.y0, p.y1, rows);
        int depth = 0;
        for (int y = cy0; y <= cy1; ++y)
            for (int x = cx0; x <= cx1; ++x) {
                const Cell& c = cells_[static_cast<size_t>(y) * columns + x];
                depth = std::max(depth, above(c.older, p.texture));
                for (int k = 0; k < c.count; ++k) {
                    const Placed& q = placed_[c.recent[k]];
                    // A gap of up to one pixel counts as overlap: 0 to 10 meets 11 to 20, but not
                    // 11.5 to 20.
                    if (q.x0 - kMargin <= p.x1 && p.x0 - kMargin <= q.x1 &&
                        q.y0 - kMargin <= p.y1 && p.y0 - kMargin <= q.y1)
                        depth = std::max(depth, q.depth + (q.texture != p.texture ? 1 : 0));
                }
            }
        p.depth = depth;
        for (int y = cy0; y <= cy1; ++y)
            for (int x = cx0; x <= cx1; ++x) {
                Cell& c = cells_[static_cast<size_t>(y) * columns + x];
                if (c.count < kRecentPerCell) {
                    c.recent[c.count++] = index;
                    continue;
                }
                // The full list works as a ring. next points at the oldest entry, which must go
                // into older before its slot is reused, or later items could sink below it.
                const Placed& oldest = placed_[c.recent[c.next]];
                pile(c.older, oldest.depth, oldest.texture);
                c.recent[c.next] = index;
                c.next = (c.next + 1) % kRecentPerCell;
            }
    }
    std::sort(order_.begin(), order_.end(), [this](uint32_t x, uint32_t y) {
        const Placed& a = placed_[x];
        const Placed& b = placed_[y];
        // Items with the same depth and texture may overlap, so rank keeps them in draw order.
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.texture != b.texture) return a.texture.value < b.texture.value;
        return a.rank < b.rank;
    });
}

void DrawList::Flush(RenderDevice& device) {
    stats_ = {};
    stats_.items = static_cast<int>(items_.size());
    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    auto before = [this](uint32_t x, uint32_t y) {
        const Item& a = items_[x];
        const Item& b = items_[y];
        if (a.space != b.space) return a.space < b.space;
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.orderInLayer != b.orderInLayer) return a.orderInLayer < b.orderInLayer;
        return a.sequence < b.sequence;
    };
    // Submission order usually is draw order already; the sequence number makes the sort stable.
    if (!std::is_sorted(order_.begin(), order_.end(), before))
        std::sort(order_.begin(), order_.end(), before);
    // PlaceOnTarget needs the draw order for its ranks and supplies the boxes that
    // StackForBatching compares, so the sort and these two calls cannot change places.
    PlaceOnTarget(device);
    StackForBatching(device.TargetSize());

    TextureId batchTexture = order_.empty() ? TextureId{} : placed_[order_[0]].texture;
    for (uint32_t index : order_) {
        const Item& item = items_[index];
        if (placed_[index].texture != batchTexture) {
            SubmitBatch(device, batchTexture);
            batchTexture = placed_[index].texture;
        }
        // Shifts the item's indices to its place in the batch: after 4 vertices, index 2 becomes
        // 6.
        int base = static_cast<int>(batchVertices_.size());
        batchVertices_.insert(batchVertices_.end(), vertices_.begin() + item.firstVertex,
                              vertices_.begin() + item.firstVertex + item.vertexCount);
        for (uint32_t i = 0; i < item.indexCount; ++i)
            batchIndices_.push_back(base + indices_[item.firstIndex + i]);
    }
    SubmitBatch(device, batchTexture);
    // The vertices were mapped to device pixels in place, so a second Flush must not map them
    // again.
    items_.clear();
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
