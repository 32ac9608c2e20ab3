#include "engine/render/Renderer.h"

namespace engine {

Renderer::Renderer(RenderDevice& device) : device_(device), textCache_(device) {}

void Renderer::BeginFrame(const OrthoCamera& camera, double nowSeconds) {
    float scale = device_.PixelScale();
    drawList_.Begin(camera, scale);
    textCache_.BeginFrame(nowSeconds, scale);
}

const RenderStats& Renderer::EndFrame() {
    drawList_.Flush(device_);
    stats_ = drawList_.Stats();
    stats_.textTexturesRendered = textCache_.RendersThisFrame();
    return stats_;
}

}  // namespace engine
