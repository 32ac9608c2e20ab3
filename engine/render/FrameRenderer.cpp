/*
 * Brackets one frame: draw list and text cache start with the same pixel scale, and ending the
 * frame flushes the list before its statistics are copied.
 */
#include "engine/render/FrameRenderer.h"

namespace engine {

FrameRenderer::FrameRenderer(RenderDevice& device) : device_(device), textCache_(device) {}

void FrameRenderer::BeginFrame(const OrthoCamera& camera, double nowSeconds) {
    float scale = device_.PixelScale();
    drawList_.Begin(camera, scale);
    textCache_.BeginFrame(nowSeconds, scale);
}

const RenderStats& FrameRenderer::EndFrame() {
    drawList_.Flush(device_);
    stats_ = drawList_.Stats();
    stats_.textTexturesRendered = textCache_.RendersThisFrame();
    return stats_;
}

}  // namespace engine
