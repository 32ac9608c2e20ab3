// The game's folders are layered (README, "Architecture"): a folder includes only folders below
// it, so the include graph between folders has no cycle, and a call that must go back up goes
// through an interface the lower folder declares. These tests read the #include lines of the
// source tree and name every file and include that breaks the order.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// Bottom to top, as README draws them.
constexpr std::array<std::string_view, 10> kLayers = {
    "engine", "services", "persistence", "economy", "look",
    "pieces", "marbles",  "core",        "races",   "app"};

/// The folders besides the game that may include anything of it.
constexpr std::array<std::string_view, 4> kOutsideGame = {"tests", "bench", "fuzz", "tools"};

std::optional<size_t> LayerOf(std::string_view folder) {
    auto it = std::find(kLayers.begin(), kLayers.end(), folder);
    if (it == kLayers.end()) return std::nullopt;
    return static_cast<size_t>(it - kLayers.begin());
}

/// One `#include "folder/..."` line of a file of the tree.
struct Include {
    std::string file;    // relative to the source root, e.g. "pieces/SlideScript.cpp"
    std::string folder;  // the file's top-level folder
    std::string target;  // the included path, e.g. "core/GameScript.h"
    std::string targetFolder;
};

std::vector<Include> IncludesUnder(std::string_view folder) {
    static const std::regex kLine(R"(^\s*#\s*include\s*"(([a-z]+)/[^"]+)\")");
    const fs::path root(TUMBLEWICK_SOURCE_DIR);
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
            continue;
        std::ifstream in(path);
        std::string line;
        std::smatch match;
        while (std::getline(in, line))
            if (std::regex_search(line, match, kLine))
                found.push_back({fs::relative(path, root).generic_string(), std::string(folder),
                                 match[1], match[2]});
    }
    std::sort(found.begin(), found.end(),
              [](const Include& a, const Include& b) { return a.file < b.file; });
    return found;
}

TEST(Layering, EveryFolderIncludesOnlyFoldersBelowIt) {
    for (std::string_view folder : kLayers) {
        const size_t layer = *LayerOf(folder);
        const std::vector<Include> includes = IncludesUnder(folder);
        EXPECT_FALSE(includes.empty()) << folder << "/ has no includes: is the source root right?";
        for (const Include& include : includes) {
            const std::optional<size_t> target = LayerOf(include.targetFolder);
            if (!target || *target <= layer) continue;
            ADD_FAILURE() << include.file << " includes \"" << include.target
                          << "\": " << include.targetFolder << "/ is above " << folder << "/";
        }
    }
}

TEST(Layering, TheFolderGraphHasNoCycle) {
    // Holds whenever the test above does; said on its own so that a change of the order above
    // cannot hide a cycle. Depth-first search over folder -> included folder.
    std::map<std::string, std::map<std::string, std::string>> edges;  // to -> one file showing it
    for (std::string_view folder : kLayers)
        for (const Include& include : IncludesUnder(folder))
            if (LayerOf(include.targetFolder) && include.targetFolder != folder)
                edges[include.folder].emplace(
                    include.targetFolder, include.file + " includes \"" + include.target + "\"");
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        for (const auto& [to, shown] : edges[folder]) {
            if (state[to] == 1) {
                std::string cycle;
                for (auto it = std::find(path.begin(), path.end(), to); it != path.end(); ++it)
                    cycle += *it + " -> ";
                ADD_FAILURE() << "cycle " << cycle << to << ", closed by " << shown;
            } else if (state[to] == 0) {
                visit(to);
            }
        }
        path.pop_back();
        state[folder] = 2;
    };
    for (std::string_view folder : kLayers)
        if (state[std::string(folder)] == 0) visit(std::string(folder));
}

TEST(Layering, OnlyTheCoreAndStartUpIncludeTheController) {
    for (std::string_view folder : kLayers) {
        if (folder == "core" || folder == "app") continue;
        for (const Include& include : IncludesUnder(folder))
            if (include.target == "core/GameScript.h")
                ADD_FAILURE() << include.file << " includes \"core/GameScript.h\"";
    }
}

TEST(Layering, TheGameNeverIncludesTestsOrTools) {
    for (std::string_view folder : kLayers)
        for (const Include& include : IncludesUnder(folder))
            if (std::find(kOutsideGame.begin(), kOutsideGame.end(), include.targetFolder) !=
                kOutsideGame.end())
                ADD_FAILURE() << include.file << " includes \"" << include.target << "\"";
}

}  // namespace
