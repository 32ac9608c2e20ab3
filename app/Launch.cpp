/*
 * Takes the game from its command line to its exit status. Launch parses the options, prepares the
 * data folder and the log, sets up the engine's services, loads the first scene, reads the play
 * script if there is one, and then lets RunGame drive the frames. The order matters: the services
 * are configured before the scene loads, and the window opens after scene and script have been
 * accepted. A step that fails ends the launch with a message on stderr, save for a missing default
 * data location, which ends it with the status alone.
 */
#include "app/Launch.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <variant>

#include "app/DemoScene.h"
#include "app/GameState.h"
#include "core/RevealControl.h"
#include "engine/app/FrontEnd.h"
#include "engine/app/GameRunner.h"
#include "engine/app/LaunchOptions.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/SdlFrontEnd.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "look/TitleScreenScript.h"
#include "races/ChatSettings.h"
#include "services/GameContent.h"
#include "services/SaveFolder.h"

namespace tumblewick {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitCannotStart = 1;
// Also returned for an unknown scene and for a script path that cannot be read, since both come
// from the command line.
constexpr int kExitBadArguments = 2;
constexpr int kExitScriptFailed = 3;

// Gives null when the window cannot be created, which the caller has to check.
std::unique_ptr<engine::FrontEnd> MakeFrontEnd(engine::Engine& engine,
                                               const engine::LaunchOptions& options) {
    if (options.headless) return std::make_unique<engine::HeadlessFrontEnd>();
    return engine::SdlFrontEnd::Create(engine);
}

// Every launch plays differently: the bonus pieces' daily spots, rainbow paint and the spread
// of new pieces draw from this. Tests make their own engines with seeds of their own.
uint64_t SeedFromSystem() {
    std::random_device device;
    // The device yields 32 bits a call, so two draws fill the 64-bit seed: the first the upper
    // half, the second the lower.
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

int Launch(std::span<const std::string_view> args) {
    engine::ParseResult parsed = engine::ParseLaunchOptions(args);
    if (auto* error = std::get_if<engine::LaunchError>(&parsed)) {
        std::fprintf(stderr, "tumblewick: %s\n", error->message.c_str());
        return kExitBadArguments;
    }
    const auto& options = std::get<engine::LaunchOptions>(parsed);
    // Help and version answer before the data folder is touched, so they create no files. With
    // both given, help wins.
    if (options.help) {
        std::fputs(engine::LaunchUsage().c_str(), stdout);
        return kExitOk;
    }
    if (options.version) {
        std::printf("tumblewick %s\n", TUMBLEWICK_VERSION);
        return kExitOk;
    }

    // A folder named on the command line replaces the system's default location, which may itself
    // be missing.
    std::optional<std::filesystem::path> root =
        options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir)
                        : engine::DataFolder::DefaultLocation();
    if (!root) return kExitCannotStart;
    engine::DataFolder dataFolder(*root);
    if (!dataFolder.EnsureCreated()) {
        std::fprintf(stderr, "tumblewick: cannot use the data folder %s\n", root->c_str());
        return kExitCannotStart;
    }
    // The log lives in the data folder, so it can open once that folder exists and not before.
    engine::Log::OpenFile(dataFolder);
    engine::Log::Info(std::string("Tumblewick ") + TUMBLEWICK_VERSION + " starting");

    engine::Engine engine({.randomSeed = SeedFromSystem()});
    if (!options.headless) engine.Service<engine::Audio>().OpenSoundDevice();
    // The save folder and the chat overrides are set before LoadSceneNow, so components that
    // awaken with the scene find them in place.
    engine.Service<SaveFolder>().SetFolder(dataFolder);
    engine.Service<ChatLaunchOverrides>().overrides = {
        options.chatHost,
        options.chatPort ? std::optional<uint16_t>(static_cast<uint16_t>(*options.chatPort))
                         : std::nullopt,
        options.chatTls, options.chatServerName, options.chatCa};
    engine::UseContentScenes(engine, engine.Service<GameContent>().resources());
    // Registered next to the content's scenes before the load below, so that the scene option can
    // name the demo too.
    RegisterDemoScene(engine);
    std::string scene = options.scene.value_or(TitleScreenScript::kTitleScene);
    if (!engine.LoadSceneNow(scene)) {
        std::fprintf(stderr, "tumblewick: there is no scene named \"%s\"\n", scene.c_str());
        return kExitBadArguments;
    }

    std::unique_ptr<engine::ScriptPlayer> player;
    if (options.script) {
        // The error_code overload reports a missing path as false where the plain one could throw;
        // a folder is turned down here as well.
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(*options.script, ignored)) {
            std::fprintf(stderr, "tumblewick: --script %s is not a script file\n",
                         options.script->c_str());
            return kExitBadArguments;
        }
        std::ifstream file(*options.script, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        // Tests the file's state, not the text's: an empty file marks text as failed but leaves
        // file good, so it goes on to the parser as an empty script.
        if (!file) {
            std::fprintf(stderr, "tumblewick: cannot read the script %s\n",
                         options.script->c_str());
            return kExitBadArguments;
        }
        engine::ParsedScript script = engine::ParseScript(text.str());
        if (auto* error = std::get_if<std::string>(&script)) {
            std::fprintf(stderr, "tumblewick: script %s: %s\n", options.script->c_str(),
                         error->c_str());
            return kExitScriptFailed;
        }
        auto& commands = std::get<std::vector<engine::ScriptCommand>>(script);
        // Checks input names against the current bindings before a frame runs, so a misspelt name
        // ends the launch at once and not halfway through the play.
        const std::string unknown =
            engine::UnknownInputName(commands, engine.Service<engine::Input>().state().bindings());
        if (!unknown.empty()) {
            std::fprintf(stderr, "tumblewick: script %s: %s\n", options.script->c_str(),
                         unknown.c_str());
            return kExitScriptFailed;
        }
        player = std::make_unique<engine::ScriptPlayer>(std::move(commands), GameStateJson,
                                                        RevealControl);
    }

    auto frontEnd = MakeFrontEnd(engine, options);
    if (!frontEnd) {
        engine::Log::Error("The game window could not open");
        std::fputs("tumblewick: cannot open the game window (try --headless)\n", stderr);
        return kExitCannotStart;
    }
    engine::RunLimits limits{options.frames, options.seconds};
    // Without a script player is null and the limits and the front end alone decide when the run
    // ends.
    int64_t frames = engine::RunGame(engine, *frontEnd, limits, player.get());
    engine::Log::Info("quit in order after " + std::to_string(frames) + " frames");
    engine::Log::CloseFile();
    // A script can still fail while it plays, so its outcome is read after the run and turned into
    // the exit status.
    if (player && player->failure()) {
        std::fprintf(stderr, "tumblewick: script %s: %s\n", options.script->c_str(),
                     player->failure()->c_str());
        return kExitScriptFailed;
    }
    return kExitOk;
}

}  // namespace tumblewick
