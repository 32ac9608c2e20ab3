/*
 * Starts the game scene in an engine of its own and runs it up to the end of its first load. Load
 * sets the save folder, registers the scene and finds its GameScript; WaitForFirstLoad then runs
 * frames until that script reports the load done. Start chains the two and stops at the first
 * failure.
 */
#include "app/GameSession.h"

#include "core/GameScript.h"
#include "engine/platform/DataFolder.h"
#include "engine/resources/Resources.h"
#include "services/GameContent.h"
#include "services/SaveFolder.h"

namespace tumblewick {

GameSession::GameSession(const std::filesystem::path& dataFolder, GameSessionOptions options)
    : engine({.wallClock = options.wallClock, .randomSeed = options.seed}),
      dataFolder_(dataFolder) {}

engine::Result<GameScript*> GameSession::Load(const std::string& sceneName) {
    engine.Service<SaveFolder>().SetFolder(engine::DataFolder(dataFolder_));
    engine::Resources& resources = engine.Service<GameContent>().resources();
    // Cleared so that an error from an earlier Load cannot fail this one.
    loadError_.clear();
    // The callback returns nothing, so a content error travels through loadError_ and is checked
    // after LoadSceneNow.
    engine.RegisterScene(sceneName, [this, &resources](engine::Engine& e) {
        auto roots = engine::LoadSceneFromContent(e, resources, kScene);
        if (!roots.ok()) loadError_ = roots.error();
    });
    if (!engine.LoadSceneNow(sceneName) || !loadError_.empty())
        return engine::Failure{"the game scene did not load: " + loadError_};
    game = engine.FindObjectOfType<GameScript>();
    if (!game) return engine::Failure{"the game scene has no GameScript"};
    return game;
}

bool GameSession::WaitForFirstLoad(double frameSeconds) {
    if (!game) return false;
    // Counts game time, not real time: frames of 1/60 s give up after about 3600. frameSeconds
    // must be above zero, since t grows by nothing else.
    for (double t = 0; t < kFirstLoadBudgetSeconds && !game->firstLoadDone(); t += frameSeconds)
        engine.RunFrame(frameSeconds);
    return game->firstLoadDone();
}

engine::Result<GameScript*> GameSession::Start(double frameSeconds, const std::string& sceneName) {
    auto loaded = Load(sceneName);
    if (!loaded.ok()) return loaded;
    if (!WaitForFirstLoad(frameSeconds)) return engine::Failure{"the first load never ran"};
    return game;
}

}  // namespace tumblewick
