// How the game plays rather than how fast: a single marble's time through one piece, and what a
// five-dispenser run earns, how long its marbles take and how many it loses. Changes to the
// physics compare these before and after; nothing here is timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/GameBenchField.h"
#include "economy/Wallet.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "pieces/Catalogue.h"

namespace {

using benchfield::GameField;

constexpr double kFeelFrame = 1.0 / 60;  // one headless frame of game time

// TUMBLEWICK_FEEL_SHIFT_MM moves every field by that many millimetres to the right: comparing a
// run with its shifted copy shows how much of a change is rounding, which the marbles' paths
// amplify, rather than a change of behaviour.
engine::Vec2 Shift() {
    const char* mm = std::getenv("TUMBLEWICK_FEEL_SHIFT_MM");
    return {mm ? static_cast<float>(std::atof(mm)) * 1e-3f : 0.0f, 0};
}

// TUMBLEWICK_FEEL_ORDER=N (N > 0) remakes the walls of every piece in another order once the
// field is built: with odd N each wall's two one-sided chains are made the other way round (its
// points reversed), and a piece's solid colliders are remade in an order shuffled by N. The
// walls stay where they are; only the order in which Box2D pairs and solves a marble's contacts
// changes, and the marbles' paths amplify that order as they amplify rounding.
void Reorder(GameField& field) {
    const char* value = std::getenv("TUMBLEWICK_FEEL_ORDER");
    const int order = value ? std::atoi(value) : 0;
    if (order <= 0) return;
    std::mt19937 random(static_cast<unsigned>(order));
    for (engine::GameObject* piece : field.engine.FindGameObjectsWithTag("slideTag")) {
        std::vector<engine::Collider2D*> colliders;
        piece->GetComponentsInChildren(colliders);
        // Moving parts (wheels) keep their bodies as they are.
        std::erase_if(colliders, [](const engine::Collider2D* c) {
            const engine::Rigidbody2D* body = c->attachedRigidbody();
            return c->isTrigger() || !c->enabled() ||
                   (body && body->bodyType() != engine::RigidbodyType2D::Static);
        });
        if (order % 2 == 1)
            for (engine::Collider2D* c : colliders)
                if (auto* edge = dynamic_cast<engine::EdgeCollider2D*>(c)) {
                    std::vector<engine::Vec2> points = edge->points();
                    std::reverse(points.begin(), points.end());
                    edge->SetPoints(std::move(points));
                }
        std::shuffle(colliders.begin(), colliders.end(), random);
        for (engine::Collider2D* c : colliders) c->SetEnabled(false);
        for (engine::Collider2D* c : colliders) c->SetEnabled(true);
    }
}

// What became of one marble, in game seconds since the watch began (-1: never).
struct MarbleLog {
    double born = -1;
    double enteredPiece = -1;  // left the watched piece's entrance
    double leftPiece = -1;     // then left its exit
    double goal = -1;          // entered a goal's mouth
    bool gone = false;
    std::string lastLeft;  // type code of the piece whose trigger it left last
};

class MarbleWatcher final : public engine::Component {
public:
    MarbleLog* log = nullptr;
    std::string piece;  // the watched piece's name; empty for none
    const double* clock = nullptr;

