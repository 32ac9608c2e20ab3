// A local race on the full field drawn through SDL's software renderer at 1280 x 720: 100 race
// marbles with their name tags and 150 normal marbles on a 300-piece run, against the same
// field with 250 normal marbles and no race. The tags' text is laid out once: frames after the
// first must rasterise no new strings for them.
#include <benchmark/benchmark.h>

#include "bench/DrawnFrames.h"
#include "bench/GameBenchField.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/sdl/SdlRenderDevice.h"
#include "engine/ui/InputField.h"
#include "races/RaceIntegration.h"
#include "races/RaceScript.h"
#include "races/RaceState.h"

namespace {

constexpr int kMarbles = 250;
constexpr int kRacers = 100;

void StartRace(engine::Engine& engine) {
    auto* pegs = engine.FindObjectOfType<tumblewick::RaceScript>();
    auto* race = engine.FindObjectOfType<tumblewick::RaceIntegration>();
    if (!pegs || !race || !race->numberBallsRacingInput) return;
    pegs->MakeRace();
    race->numberBallsRacingInput->SetText(std::to_string(kRacers));
    race->StartRace();
}

void BM_SoftwareFrameRace(benchmark::State& state) {
    const bool racing = state.range(0) != 0;
    auto device = engine::SdlRenderDevice::CreateOffscreen(1280, 720);
    if (!device) {
        state.SkipWithError("no software renderer");
        return;
    }
    benchfield::GameField field;
    field.BuildRun(300, 0);
    if (racing) StartRace(field.engine);
    // Normal marbles make up the rest of the field: the count is of every marble alive.
    for (int step = 0; step < 120; ++step) {
        field.TopUp(kMarbles);
        field.Step();
    }
    engine::FrameRenderer frame(*device);
    auto aim = [&field] { benchfield::Aim(field, 0, -10, 30); };
    aim();
    field.engine.Service<engine::Graphics>().RenderFrame(frame);
    benchfield::PlayAndDraw(state, field, frame, *device, [&] {
        field.TopUp(kMarbles);
        aim();
    });
    auto* race = field.engine.FindObjectOfType<tumblewick::RaceIntegration>();
    state.counters["race_marbles"] = static_cast<double>(tumblewick::RaceMarbleCount(field.engine));
    state.counters["racers"] = race ? static_cast<double>(race->fieldNames().size()) : 0;
}
BENCHMARK(BM_SoftwareFrameRace)
    ->ArgName("race")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(benchfield::CaseIterations(300))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
