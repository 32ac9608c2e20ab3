#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tumblewick {

/// Runs file work off the frame path on one worker thread: jobs run one at a time, in the order
/// they were posted. The owner flushes before reading files, and destruction finishes every job
/// posted before it. A copy of the process made with fork() waits for the jobs posted before it
/// and has writers that work: the copy, which has only the thread that forked, starts a worker
/// again when it posts (the tests run cases in copies of a game scene set up once).
class SaveWriter {
public:
    /// A piece of file work: "" when it succeeded, else the reason it failed.
    using Job = std::function<std::string()>;

    /// How the jobs went so far.
    struct Status {
        /// Failed jobs so far.
        uint64_t failures = 0;
        /// The reason of the latest failure.
        std::string lastFailure;
        /// The latest job that counts as a save (see Post) failed.
        bool lastSaveFailed = false;
    };

    /// Starts the worker.
    SaveWriter();
    /// Finishes every posted job, then stops the worker.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    /// Queues a job after every job posted before. A job marked isSave decides lastSaveFailed.
    void Post(Job job, bool isSave);
    /// Waits until every posted job has run.
    void Flush();
    /// How the jobs went so far.
    Status status() const;

private:
    struct Entry {
        Job job;
        bool isSave;
    };

    void Run();
    /// Starts the worker when this process has none (after a fork); with mutex_ held.
    void StartWorkerIfLost();
    static void BeforeFork();
    static void AfterForkInParent();
    static void AfterForkInCopy();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Entry> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    Status status_;
    std::thread worker_;
};

}  // namespace tumblewick
