// The headless game as the runner plays it: simulation speed on a 50-piece run with five full
// dispensers, and start-up until the shop is built and the first load has run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/GameBenchField.h"

namespace {

using Clock = std::chrono::steady_clock;
using benchfield::GameField;
using benchfield::Timings;

constexpr double kFrame = 1.0 / 60;  // every headless frame lasts this much game time

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Game seconds per wall second, every frame whole (physics, scripts, save timers, no drawing).
void BM_HeadlessSimulationSpeed(benchmark::State& state) {
    GameField field;
    field.BuildRun(static_cast<int>(state.range(0)), 5);
    for (int frame = 0; frame < 1800 && field.MarblesAlive() < 50; ++frame)
        field.engine.RunFrame(kFrame);
    const int marbles = field.MarblesAlive();
    Timings frames;
    double wall = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        field.engine.RunFrame(kFrame);
        const auto t1 = Clock::now();
        frames.Add(Seconds(t0, t1));
        wall += Seconds(t0, t1);
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.counters["marbles_at_start"] = marbles;
    state.counters["game_s_per_wall_s"] =
        static_cast<double>(state.iterations()) * kFrame / std::max(wall, 1e-9);
    state.counters["frame_med_ms"] = frames.QuantileMs(0.5);
    state.counters["frame_p99_ms"] = frames.QuantileMs(0.99);
}
BENCHMARK(BM_HeadlessSimulationSpeed)
    ->ArgName("pieces")
    ->Arg(50)
    ->Iterations(benchfield::CaseIterations(3600))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// From a fresh engine to the first frame with the shop built and the save loaded; the game's
// content is already cached by the process after the first round, as it is not in a fresh
// process, so the first round is reported on its own too.
void BM_HeadlessStartUp(benchmark::State& state) {
    Timings rounds;
    double first = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            GameField field;
            const auto t1 = Clock::now();
            rounds.Add(Seconds(t0, t1));
            if (first == 0) first = Seconds(t0, t1);
            state.SetIterationTime(Seconds(t0, t1));
        }
    }
    state.counters["first_ms"] = first * 1e3;
    state.counters["start_med_ms"] = rounds.QuantileMs(0.5);
    state.counters["start_p99_ms"] = rounds.QuantileMs(0.99);
}
BENCHMARK(BM_HeadlessStartUp)
    ->Iterations(benchfield::CaseIterations(10))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
