/*
 * Checks a writer that runs posted jobs on a worker thread and reports on them through its status.
 * A job returns an empty string for success or the reason it failed, and the flag passed to Post
 * marks it as a save. The cases call Flush before reading what jobs left behind, except where the
 * wait under test comes from destroying the writer or from copying the process.
 */
#include "persistence/SaveWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/support/CaseInCopy.h"

namespace {

using tumblewick::SaveWriter;

TEST(SaveWriter, JobsRunInOrderAndFlushWaitsForThem) {
    std::vector<int> done;  // only the worker touches it until Flush returns
    SaveWriter writer;
    // The flag alternates, so the order has to hold across saves and other jobs mixed together.
    for (int i = 0; i < 50; ++i)
        writer.Post(
            [&done, i] {
                done.push_back(i);
                return std::string();
            },
            i % 2 == 0);
    writer.Flush();
    ASSERT_EQ(done.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(done[i], i);
    EXPECT_EQ(writer.status().failures, 0u);
}

TEST(SaveWriter, TheStatusFollowsFailuresAndTheLatestSave) {
    SaveWriter writer;
    writer.Post([] { return std::string("disk full"); }, true);
    writer.Flush();
    EXPECT_EQ(writer.status().failures, 1u);
    EXPECT_EQ(writer.status().lastFailure, "disk full");
    EXPECT_TRUE(writer.status().lastSaveFailed);

    writer.Post([] { return std::string(); }, false);  // a copy that worked is not a save
    writer.Flush();
    EXPECT_TRUE(writer.status().lastSaveFailed);
    writer.Post([] { return std::string(); }, true);
    writer.Flush();
    EXPECT_FALSE(writer.status().lastSaveFailed);
    // failures is a running total that a later success does not lower, whereas lastSaveFailed
    // reflects the latest save alone.
    EXPECT_EQ(writer.status().failures, 1u);
}

TEST(SaveWriter, DestructionFinishesEveryPostedJob) {
    std::atomic<int> done = 0;
    {
        // No Flush here: leaving this scope is the only thing that waits for the jobs.
        SaveWriter writer;
        for (int i = 0; i < 20; ++i)
            writer.Post(
                [&done] {
                    ++done;
                    return std::string();
                },
                true);
    }
    EXPECT_EQ(done.load(), 20);
}

// The game scene suites run cases in copies of one set-up, and cases there save and load.
TEST(SaveWriter, ACopyOfTheProcessWaitsForTheJobsBeforeItAndSavesAfterIt) {
    std::atomic<int> done = 0;
    SaveWriter writer;
    writer.Post(
        [&done] {
            // Keeps the job busy while the copy is asked for; a copy made without waiting would
            // see done at 0.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ++done;
            return std::string();
        },
        true);
    test_support::RunCaseInCopy(
        [&] {
            EXPECT_EQ(done.load(), 1) << "the copy was made before the job before it finished";
            writer.Post(
                [&done] {
                    ++done;
                    return std::string("disk full");
                },
                true);
            writer.Flush();
            EXPECT_EQ(done.load(), 2);
            EXPECT_TRUE(writer.status().lastSaveFailed);
        },
        10);
    writer.Post(
        [&done] {
            done += 10;
            return std::string();
        },
        true);
    writer.Flush();
    // 1 from the first job plus 10 from the last; the copy's own increment would have made it 12.
    EXPECT_EQ(done.load(), 11) << "the copy's job ran only in the copy";
    EXPECT_FALSE(writer.status().lastSaveFailed);
}

}  // namespace
