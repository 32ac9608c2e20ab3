#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/resources/Result.h"
#include "engine/scene/Engine.h"

namespace engine {
class WallClock;
}

namespace tumblewick {

class GameScript;

/// What a session runs on besides its data folder; the defaults are the game's own.
struct GameSessionOptions {
    /// The calendar clock saves and idle income read; nullptr uses the system's.
    engine::WallClock* wallClock = nullptr;
    /// Seed of the game's random numbers: the same seed plays the same session.
    uint64_t seed = engine::EngineOptions{}.randomSeed;
};

/// The game scene in an engine of its own, saving into a data folder, without a window or
/// sound device: one launch of the game as a player starts it, for tests, benchmarks and tools.
/// Frames run only when the owner runs them, so a session is as repeatable as its clock and seed.
class GameSession {
public:
    static constexpr const char* kScene = "Final Scene";
    /// Game seconds the first load may take before the session counts as stuck: the shop is
    /// built one button a frame first, and the load then waits for more than 0.1 s.
    static constexpr double kFirstLoadBudgetSeconds = 60;

    explicit GameSession(const std::filesystem::path& dataFolder, GameSessionOptions options = {});
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Points the saves at the data folder and loads the game scene under sceneName (the
    /// content is always the game scene's; another name keeps its saves apart). Its components
    /// have awoken but not started. The failure names what did not load.
    engine::Result<GameScript*> Load(const std::string& sceneName = kScene);
    /// Runs frames of frameSeconds until the first load has run, at most
    /// kFirstLoadBudgetSeconds of game time; whether it ran.
    bool WaitForFirstLoad(double frameSeconds);
    /// Load, then WaitForFirstLoad.
    engine::Result<GameScript*> Start(double frameSeconds, const std::string& sceneName = kScene);

    engine::Engine engine;
    /// The game's controller once the scene has loaded.
    GameScript* game = nullptr;

private:
    std::filesystem::path dataFolder_;
    std::string loadError_;
};

}  // namespace tumblewick
