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
    items_.push_back({static_cast<uint32_t>(items_.size()), params.sortingLayer,
                      params.orderInLayer, params.space, params.texture,
                      static_cast<uint32_t>(vertices_.size()), 0,
                      static_cast<uint32_t>(indices_.size()), 0});
}

void DrawList::EndItem() {
    Item& item = items_.back();
    item.vertexCount = static_cast<uint32_t>(vertices_.size()) - item.firstVertex;
    item.indexCount = static_cast<uint32_t>(indices_.size()) - item.firstIndex;
    if (item.indexCount == 0) {
        vertices_.resize(item.firstVertex);
        items_.pop_back();
    }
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