    void OnTriggerEnter2D(engine::Collider2D& other) override {
        if (!log) return;
        engine::GameObject& region = other.gameObject();
        if (region.name() == "InBlock" &&
            region.root().name().find(tumblewick::kGoalCode) != std::string::npos && log->goal < 0)
            log->goal = *clock;
    }
    void OnTriggerExit2D(engine::Collider2D& other) override {
        if (!log) return;
        engine::GameObject& region = other.gameObject();
        if (region.name() == "InBlock" || region.name() == "OutBlock")
            log->lastLeft = region.name().substr(0, 1) + region.root().name().substr(0, 5);
        if (piece.empty() || region.root().name() != piece || log->leftPiece >= 0) return;
        if (region.name() == "InBlock") log->enteredPiece = *clock;
        if (region.name() == "OutBlock" && log->enteredPiece >= 0) log->leftPiece = *clock;
    }
    void OnDestroy() override {
        if (log) log->gone = true;
    }
};

// Runs frames and gives every new marble a watcher and a log.
class Watch {
public:
    explicit Watch(GameField& field) : field_(field) {}
    // The field outlives the watch, and its marbles leave their regions as it is torn down:
    // their watchers must not write to logs that are gone by then.
    ~Watch() {
        for (engine::GameObject* marble : field_.engine.FindGameObjectsWithTag("ballTag"))
            if (auto* watcher = marble->GetComponent<MarbleWatcher>()) watcher->log = nullptr;
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    std::deque<MarbleLog> logs;
    std::string piece;

    void Run(double seconds) {
        const double until = clock_ + seconds;
        while (clock_ < until) {
            field_.engine.RunFrame(kFeelFrame);
            clock_ += kFeelFrame;
            for (engine::GameObject* marble : field_.engine.FindGameObjectsWithTag("ballTag")) {
                if (marble->GetComponent<MarbleWatcher>()) continue;
                logs.emplace_back();
                logs.back().born = clock_;
                auto& watcher = marble->AddComponent<MarbleWatcher>();
                watcher.log = &logs.back();
                watcher.piece = piece;
                watcher.clock = &clock_;
            }
        }
    }

private:
    GameField& field_;
    double clock_ = 0;
};

// The pieces whose feel a change of the walls could alter: loops, helix, half-pipe, slides,
// zigzag and waves.
const std::vector<std::string> kFeelPieces = {"ID005", "ID011", "ID110", "ID120", "ID100",
                                              "ID007", "ID003", "ID016", "ID017", "ID019",
                                              "ID021", "ID018", "ID025", "ID028", "ID105"};

// One marble dropped onto a starter slide, through one piece, into a goal: its time from the
// piece's entrance to its exit, and whether it reached the goal (piece_s < 0: it did not pass).
void BM_FeelSingleDrop(benchmark::State& state) {
    const bool mirrored = state.range(0) != 0;
    for (auto _ : state) {
        for (const std::string& code : kFeelPieces) {
            GameField field;
            field.shift = Shift();
            field.BuildChain({std::string(tumblewick::kStarterSlideCode), code,
                              std::string(tumblewick::kGoalCode)},
                             {0, 20}, mirrored);
            Reorder(field);
            Watch watch(field);
            for (engine::GameObject* p : field.engine.FindGameObjectsWithTag("slideTag"))
                if (p->name().rfind(code, 0) == 0) watch.piece = p->name();
            field.TopUp(1);
            watch.Run(kFeelFrame);
            for (int second = 0; second < 40 && !watch.logs.empty() && !watch.logs[0].gone;
                 ++second)
                watch.Run(1.0);
            const MarbleLog log = watch.logs.empty() ? MarbleLog{} : watch.logs[0];
            const bool passed = log.leftPiece >= 0;
            state.counters[code + "_s"] = passed ? log.leftPiece - log.enteredPiece : -1;
            state.counters[code + "_goal"] = passed && log.goal >= 0 ? 1 : 0;
        }
    }
}
BENCHMARK(BM_FeelSingleDrop)->ArgName("mirrored")->Arg(0)->Arg(1)->Iterations(1);

// A 50-piece run with five full dispensers for the given game seconds; the seed picks the game's
// random numbers and where the run's cycle of track types starts.
void RunFiveDispensers(benchmark::State& state, uint64_t seed, int seconds) {
    for (auto _ : state) {
        GameField field(seed * 7919 + 1);
        field.shift = Shift();
        field.BuildRun(50, 5, static_cast<int>(seed));
        Reorder(field);
        auto* wallet = field.engine.FindObjectOfType<tumblewick::Wallet>();
        const double start = wallet ? wallet->totalPoints : 0;
        Watch watch(field);
        watch.Run(static_cast<double>(benchfield::CaseIterations(seconds)));
        int finished = 0;
        int lost = 0;
        double travel = 0;
        std::map<std::string, int> lostAfter;
        for (const MarbleLog& log : watch.logs) {
            if (!log.gone) continue;
            if (log.goal >= 0) {
                ++finished;
                travel += log.goal - log.born;
            } else {
                ++lost;
                ++lostAfter[log.lastLeft.empty() ? "none" : log.lastLeft];
            }
        }
        // Where the lost marbles were last seen: I or O for the entrance or the exit, and the
        // piece's type code.
        for (const auto& [where, count] : lostAfter) state.counters["lost_after_" + where] = count;
        state.counters["income"] = wallet ? wallet->totalPoints - start : 0;
        state.counters["released"] = static_cast<double>(watch.logs.size());
        state.counters["finished"] = finished;
        state.counters["lost"] = lost;
        state.counters["lost_share"] = finished + lost > 0 ? double(lost) / (finished + lost) : 0;
        state.counters["travel_s"] = finished > 0 ? travel / finished : 0;
    }
}

// 300 game seconds: what the run earns, how long its marbles take and how many it loses.
void BM_FeelFiveDispenserRun(benchmark::State& state) {
    RunFiveDispensers(state, static_cast<uint64_t>(state.range(0)), 300);
}
BENCHMARK(BM_FeelFiveDispenserRun)->ArgName("seed")->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Iterations(1);

// The same run for half an hour of game time, for the marbles it loses once every piece has
// seen many of them.
void BM_FeelSoak(benchmark::State& state) {
    RunFiveDispensers(state, static_cast<uint64_t>(state.range(0)), 1800);
}
BENCHMARK(BM_FeelSoak)->ArgName("seed")->Arg(5)->Arg(6)->Iterations(1);

}  // namespace
