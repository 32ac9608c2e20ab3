/*
 * Takes a start of the game from its arguments to its exit status. Help and version are answered
 * before the data folder is touched; after them the folder is made ready, the log opened, the
 * scene loaded and the game loop run. A step that fails returns at once, so later steps can rely
 * on the earlier ones.
 */
#include "core/Launch.h"

#include <cstdio>
#include <memory>
#include <variant>

#include "core/DemoScene.h"
#include "engine/app/FrontEnd.h"
#include "engine/app/GameRunner.h"
#include "engine/app/LaunchOptions.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"

namespace tumblewick {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitCannotStart = 1;
constexpr int kExitBadArguments = 2;

std::unique_ptr<engine::FrontEnd> MakeFrontEnd(const engine::LaunchOptions& options) {
    if (!options.headless)
        engine::Log::Warning("no window front end in this build yet; running headless");
    return std::make_unique<engine::HeadlessFrontEnd>();
}

}  // namespace

int Launch(std::span<const std::string_view> args) {
    engine::ParseResult parsed = engine::ParseLaunchOptions(args);
    if (auto* error = std::get_if<engine::LaunchError>(&parsed)) {
        std::fprintf(stderr, "tumblewick: %s (try --help)\n", error->message.c_str());
        return kExitBadArguments;
    }
    // std::get throws when the variant holds another type, so the error has to be returned before
    // this.
    const auto& options = std::get<engine::LaunchOptions>(parsed);
    if (options.help) {
        std::fputs(engine::LaunchUsage().c_str(), stdout);
        return kExitOk;
    }
    if (options.version) {
        std::printf("tumblewick %s\n", TUMBLEWICK_VERSION);
        return kExitOk;
    }

    // A folder given on the command line wins over the default location, which may be empty.
    std::optional<std::filesystem::path> root =
        options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir)
                        : engine::DataFolder::DefaultLocation();
    if (!root) return kExitCannotStart;
    engine::DataFolder dataFolder(*root);
    if (!dataFolder.EnsureCreated()) {
        std::fprintf(stderr, "tumblewick: cannot use the data folder %s\n", root->c_str());
        return kExitCannotStart;
    }
    engine::Log::OpenFile(dataFolder);
    engine::Log::Info(std::string("Tumblewick ") + TUMBLEWICK_VERSION + " starting");

    engine::Engine engine;
    // Registration comes before loading, because scenes are found by name and the default name is
    // the demo scene's.
    RegisterDemoScene(engine);
    std::string scene = options.scene.value_or(kDemoSceneName);
    if (!engine.LoadSceneNow(scene)) {
        std::fprintf(stderr, "tumblewick: there is no scene named \"%s\"\n", scene.c_str());
        // The name can come from the command line, so an unknown one counts as a bad argument.
        return kExitBadArguments;
    }

    auto frontEnd = MakeFrontEnd(options);
    engine::RunLimits limits{options.frames, options.seconds};
    int64_t frames = engine::RunGame(engine, *frontEnd, limits);
    engine::Log::Info("quit in order after " + std::to_string(frames) + " frames");
    engine::Log::CloseFile();
    return kExitOk;
}

}  // namespace tumblewick
