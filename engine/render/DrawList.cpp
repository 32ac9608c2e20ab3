#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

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
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const DeviceVertex& a = in[i];
        const DeviceVertex& b = in[(i + 1) % in.size()];
        float da = side(a), db = side(b);
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) out.push_back(LerpVertex(a, b, da / (da - db)));
    }
}

}  // namespace

void DrawList::Begin(const OrthoCamera& camera, float pixelScale) {
    float scale = pixelScale > 0 ? pixelScale : 1;
    worldToDevice_ = Scaling(scale) * camera.WorldToPixel();
    screenToDevice_ = Scaling(scale) * camera.ScreenToPixel();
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
    float det = std::fabs(params.transform.Determinant());
    float pixel = PixelSize(params.space);
    return det > 0 ? pixel / std::sqrt(det) : pixel;
}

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
        item.vertexCount = static_cast<uint32_t>(vertices_.size()) - item.firstVertex;
        item.indexCount = static_cast<uint32_t>(indices_.size()) - item.firstIndex;
    }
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
        if (inside) {
            clipIndices_.insert(clipIndices_.end(), tri, tri + 3);
            continue;
        }
        ClipAgainst(clipPolygon_, clipScratch_, [x0](const DeviceVertex& v) { return v.x - x0; });
        ClipAgainst(clipScratch_, clipPolygon_, [x1](const DeviceVertex& v) { return x1 - v.x; });
        ClipAgainst(clipPolygon_, clipScratch_, [y0](const DeviceVertex& v) { return v.y - y0; });
        ClipAgainst(clipScratch_, clipPolygon_, [y1](const DeviceVertex& v) { return y1 - v.y; });
        if (clipPolygon_.size() < 3) continue;
        int base = static_cast<int>(vertices_.size() - item.firstVertex);
        vertices_.insert(vertices_.end(), clipPolygon_.begin(), clipPolygon_.end());
        for (int k = 1; k + 1 < static_cast<int>(clipPolygon_.size()); ++k)
            clipIndices_.insert(clipIndices_.end(), {base, base + k, base + k + 1});
    }
    indices_.resize(item.firstIndex);
    indices_.insert(indices_.end(), clipIndices_.begin(), clipIndices_.end());
}

void DrawList::PushVertex(const DrawParams& params, Vec2 local, Color color, Vec2 uv) {
    const Transform2D& t = params.transform;
    vertices_.push_back({t.a * local.x + t.b * local.y + t.tx, t.c * local.x + t.d * local.y + t.ty,
                         ToColor32(color), uv.x, uv.y});
}

bool DrawList::AddTriangles(const DrawParams& params, std::span<const DrawVertex> vertices,
                            std::span<const int> indices) {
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
    if (!(rect.width > 0 && rect.height > 0)) return;
    BeginItem(params);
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

    TextureId batchTexture = items_.empty() ? TextureId{} : items_[order_[0]].texture;
    for (uint32_t index : order_) {
        const Item& item = items_[index];
        if (item.texture != batchTexture) {
            SubmitBatch(device, batchTexture);
            batchTexture = item.texture;
        }
        const Transform2D& t = item.space == DrawSpace::World ? worldToDevice_ : screenToDevice_;
        int base = static_cast<int>(batchVertices_.size());
        for (uint32_t v = 0; v < item.vertexCount; ++v) {
            DeviceVertex dv = vertices_[item.firstVertex + v];
            float x = dv.x;
            dv.x = t.a * x + t.b * dv.y + t.tx;
            dv.y = t.c * x + t.d * dv.y + t.ty;
            batchVertices_.push_back(dv);
        }
        for (uint32_t i = 0; i < item.indexCount; ++i)
            batchIndices_.push_back(base + indices_[item.firstIndex + i]);
    }
    SubmitBatch(device, batchTexture);
    items_.clear();
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
