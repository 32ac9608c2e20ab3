// The main of every test binary: tests run headless wherever they run (CI, a desktop, by hand),
// so SDL and OpenAL are pointed at their dummy and null drivers unless the caller chose others.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/CaseInCopy.h"

namespace {

// Releases what a suite kept for its cases (a scene set up once), before the next suite runs.
class ReleaseKeptForSuite : public testing::EmptyTestEventListener {
    void OnTestSuiteEnd(const testing::TestSuite&) override {
        test_support::KeptForSuite().reset();
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ReleaseKeptForSuite);
    return RUN_ALL_TESTS();
}
