#pragma once

#include <vector>

#include "engine/render/null/NullRenderDevice.h"

namespace engine::testing_support {

/// A null device that keeps every geometry call, to check what a draw list sends.
class RecordingDevice : public NullRenderDevice {
public:
    struct Call {
        TextureId texture;
        std::vector<DeviceVertex> vertices;
        std::vector<int> indices;
    };

    using NullRenderDevice::NullRenderDevice;

    void DrawGeometry(TextureId texture, std::span<const DeviceVertex> vertices,
                      std::span<const int> indices) override {
        calls.push_back(
            {texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    }

    std::vector<Call> calls;
};

}  // namespace engine::testing_support
