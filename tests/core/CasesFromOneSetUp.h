#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/GameSession.h"
#include "tests/engine/platform/TestSupport.h"
#include "tests/support/CaseInCopy.h"

namespace core_test {

/// A table of cases on a game-scene fixture whose cases all start from the state its SetUp
/// brings the scene to. Setting that up is most of a short case's time, so each process does it
/// once and runs every case (RunCase) in a copy of itself made there: the cases share the set-up
/// and never each other's changes. Register the suite with SHARED_SCENE in its CMakeLists.txt so
/// that several cases share a process. A case must save no file it reads back.
///
/// Fixture derives from GameSceneTest, takes the session in its constructor, and has
/// UseSetUpScene(), which takes up a scene an earlier case's SetUp brought about.
template <class Fixture, class Case>
class CasesFromOneSetUp : public Fixture, public testing::WithParamInterface<Case> {
protected:
    static void SetUpTestSuite() { scene_ = std::make_unique<SetUpScene>(); }
    static void TearDownTestSuite() { scene_.reset(); }

    CasesFromOneSetUp() : Fixture(scene_->session) {}
    void SetUp() override {
        if (scene_->ready) {
            this->UseSetUpScene();
        } else {
            Fixture::SetUp();
            scene_->ready = !this->HasFailure();
        }
        this->FlushSaves();
    }
    /// Runs the case's body in its own copy of the set-up process.
    void RunCase(const std::function<void()>& body) {
        test_support::RunCaseInCopy(body, kCaseLimitSeconds);
    }

private:
    // A case takes a second or two (several under the sanitizer); one past this has hung.
    static constexpr int kCaseLimitSeconds = 60;

    struct SetUpScene {
        platform_test::TempFolder folder;
        tumblewick::GameSession session{folder.path()};
        bool ready = false;
    };
    static inline std::unique_ptr<SetUpScene> scene_;
};

}  // namespace core_test
