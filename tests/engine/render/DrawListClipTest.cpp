// Clipping in the draw list, which scroll views rely on to cut their content at the viewport.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/OrthoCamera.h"
#include "tests/engine/render/RecordingDevice.h"

namespace engine::test {
namespace {

using testing_support::RecordingDevice;

// Area of the triangles of one recorded call, in device pixels.
float Area(const RecordingDevice::Call& call) {
    float area = 0;
    for (size_t i = 0; i + 2 < call.indices.size(); i += 3) {
        const DeviceVertex& a = call.vertices[call.indices[i]];
        const DeviceVertex& b = call.vertices[call.indices[i + 1]];
        const DeviceVertex& c = call.vertices[call.indices[i + 2]];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

class Clip : public testing::Test {
protected:
    Clip() {
        camera.viewportWidth = 400;
        camera.viewportHeight = 300;
        list.Begin(camera, 1);
        params.space = DrawSpace::Screen;
        params.texture = TextureId{7};
    }
    RecordingDevice device{400, 300};
    OrthoCamera camera;
    DrawList list;
    DrawParams params;
};

TEST_F(Clip, AQuadAcrossTheEdgeKeepsOnlyTheInsideWithItsTextureInPlace) {
    params.clip = Rect{100, 100, 100, 100};
    list.AddTexturedQuad(params, {50, 120, 100, 40});  // x 50..150: half of it inside
    list.Flush(device);
    ASSERT_EQ(device.calls.size(), 1u);
    const RecordingDevice::Call& call = device.calls[0];
    EXPECT_NEAR(Area(call), 50 * 40, 0.01f);
    for (int index : call.indices) {
        const DeviceVertex& v = call.vertices[index];
        EXPECT_GE(v.x, 100 - 1e-3f);
        EXPECT_LE(v.x, 200 + 1e-3f);
        if (std::fabs(v.x - 100) < 1e-3f) {
            EXPECT_NEAR(v.u, 0.5f, 1e-4f) << "cut at the middle of the texture";
        }
    }
}

TEST_F(Clip, ShapesWhollyInsideAreUntouchedAndWhollyOutsideVanish) {
    params.clip = Rect{100, 100, 100, 100};
    list.AddTexturedQuad(params, {120, 120, 20, 20});
    list.AddTexturedQuad(params, {300, 120, 20, 20});
    EXPECT_EQ(list.ItemCount(), 1u);
    list.Flush(device);
    ASSERT_EQ(device.calls.size(), 1u);
    EXPECT_EQ(device.calls[0].indices.size(), 6u);
    EXPECT_NEAR(Area(device.calls[0]), 400, 0.01f);
}

TEST_F(Clip, ARoundedShapeCutAtTwoEdgesCoversTheOverlap) {
    params.texture = {};
    params.clip = Rect{0, 0, 100, 100};
    list.AddRoundedRect(params, {50, 50, 100, 100}, 4, {1, 0, 0, 1});  // one corner inside
    list.Flush(device);
    ASSERT_EQ(device.calls.size(), 1u);
    // The overlap, plus the half-pixel soft edge shapes carry on their two outer sides, less
    // the rounded corner.
    EXPECT_GT(Area(device.calls[0]), 50 * 50);
    EXPECT_LT(Area(device.calls[0]), 50.5f * 50.5f);
    for (int index : device.calls[0].indices) {
        const DeviceVertex& v = device.calls[0].vertices[index];
        EXPECT_LE(v.x, 100 + 1e-3f);
        EXPECT_GE(v.y, 300 - 100 - 1e-3f) << "device rows run down from the top";
    }
}

}  // namespace
}  // namespace engine::test
