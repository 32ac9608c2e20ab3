// Saving and loading the real game at 10, 300 and 3000 placed pieces: the frame's share of a
// save (assembling and encoding the text, handing it to the writer), the whole write with its
// synced temporaries, and a load that rebuilds every piece through the spawner.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/GameBenchField.h"
#include "core/GameScript.h"
#include "core/SaveLoadManager.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using Clock = std::chrono::steady_clock;
using benchfield::GameField;
using benchfield::Timings;

constexpr const char* kSlot = "ManualSave00";

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

tumblewick::SaveLoadManager& Saves(GameField& field) {
    auto* saves = field.engine.FindObjectOfType<tumblewick::SaveLoadManager>();
    if (!saves) throw std::runtime_error("the game scene has no save manager");
    return *saves;
}

void BM_GameSave(benchmark::State& state) {
    GameField field;
    field.BuildRun(static_cast<int>(state.range(0)), 1);
    tumblewick::SaveLoadManager& saves = Saves(field);
    field.FlushSaves();
    Timings frame;
    Timings whole;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        saves.SaveTheGame(kSlot);
        const auto t1 = Clock::now();
        saves.Flush();
        const auto t2 = Clock::now();
        frame.Add(Seconds(t0, t1));
        whole.Add(Seconds(t0, t2));
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.counters["pieces"] = field.game->GetPieceDataCount();
    state.counters["main_med_ms"] = frame.QuantileMs(0.5);
    state.counters["main_p99_ms"] = frame.QuantileMs(0.99);
    state.counters["write_med_ms"] = whole.QuantileMs(0.5);
    state.counters["write_p99_ms"] = whole.QuantileMs(0.99);
}
BENCHMARK(BM_GameSave)
    ->ArgName("pieces")
    ->Arg(10)
    ->Arg(300)
    ->Arg(3000)
    ->Iterations(benchfield::CaseIterations(30))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The load replaces every piece: the old ones go at the end of the frame, so that frame counts.
void BM_GameLoadAndRebuild(benchmark::State& state) {
    GameField field;
    field.BuildRun(static_cast<int>(state.range(0)), 1);
    tumblewick::SaveLoadManager& saves = Saves(field);
    saves.SaveTheGame(kSlot);
    saves.Flush();
    const int pieces = field.game->GetPieceDataCount();
    Timings load;
    bool rebuilt = true;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const bool applied = saves.LoadTheGame(kSlot);
        field.engine.RunFrame(1.0 / 60);
        const auto t1 = Clock::now();
        load.Add(Seconds(t0, t1));
        state.SetIterationTime(Seconds(t0, t1));
        rebuilt = rebuilt && applied && field.game->GetPieceDataCount() == pieces;
    }
    if (!rebuilt) state.SkipWithError("the load did not rebuild every piece");
    // The baseline: a bare world made with the same shapes, paired Box2D's way.
    Timings bare;
    for (int round = 0; round < 3; ++round) {
        const auto t0 = Clock::now();
        benchfield::BareWorld copy(field.engine, {});
        copy.PairNewShapes();
        bare.Add(Seconds(t0, Clock::now()));
    }
    state.counters["bare_pairing_med_ms"] = bare.QuantileMs(0.5);
    state.counters["ratio_to_bare_med"] = load.QuantileMs(0.5) / bare.QuantileMs(0.5);
    state.counters["pieces"] = pieces;
    state.counters["proxies"] = field.engine.physics().box2dWorld().GetProxyCount();
    state.counters["load_med_ms"] = load.QuantileMs(0.5);
    state.counters["load_p99_ms"] = load.QuantileMs(0.99);
}
BENCHMARK(BM_GameLoadAndRebuild)
    ->ArgName("pieces")
    ->Arg(10)
    ->Arg(300)
    ->Arg(3000)
    ->Iterations(benchfield::CaseIterations(10))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
