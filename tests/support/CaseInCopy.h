#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>

namespace test_support {

/// What the running suite keeps for its cases in this process, such as a scene set up once;
/// the test main releases it when the suite ends.
inline std::shared_ptr<void>& KeptForSuite() {
    static std::shared_ptr<void> kept;
    return kept;
}

/// Runs body in a copy of this test process made with fork(). The copy starts from exactly the
/// state this process is in and ends with the body, so cases that would each load the game scene
/// and bring it to the same state can share one load per process without seeing each other.
/// The copy's failures are printed as they happen and fail the case here, as does a copy that
/// crashes or runs past limitSeconds.
///
/// The copy has only the calling thread: work queued to other threads does not run in it, so
/// call it with them idle (file work flushed).
inline void RunCaseInCopy(const std::function<void()>& body, int limitSeconds) {
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t copy = fork();
    ASSERT_GE(copy, 0) << "fork failed";
    if (copy == 0) {
        try {
            body();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "C++ exception with description \"" << e.what()
                          << "\" thrown in the test body.";
        } catch (...) {
            ADD_FAILURE() << "Unknown C++ exception thrown in the test body.";
        }
        std::cout.flush();
        std::fflush(nullptr);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(copy, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (ended == 0) {
        kill(copy, SIGKILL);
        waitpid(copy, &status, 0);
        ADD_FAILURE() << "the case did not finish within " << limitSeconds << " s";
    } else if (WIFSIGNALED(status)) {
        ADD_FAILURE() << "the case's process died of signal " << WTERMSIG(status);
    } else if (WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the case failed in its own process (its failures are above)";
    }
}

}  // namespace test_support
