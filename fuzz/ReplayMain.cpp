// fuzz_replay TARGET DIR...: runs a fuzz target over every file of the folders (its corpus and
// the reproducers of what it found), as the test suite does; exits 1 when a target is unknown.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/FuzzTarget.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET DIR...\n");
        return 2;
    }
    const fuzz::Target target = fuzz::Find(argv[1]);
    if (!target) {
        std::fprintf(stderr, "fuzz_replay: no target named %s\n", argv[1]);
        return 1;
    }
    int inputs = 0;
    for (int i = 2; i < argc; ++i) {
        // A target without findings has no findings folder: git keeps no empty folders.
        if (!std::filesystem::is_directory(argv[i])) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i])) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string input{std::istreambuf_iterator<char>(file),
                                    std::istreambuf_iterator<char>()};
            target(input);
            ++inputs;
        }
    }
    std::printf("%s: %d inputs ran\n", argv[1], inputs);
    return inputs > 0 ? 0 : 1;
}
