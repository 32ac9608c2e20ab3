// The committed content is what the generators make: piecegen's piece templates and meshes and
// sfxgen's sounds, written into a temporary folder and compared byte for byte with content/.
// A difference names the first file that differs; README says how to regenerate.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/platform/TestSupport.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = TUMBLEWICK_CONTENT_DIR;

// Ogg pages carry a stream serial number that libsndfile draws at random for every file it
// writes, and a checksum over the page that covers it: both are blanked before comparing, so
// what is compared is every other byte of the file.
std::string WithoutOggSerials(std::string bytes) {
    constexpr size_t kHeader = 27;
    for (size_t page = 0; page + kHeader <= bytes.size() && bytes.compare(page, 4, "OggS") == 0;) {
        std::fill_n(bytes.begin() + static_cast<long>(page) + 14, 4, '\0');  // serial number
        std::fill_n(bytes.begin() + static_cast<long>(page) + 22, 4, '\0');  // checksum
        const auto segments = static_cast<unsigned char>(bytes[page + 26]);
        size_t length = kHeader + segments;
        for (size_t s = 0; s < segments && page + kHeader + s < bytes.size(); ++s)
            length += static_cast<unsigned char>(bytes[page + kHeader + s]);
        page += length;
    }
    return bytes;
}

std::string Comparable(const fs::path& file) {
    std::string bytes = platform_test::ReadFile(file);
    return file.extension() == ".ogg" ? WithoutOggSerials(std::move(bytes)) : bytes;
}

std::set<std::string> FileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) names.insert(entry.path().filename().string());
    return names;
}

// Runs a generator; its output goes to the test's log.
void RunGenerator(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The first file of names that differs between the two folders, or "" when none does.
std::string FirstDifference(const fs::path& made, const fs::path& committed,
                            const std::set<std::string>& names) {
    for (const std::string& name : names) {
        if (!fs::exists(made / name)) return name + " (not written by the generator)";
        if (!fs::exists(committed / name)) return name + " (not committed)";
        if (Comparable(made / name) != Comparable(committed / name)) return name;
    }
    return "";
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

TEST(GeneratedContent, PieceTemplatesAndMeshesAreWhatPiecegenWrites) {
    platform_test::TempFolder made;
    RunGenerator(Quoted(PIECEGEN_PATH) + " " + Quoted(made.path()));
    std::set<std::string> pieces = FileNames(kContent / "Pieces");
    pieces.merge(FileNames(made.path() / "Pieces"));
    EXPECT_EQ(FirstDifference(made.path() / "Pieces", kContent / "Pieces", pieces), "")
        << "content/Pieces differs from what piecegen writes";
    EXPECT_EQ(FirstDifference(made.path() / "Meshes", kContent / "Meshes", {"QuorlMeshes.json"}),
              "")
        << "content/Meshes differs from what piecegen writes";
}

// The committed sound files of one kind: the music tracks, or every other clip.
std::vector<std::string> SoundNames(bool music) {
    std::vector<std::string> names;
    for (const std::string& file : FileNames(kContent / "SFX"))
        if (file.starts_with("music") == music) names.push_back(fs::path(file).stem().string());
    return names;
}

void ExpectSfxgenWrites(const std::vector<std::string>& names) {
    platform_test::TempFolder made;
    std::string command = Quoted(SFXGEN_PATH) + " --out " + Quoted(made.path());
    for (const std::string& name : names) command += " " + name;
    RunGenerator(command + " >/dev/null");
    const std::set<std::string> files = FileNames(made.path());
    for (const std::string& name : names)
        if (std::none_of(files.begin(), files.end(),
                         [&](const std::string& f) { return fs::path(f).stem() == name; }))
            ADD_FAILURE() << "sfxgen wrote nothing for " << name;
    EXPECT_EQ(FirstDifference(made.path(), kContent / "SFX", files), "")
        << "content/SFX differs from what sfxgen writes";
}

TEST(GeneratedContent, SoundEffectsAreWhatSfxgenWrites) {
    const std::vector<std::string> effects = SoundNames(false);
    ASSERT_FALSE(effects.empty());
    ExpectSfxgenWrites(effects);
}

class GeneratedMusic : public testing::TestWithParam<std::string> {};

TEST_P(GeneratedMusic, IsWhatSfxgenWrites) {
#ifdef TUMBLEWICK_SANITIZED_BUILD
    GTEST_SKIP() << "synthesising music takes minutes under the sanitizer";
#endif
    ExpectSfxgenWrites({GetParam()});
}

INSTANTIATE_TEST_SUITE_P(Tracks, GeneratedMusic, testing::ValuesIn(SoundNames(true)),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
