// A full field drawn through SDL's software renderer at 1280 x 720: 300 placed pieces and 1000
// marbles, the scene the batching test checks. Reports the frame time and the geometry calls.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/DrawnFrames.h"
#include "bench/GameBenchField.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/null/NullRenderDevice.h"
#include "engine/render/sdl/SdlRenderDevice.h"
#include "tests/engine/graphics/GraphicsScenes.h"

namespace {

void BuildField(engine::Engine& e, bool oneSelected) {
    enginetest::AddMainCamera(e);
    enginetest::AddPieceField(e, 300);
    enginetest::AddMarbleField(e, 1000);
    if (!oneSelected) return;
    auto* piece = e.Find("Piece")->GetComponent<engine::MeshRenderer>();
    piece->material().SetFloat(engine::Material::kHighlightVisibility, 1);
}

void DrawFrames(benchmark::State& state, engine::RenderDevice& device, bool oneSelected) {
    engine::Engine e;
    engine::FrameRenderer frame(device);
    BuildField(e, oneSelected);
    engine::Graphics& graphics = e.Service<engine::Graphics>();
    graphics.RenderFrame(frame);  // warm: buffers grown, meshes shaded
    for (auto _ : state) {
        e.RunFrame(1.0 / 60);
        graphics.RenderFrame(frame);
        device.Present();
    }
    const engine::RenderStats& stats = graphics.lastFrameStats();
    state.counters["geometryCalls"] = stats.geometryCalls;
    state.counters["items"] = stats.items;
    state.counters["triangles"] = stats.triangles;
}

// What a frame costs to draw with SDL's software renderer (headless screenshots, and the
// fallback when no accelerated renderer exists).
void BM_SoftwareFrame300Pieces1000Marbles(benchmark::State& state) {
    auto device = engine::SdlRenderDevice::CreateOffscreen(1280, 720);
    if (!device) {
        state.SkipWithError("no software renderer");
        return;
    }
    DrawFrames(state, *device, state.range(0) != 0);
}
BENCHMARK(BM_SoftwareFrame300Pieces1000Marbles)
    ->ArgName("selected")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The engine's share alone: sorting, culling and tessellation into batches, with a device that
// draws nothing.
void BM_SceneSubmission300Pieces1000Marbles(benchmark::State& state) {
    engine::NullRenderDevice device(1280, 720);
    DrawFrames(state, device, false);
}
BENCHMARK(BM_SceneSubmission300Pieces1000Marbles)->Unit(benchmark::kMillisecond);

// The real game scene with a 300-piece run and 1000 marbles, the whole field in view, drawn
// after every frame of play. Text that did not change must come from the cache: the frame drawn
// again with nothing run in between reports the strings it rasterised anyway.
void BM_SoftwareFrameGameScene(benchmark::State& state) {
    auto device = engine::SdlRenderDevice::CreateOffscreen(1280, 720);
    if (!device) {
        state.SkipWithError("no software renderer");
        return;
    }
    benchfield::GameField field;
    field.BuildRun(300, 5);
    for (int step = 0; step < 120; ++step) {
        field.TopUp(1000);
        field.Step();
    }
    engine::FrameRenderer frame(*device);
    auto aim = [&field] { benchfield::Aim(field, 0, 0, 62); };
    aim();
    field.engine.Service<engine::Graphics>().RenderFrame(frame);
    benchfield::PlayAndDraw(state, field, frame, *device, [&] {
        field.TopUp(1000);
        aim();
    });
}
BENCHMARK(BM_SoftwareFrameGameScene)
    ->Iterations(benchfield::CaseIterations(120))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
