#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/OrthoCamera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextCache.h"

namespace engine {

/// One frame of drawing on a device: a draw list and a text cache started and flushed together.
///
/// Per frame: BeginFrame, then any number of Draw() / Text() submissions, then EndFrame.
/// Presenting the device is left to the caller, so the same frame can go to a render target.
class FrameRenderer {
public:
    /// A renderer on device; the device must outlive it.
    explicit FrameRenderer(RenderDevice& device);

    /// The device drawn on.
    RenderDevice& Device() { return device_; }
    /// Where shapes are submitted.
    DrawList& Draw() { return drawList_; }
    /// Where text is measured and submitted (into Draw()).
    TextCache& Text() { return textCache_; }

    /// Starts a frame seen through camera at game time nowSeconds, at the device's current
    /// pixel scale. The camera's viewport should be the target's size in logical pixels.
    void BeginFrame(const OrthoCamera& camera, double nowSeconds);
    /// Draws the frame into the device's current target and returns what it cost.
    const RenderStats& EndFrame();
    /// Cost of the last finished frame.
    const RenderStats& Stats() const { return stats_; }

private:
    RenderDevice& device_;
    DrawList drawList_;
    TextCache textCache_;
    RenderStats stats_;
};

}  // namespace engine
