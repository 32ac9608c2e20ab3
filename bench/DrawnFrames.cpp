/*
 * Measures frames that are both simulated and drawn. Aim places the main camera; PlayAndDraw then
 * runs the benchmark loop, timing a game step, its rendering and its presentation as one, and
 * reports quantiles and drawing counts.
 */
#include "bench/DrawnFrames.h"

#include <algorithm>
#include <chrono>

#include "bench/GameBenchField.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderDevice.h"

namespace benchfield {

void Aim(GameField& field, float x, float y, float size) {
    engine::Camera* camera = engine::Camera::Main(field.engine);
    // Does nothing in a field without a main camera.
    if (!camera) return;
    engine::GameObject& object = camera->gameObject();
    object.SetPosition({x, y, object.position().z});
    camera->orthographicSize = size;
}

void PlayAndDraw(benchmark::State& state, GameField& field, engine::FrameRenderer& frame,
                 engine::RenderDevice& device, const std::function<void()>& beforeFrame) {
    engine::Graphics& graphics = field.engine.Service<engine::Graphics>();
    using Clock = std::chrono::steady_clock;
    Timings frames;
    int geometryCalls = 0;
    int items = 0;
    int textRendered = 0;
    for (auto _ : state) {
        // Runs before the clock starts, so the caller's preparation is not part of the frame time.
        beforeFrame();
        const auto t0 = Clock::now();
        field.engine.RunFrame(1.0 / 60);
        const engine::RenderStats& stats = graphics.RenderFrame(frame);
        device.Present();
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        frames.Add(seconds);
        // Google Benchmark uses this time only when the benchmark is registered with
        // UseManualTime.
        state.SetIterationTime(seconds);
        geometryCalls = std::max(geometryCalls, stats.geometryCalls);
        items = std::max(items, stats.items);
        textRendered += stats.textTexturesRendered;
    }
    // Draws once more without a game step in between, so the text count shows what an unchanged
    // scene still renders anew.
    const engine::RenderStats& still = graphics.RenderFrame(frame);
    state.counters["frame_med_ms"] = frames.QuantileMs(0.5);
    state.counters["frame_p99_ms"] = frames.QuantileMs(0.99);
    state.counters["max_geometryCalls"] = geometryCalls;
    state.counters["max_items"] = items;
    state.counters["text_renders_per_frame"] =
        static_cast<double>(textRendered) / static_cast<double>(state.iterations());
    state.counters["still_text_renders"] = still.textTexturesRendered;
    state.counters["marbles"] = field.MarblesAlive();
}

}  // namespace benchfield
