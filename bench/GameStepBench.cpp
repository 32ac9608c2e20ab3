// The game's fixed step on a long chained run of 300 placed pieces, with its marbles, side by
// side with a bare Box2D world holding copies of the same bodies, shapes and joints, stepped
// with the same settings and no game logic. Every figure is a median or p99 over the timed steps.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <chrono>
#include <string>

#include "bench/GameBenchField.h"
#include "core/GlobalSoundManagerScript.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using Clock = std::chrono::steady_clock;
using benchfield::BareWorld;
using benchfield::GameField;
using benchfield::Timings;

constexpr int kRunPieces = 300;
constexpr int kFullDispensers = 5;
constexpr int kDispenserMarbles = 50;

int StepsPerCase() {
    return benchfield::CaseIterations(300);
}

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Fills the field: the five dispensers release until full (50 marbles), larger counts are
// dropped along the run; either way the field runs a few seconds first so marbles spread out.
void Fill(GameField& field, int marbles) {
    if (marbles <= kDispenserMarbles) {
        for (int step = 0; step < 1500 && field.MarblesAlive() < marbles; ++step) field.Step();
        return;
    }
    for (int step = 0; step < 150; ++step) {
        field.TopUp(marbles);
        field.Step();
    }
}

int VoicesInUse(engine::Engine& e) {
    auto* voices = e.FindObjectOfType<tumblewick::GlobalSoundManagerScript>();
    if (!voices) return -1;
    int held = 0;
    for (const auto& source : voices->sources()) held += source ? 1 : 0;
    return std::max(held, voices->numSounds);
}

void Report(benchmark::State& state, const std::string& prefix, const Timings& t) {
    state.counters[prefix + "_med_ms"] = t.QuantileMs(0.5);
    state.counters[prefix + "_p99_ms"] = t.QuantileMs(0.99);
}

// 1 and 8: game step against the bare world at 50, 1000 and 3000 marbles; memory and voices.
// Two copies: one that goes its own way from the same start, and one that takes the game's
// state before each step, so that both step the same bodies in the same state.
void BM_GameStepVsBare(benchmark::State& state) {
    const int marbles = static_cast<int>(state.range(0));
    GameField field;
    field.BuildRun(kRunPieces, kFullDispensers);
    Fill(field, marbles);
    BareWorld own(field.engine, field.entrances);
    BareWorld following(field.engine, field.entrances);
    BareWorld oldWalls(field.engine, field.entrances, BareWorld::Walls::OneSidedChainPairs);
    Timings followedOnOldWalls;
    auto stepAll = [&](Timings* game, Timings* bare, Timings* followed) {
        following.Follow();
        oldWalls.Follow();
        own.KeepCourse();
        const auto t0 = Clock::now();
        field.Step();
        const auto t1 = Clock::now();
        own.Step();
        const auto t2 = Clock::now();
        following.Step();
        const auto t3 = Clock::now();
        oldWalls.Step();
        const auto t4 = Clock::now();
        if (game) {
            game->Add(Seconds(t0, t1));
            bare->Add(Seconds(t1, t2));
            followed->Add(Seconds(t2, t3));
            followedOnOldWalls.Add(Seconds(t3, t4));
        }
        if (marbles > kDispenserMarbles) field.TopUp(marbles);
        return Seconds(t0, t1);
    };
    // The copies' first steps find every contact afresh; all run a little before timing.
    for (int step = 0; step < 30; ++step) stepAll(nullptr, nullptr, nullptr);
    Timings game;
    Timings baseline;
    Timings followed;
    double alive = 0;
    int maxVoices = 0;
    for (auto _ : state) {
        state.SetIterationTime(stepAll(&game, &baseline, &followed));
        alive += field.MarblesAlive();
        maxVoices = std::max(maxVoices, VoicesInUse(field.engine));
    }
    Report(state, "game", game);
    Report(state, "bare", baseline);
    Report(state, "follow", followed);
    Report(state, "follow_old_walls", followedOnOldWalls);
    // The game's own work: what its step takes beyond the same bodies' bare step.
    state.counters["own_work_med_ms"] = game.QuantileMs(0.5) - followed.QuantileMs(0.5);
    state.counters["old_walls_ratio_med"] =
        game.QuantileMs(0.5) / followedOnOldWalls.QuantileMs(0.5);
    state.counters["old_walls_ratio_p99"] =
        game.QuantileMs(0.99) / followedOnOldWalls.QuantileMs(0.99);
    state.counters["proxies"] = field.engine.physics().box2dWorld().GetProxyCount();
    state.counters["ratio_med"] = game.QuantileMs(0.5) / baseline.QuantileMs(0.5);
    state.counters["ratio_p99"] = game.QuantileMs(0.99) / baseline.QuantileMs(0.99);
    state.counters["follow_ratio_med"] = game.QuantileMs(0.5) / followed.QuantileMs(0.5);
    state.counters["follow_ratio_p99"] = game.QuantileMs(0.99) / followed.QuantileMs(0.99);
    state.counters["marbles"] = alive / static_cast<double>(state.iterations());
    state.counters["bare_bodies"] = own.bodyCount();
    state.counters["contacts"] = field.engine.physics().box2dWorld().GetContactCount();
    state.counters["bare_contacts"] = own.world().GetContactCount();
    state.counters["follow_contacts"] = following.world().GetContactCount();
    state.counters["awake"] = benchfield::AwakeBodies(field.engine.physics().box2dWorld());
    state.counters["bare_awake"] = benchfield::AwakeBodies(own.world());
    state.counters["follow_awake"] = benchfield::AwakeBodies(following.world());
    state.counters["peak_rss_MiB"] = benchfield::PeakRssMiB();
    state.counters["max_voices"] = maxVoices;
}
BENCHMARK(BM_GameStepVsBare)
    ->ArgName("marbles")
    ->Arg(50)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(StepsPerCase())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

