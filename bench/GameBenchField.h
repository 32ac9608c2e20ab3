#pragma once

#include <box2d/box2d.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/GameSession.h"
#include "engine/math/Vec.h"
#include "engine/scene/Engine.h"

namespace tumblewick {
class GameScript;
class PieceSpawner;
}  // namespace tumblewick

namespace benchfield {

/// Per-iteration timings of one benchmark, summarised the way the figures table reports them.
class Timings {
public:
    void Add(double seconds) { samples_.push_back(seconds); }
    /// The q-quantile (0.5 median, 0.99 p99) in milliseconds; 0 when nothing was recorded.
    double QuantileMs(double q) const;
    bool empty() const { return samples_.empty(); }

private:
    std::vector<double> samples_;
};

/// The real game scene in a fresh engine, saving into its own temporary folder, started until
/// the shop is built and the first load has run.
class GameField {
    // Made before the session, which saves into it.
    std::filesystem::path folder_;

public:
    /// seed: the game's random numbers.
    explicit GameField(uint64_t seed = engine::EngineOptions{}.randomSeed);
    ~GameField();
    GameField(const GameField&) = delete;
    GameField& operator=(const GameField&) = delete;

    /// Places pieces the way buying does: each new piece continues the selected one. The run is
    /// laid out in columns from the top of the field; the first `dispensers` columns start with a
    /// dispenser of full marble limit and fastest rate, every column ends in a goal, and the
    /// pieces between cycle through the base page's track types, from the firstType-th on.
    void BuildRun(int pieces, int dispensers, int firstType = 0);
    /// Places one column of the pieces with these codes, each continuing the one before, the
    /// first with its origin at head; mirrored pieces when mirrored.
    void BuildChain(const std::vector<std::string>& codes, engine::Vec2 head, bool mirrored);
    /// Drops marbles from the marble template spread along the run (at the pieces' entrances),
    /// until `count` marbles are alive. Returns how many were dropped.
    int TopUp(int count);
    /// Marbles alive, by the game's tag.
    int MarblesAlive();
    /// Switches every dispenser's releases on or off.
    void SetDispensersEnabled(bool enabled);
    /// One frame of one fixed physics step: physics, contact messages, every script.
    void Step();
    /// Waits for the save manager's queued file work.
    void FlushSaves();

    const std::filesystem::path& folder() const { return folder_; }

    tumblewick::GameSession session;
    engine::Engine& engine = session.engine;
    tumblewick::GameScript* game = nullptr;
    tumblewick::PieceSpawner* spawner = nullptr;
    /// Entrances of the placed track pieces, where dropped marbles start.
    std::vector<engine::Vec2> entrances;
    /// Moves every run built later by this much: the same run a little elsewhere tells how far
    /// rounding alone moves a figure.
    engine::Vec2 shift;

private:
    void Spawn(const std::string& code, bool mirrored = false);
    void NoteEntrance();

    int dropped_ = 0;
};

/// The bodies, shapes and joints of a running engine's physics world copied into a world of its
/// own, with the same layer filter and iteration counts and no game logic: the baseline the
/// game's step is measured against. Between steps the copy either keeps its own course
/// (`KeepCourse`) or takes the game's state (`Follow`); neither is part of its timed step.
class BareWorld {
public:
    /// How the copy builds the game's walls (rows of two-sided segments that keep their
    /// neighbours as ghost vertices): the same way, or the way the game built them before, as
    /// two of Box2D's one-sided chains facing apart.
    enum class Walls { Same, OneSidedChainPairs };
    BareWorld(engine::Engine& source, std::vector<engine::Vec2> entrances,
              Walls walls = Walls::Same);
    ~BareWorld();
    /// The copy's marbles go their own way, as the game's would without its scripts: one that
    /// falls off the field, or has sat in a goal's entrance for as long as the game's marbles
    /// drain, comes back at an entrance, as the benchmark drops new marbles there.
    void KeepCourse();
    /// Every moving body takes the game's state (pose, speed, awake or asleep, switched on or
    /// off, layer); bodies the game made since get twins (their shapes, not their joints) and
    /// those it removed lose theirs. Stepped next, the copy steps the same bodies in the same
    /// state as the game's next step does, so the two times differ by the game's own work.
    void Follow();
    /// One fixed step of the copy.
    void Step();
    /// Has Box2D pair every shape made since, its own way, as the copy's next step would first.
    void PairNewShapes();
    int bodyCount() const { return world_.GetBodyCount(); }
    /// The copy's world, to read.
    const b2World& world() const { return world_; }

private:
    class Filter;
    struct Twin {
        b2Body* body;
        int round;  // the last Follow that found the original
    };
    b2Body* Copy(const b2Body& original);
    void CopyWallsAsChainPairs(const b2Body& original, b2Body& twin);

    const b2World& source_;
    std::unique_ptr<Filter> filter_;
    b2World world_;
    std::unordered_map<const b2Body*, Twin> twins_;  // of the source's moving bodies
    std::vector<b2Body*> dynamic_;
    std::vector<float> drainingFor_;  // seconds in a goal, per dynamic body; -1 outside
    std::vector<engine::Vec2> entrances_;
    int velocityIterations_;
    int positionIterations_;
    int round_ = 0;
    Walls walls_;
};

/// Timed iterations of a case: fullRun, or the count in TUMBLEWICK_BENCH_STEPS (the smoke run).
int CaseIterations(int fullRun);

/// Dynamic bodies of the world that are awake now.
int AwakeBodies(const b2World& world);

/// A fingerprint of the world's physical state, in contact-list order: every contact's shapes
/// and every body's pose, speed and sleep. Two runs that step alike give the same figure; a
/// change to the game's own work that leaves the physics alone must leave it unchanged.
double PhysicsFingerprint(const b2World& world);

/// Peak resident set of the process so far, in MiB.
double PeakRssMiB();

}  // namespace benchfield
