#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/GameSession.h"
#include "tests/engine/platform/TestSupport.h"
#include "tests/support/CaseInCopy.h"

namespace core_test {

/// The scene a suite's SetUp brought about, kept for the suite's cases in one process (and
/// released when the suite ends, tests/support/TestMain.cpp), with a copy of its data folder as
/// the set-up left it, so that a case that saves files does not leave them to the next.
struct SetUpScene {
    platform_test::TempFolder folder;
    tumblewick::GameSession session{folder.path()};
    platform_test::TempFolder setUpFiles;
    bool ready = false;

    /// The suite's kept scene, made by its first case.
    static SetUpScene& Kept() {
        auto& kept = test_support::KeptForSuite();
        if (!kept) kept = std::make_shared<SetUpScene>();
        return *std::static_pointer_cast<SetUpScene>(kept);
    }
    void KeepFiles() { CopyFiles(folder.path(), setUpFiles.path()); }
    void RestoreFiles() { CopyFiles(setUpFiles.path(), folder.path()); }

private:
    static void CopyFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(to)) fs::remove_all(entry.path());
        fs::copy(from, to, fs::copy_options::recursive);
    }
};

/// A game-scene fixture whose cases all start from the state its SetUp brings the scene to.
/// Setting that up is most of a short case's time, so each process does it once and runs every
/// case (RunCase) in a copy of itself made there: the cases share the set-up and never each
/// other's changes, the files they save included. Register the suite with SHARED_SCENE in its
/// CMakeLists.txt so that several cases share a process.
///
/// Fixture derives from GameSceneTest, takes the session in its constructor, and has
/// UseSetUpScene(), which takes up a scene an earlier case's SetUp brought about.
template <class Fixture>
class FromOneSetUp : public Fixture {
protected:
    FromOneSetUp() : Fixture(SetUpScene::Kept().session) {}
    void SetUp() override {
        SetUpScene& scene = SetUpScene::Kept();
        if (scene.ready) {
            this->UseSetUpScene();
        } else {
            Fixture::SetUp();
            this->FlushSaves();
            scene.KeepFiles();
            scene.ready = !this->HasFailure();
        }
        // The case starts from finished file work (the fork waits for it too).
        this->FlushSaves();
    }
    /// Runs the case's body in its own copy of the set-up process.
    void RunCase(const std::function<void()>& body) {
        test_support::RunCaseInCopy(body, kCaseLimitSeconds);
        SetUpScene::Kept().RestoreFiles();
    }

private:
    // A case takes a second or two (several under the sanitizer); one past this has hung.
    static constexpr int kCaseLimitSeconds = 60;
};

/// A table of cases (TEST_P) on such a fixture.
template <class Fixture, class Case>
class CasesFromOneSetUp : public FromOneSetUp<Fixture>, public testing::WithParamInterface<Case> {};

}  // namespace core_test

/// TEST_F(Fixture, Name) whose body runs in a copy of the scene Fixture's SetUp brought about
/// once in this process (FromOneSetUp). The case is Fixture's like its TEST_F cases and is
/// named as they are. A suite may mix both: a TEST_F case, with a scene of its own, ends the
/// kept one, and the next shared case sets it up again.
#define SHARED_SCENE_TEST_F(Fixture, Name)                                               \
    class Fixture##_##Name##_Case : public core_test::FromOneSetUp<Fixture> {            \
    public:                                                                              \
        void Body();                                                                     \
                                                                                         \
    private:                                                                             \
        void TestBody() override {                                                       \
            RunCase([this] { Body(); });                                                 \
        }                                                                                \
    };                                                                                   \
    [[maybe_unused]] testing::TestInfo* const Fixture##_##Name##_registered =            \
        testing::RegisterTest(#Fixture, #Name, nullptr, nullptr, __FILE__, __LINE__,     \
                              []() -> Fixture* { return new Fixture##_##Name##_Case; }); \
    void Fixture##_##Name##_Case::Body()