Timings TimeSteps(GameField& field, int marbles, int steps) {
    Timings t;
    for (int i = 0; i < steps; ++i) {
        const auto t0 = Clock::now();
        field.Step();
        t.Add(Seconds(t0, Clock::now()));
        if (marbles > 0) field.TopUp(marbles);
    }
    return t;
}

// 2: how the step grows with the marbles spread along the run, N against 2N.
void BM_StepScaling(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    GameField field;
    field.BuildRun(kRunPieces, 0);
    Timings single;
    Timings twice;
    for (auto _ : state) {
        Fill(field, n);
        single = TimeSteps(field, n, StepsPerCase());
        Fill(field, 2 * n);
        twice = TimeSteps(field, 2 * n, StepsPerCase());
        state.SetIterationTime(twice.QuantileMs(0.5) / 1e3);
    }
    Report(state, "stepN", single);
    Report(state, "step2N", twice);
    state.counters["ratio_med"] = twice.QuantileMs(0.5) / single.QuantileMs(0.5);
    state.counters["ratio_p99"] = twice.QuantileMs(0.99) / single.QuantileMs(0.99);
}
BENCHMARK(BM_StepScaling)
    ->ArgName("N")
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// 2: what 300 static pieces add to the step of the started scene with no marbles.
void BM_StaticPiecesCost(benchmark::State& state) {
    GameField empty;
    GameField run;
    run.BuildRun(kRunPieces, 0);
    Timings bare;
    Timings pieces;
    for (auto _ : state) {
        bare = TimeSteps(empty, 0, StepsPerCase());
        pieces = TimeSteps(run, 0, StepsPerCase());
        state.SetIterationTime(pieces.QuantileMs(0.5) / 1e3);
    }
    Report(state, "empty", bare);
    Report(state, "pieces", pieces);
    state.counters["added_med_ms"] = pieces.QuantileMs(0.5) - bare.QuantileMs(0.5);
    state.counters["added_p99_ms"] = pieces.QuantileMs(0.99) - bare.QuantileMs(0.99);
}
BENCHMARK(BM_StaticPiecesCost)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// 3: one whole headless frame (1/60 s of game time: every fixed step due, every script, no
// drawing) with 1000 marbles, the process held on one core.
void BM_HeadlessFrame(benchmark::State& state) {
    const int marbles = static_cast<int>(state.range(0));
    cpu_set_t all;
    sched_getaffinity(0, sizeof all, &all);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    sched_setaffinity(0, sizeof one, &one);
    {
        GameField field;
        field.BuildRun(kRunPieces, kFullDispensers);
        Fill(field, marbles);
        Timings frames;
        for (auto _ : state) {
            const auto t0 = Clock::now();
            field.engine.RunFrame(1.0 / 60);
            const auto t1 = Clock::now();
            frames.Add(Seconds(t0, t1));
            state.SetIterationTime(Seconds(t0, t1));
            field.TopUp(marbles);
        }
        Report(state, "frame", frames);
        state.counters["physics_fingerprint"] =
            benchfield::PhysicsFingerprint(field.engine.physics().box2dWorld());
    }
    sched_setaffinity(0, sizeof all, &all);
}
BENCHMARK(BM_HeadlessFrame)
    ->ArgName("marbles")
    ->Arg(1000)
    ->Iterations(StepsPerCase())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
