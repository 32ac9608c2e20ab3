#include <gtest/gtest.h>

#include "engine/graphics/Graphics.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/null/NullRenderDevice.h"
#include "tests/engine/graphics/GraphicsScenes.h"

namespace engine {
namespace {

TEST(Batching, AThousandMarblesAreAHandfulOfGeometryCalls) {
    Engine e;
    NullRenderDevice device(1280, 720);
    FrameRenderer frame(device);
    enginetest::AddMainCamera(e);
    enginetest::AddMarbleField(e, 1000);
    enginetest::AddPieceField(e, 300);
    e.RunFrame(1.0 / 60);
    const RenderStats& stats = e.Service<Graphics>().RenderFrame(frame);
    EXPECT_EQ(e.Service<Graphics>().RendererCount(), 2300u);
    EXPECT_GE(stats.items, 2300);       // every body, face and piece was drawn...
    EXPECT_LE(stats.geometryCalls, 3);  // ...in a few calls
}

TEST(Batching, OnlyWhatTheCameraSeesIsSubmitted) {
    Engine e;
    NullRenderDevice device(1280, 720);
    FrameRenderer frame(device);
    enginetest::AddMainCamera(e);
    enginetest::AddMarble(e, {0, 0});
    enginetest::AddMarble(e, {5000, 5000});  // a preview far from the field
    const RenderStats& stats = e.Service<Graphics>().RenderFrame(frame);
    // One marble: its body disc and two eyes with pupils.
    EXPECT_EQ(stats.items, 1 + 4);
}

}  // namespace
}  // namespace engine
