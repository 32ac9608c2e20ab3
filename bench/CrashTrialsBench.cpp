// Crash trials: the real game, headless, killed with SIGKILL at random moments and at the file
// events of its saves and rotations (a temporary file created, closed, renamed into place).
// After each kill every save file must read whole and the manual save must still hold the run.
// Not timed work: each iteration is one trial, and the counters are what it reports.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "persistence/SaveEncoding.h"
#include "persistence/SaveText.h"
#include "pieces/Catalogue.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPieces = 12;

// A run of starter slides with a few points, saved as the game would.
std::string SeedSave() {
    // Goes through the game's own save text and encoding, so the trial starts from a file the game
    // can load. Check later compares against the 12 pieces and 1000 points set here.
    tumblewick::SaveGame game;
    game.misc.LastVersion = "1.7";
    game.misc.TotalPts = 1000;
    game.misc.EpocTime = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    game.misc.MusicOn = game.misc.SFXOn = game.misc.PointPopups = true;
    for (const auto& page : {tumblewick::BasePage(), tumblewick::FunPage()})
        for (const auto& entry : page) game.upgrades.push_back({std::string(entry.code), 1, 100});
    for (int i = 0; i < kPieces; ++i) {
        tumblewick::PieceData piece;
        piece.Name = "ID002_TubeSlide4x2(Clone)" + std::to_string(i + 1);
        // Spaces the pieces 5 apart in a row, from x -30 for the first to 25 for the twelfth.
        piece.Position = {static_cast<float>(i * 5 - 30), 10, 0};
        game.pieces.push_back(piece);
    }
    return tumblewick::Encode(tumblewick::WriteSaveText(game));
}

fs::path GameBinary() {
    // Goes up two levels from the running benchmark: from build/bench/x the game is expected at
    // build/tumblewick. canonical resolves the /proc link to the real path first.
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "tumblewick";
}

pid_t StartGame(const fs::path& binary, const fs::path& data) {
    const pid_t child = fork();
    // The parent leaves here with the child's id; what follows runs in the child, up to the point
    // where execl replaces it with the game.
    if (child != 0) return child;
    const std::string dataDir = data.string();
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execl(binary.c_str(), "tumblewick", "--headless", "--data-dir", dataDir.c_str(), "--scene",
          "Final Scene", "--seconds", "100000", static_cast<char*>(nullptr));
    // Reached when execl fails. _exit skips the exit handlers and the flushing of buffers copied
    // from the parent, which exit would run a second time.
    _exit(127);
}

// Waits until the count-th file event in the folder (or the deadline), then returns.
void WaitForFileEvent(int watch, int count, std::chrono::steady_clock::time_point deadline) {
    // The kernel writes whole inotify_event records into the buffer, so it must be aligned for
    // them.
    alignas(inotify_event) char buffer[4096];
    while (count > 0 && std::chrono::steady_clock::now() < deadline) {
        pollfd p{watch, POLLIN, 0};
        // Waking after at most 50 ms lets the loop notice the deadline even when the folder stays
        // quiet.
        if (poll(&p, 1, 50) <= 0) continue;
        const ssize_t got = read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < got && count > 0;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            --count;
            // Records vary in length, as a file name of len bytes follows the fixed part. One read
            // may return several, and the loop stops inside the batch once count reaches zero.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

struct TrialResult {
    bool torn = false;
    bool lost = false;
};

// Reads back what the kill left behind. A .json file that does not decode and parse counts as
// torn, and files whose names start with MetaSave are skipped. The run counts as lost if the
// manual save is missing, has other than 12 pieces or has under 1000 points; points earned since
// the start are fine.
TrialResult Check(const fs::path& data) {
    TrialResult result;
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json" || name.starts_with("MetaSave")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string code{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        const auto reading =
            tumblewick::ReadSaveText(tumblewick::saveStringAnalysis(code), 37,
                                     std::chrono::duration_cast<std::chrono::seconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count());
        if (reading.outcome != tumblewick::SaveTextReading::Outcome::Read) result.torn = true;
        if (name == "ManualSave00.json" &&
            (reading.game.pieces.size() != kPieces || reading.game.misc.TotalPts < 1000))
            result.lost = true;
    }
    if (!fs::exists(data / "ManualSave00.json")) result.lost = true;
    return result;
}

void BM_CrashTrials(benchmark::State& state) {
    const fs::path binary = GameBinary();
    if (!fs::exists(binary)) {
        state.SkipWithError("the game binary is not beside the benchmarks");
        return;
    }
    const std::string seed = SeedSave();
    // A fixed seed repeats the same sequence of event counts and delays from run to run, though
    // the game's own timing still varies.
    std::mt19937 random(20260101);
    int64_t trials = 0, onFileEvents = 0, torn = 0, lost = 0;
    for (auto _ : state) {
        // The process id in the name keeps two benchmark runs at the same time out of each other's
        // folder.
        const fs::path data = fs::temp_directory_path() / ("tw-crash-" + std::to_string(getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(data / "ManualSave00.json", std::ios::binary) << seed;
        // Close-on-exec keeps the descriptor out of the game started below.
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // The watch is added after the seed save is written and before the game starts, so the
        // seed's own events are not counted and none of the game's are missed.
        inotify_add_watch(watch, data.c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO);
        const pid_t game = StartGame(binary, data);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Alternates the two ways of choosing the moment: with 200 trials, 100 wait for a file
        // event and 100 for a delay of 0.2 to 4 s.
        if (trials % 2 == 0) {
            // At a file event: anywhere in the first saves and the first rotations.
            WaitForFileEvent(watch, std::uniform_int_distribution<int>(1, 120)(random), deadline);
            ++onFileEvents;
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(
                std::uniform_int_distribution<int>(200000, 4000000)(random)));
        }
        kill(game, SIGKILL);
        // Waits until the process is gone, so Check reads files that no one is still writing, and
        // no zombie is left for the next trial.
        waitpid(game, nullptr, 0);
        close(watch);
        const TrialResult result = Check(data);
        torn += result.torn;
        lost += result.lost;
        ++trials;
        fs::remove_all(data);
    }
    state.counters["trials"] = static_cast<double>(trials);
    state.counters["on_file_events"] = static_cast<double>(onFileEvents);
    state.counters["torn_files"] = static_cast<double>(torn);
    state.counters["runs_lost"] = static_cast<double>(lost);
    // Marks the whole benchmark as failed, so one bad trial in 200 shows without reading the
    // counters.
    if (torn || lost) state.SkipWithError("a kill left a torn file or lost the run");
}
// Real time is used because a trial is spent waiting on another process, which costs this one
// hardly any CPU time.
BENCHMARK(BM_CrashTrials)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
