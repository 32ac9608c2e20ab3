#include "persistence/SaveWriter.h"

#include <pthread.h>

#include <algorithm>
#include <new>
#include <vector>

namespace tumblewick {
namespace {

// The writers alive in this process, for the fork handlers.
std::mutex& LiveLock() {
    static std::mutex lock;
    return lock;
}
std::vector<SaveWriter*>& Live() {
    static std::vector<SaveWriter*> live;
    return live;
}

}  // namespace

SaveWriter::SaveWriter() {
    static const int handlers = pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInCopy);
    (void)handlers;
    std::lock_guard live(LiveLock());
    Live().push_back(this);
    worker_ = std::thread([this] { Run(); });
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard live(LiveLock());
        std::erase(Live(), this);
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        StartWorkerIfLost();
    }
    wake_.notify_one();
    worker_.join();
}

void SaveWriter::Post(Job job, bool isSave) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(job), isSave});
        StartWorkerIfLost();
    }
    wake_.notify_one();
}

void SaveWriter::StartWorkerIfLost() {
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
}

// The fork waits until every writer is idle and holds their locks, so that the copy starts
// from finished file work and unlocked writers.
void SaveWriter::BeforeFork() {
    LiveLock().lock();
    for (SaveWriter* writer : Live()) {
        std::unique_lock lock(writer->mutex_);
        writer->idle_.wait(lock, [writer] { return writer->queue_.empty() && !writer->busy_; });
        lock.release();
    }
}

void SaveWriter::AfterForkInParent() {
    for (SaveWriter* writer : Live()) writer->mutex_.unlock();
    LiveLock().unlock();
}

// The copy has no workers: each writer's waits are made anew (the worker that waited in them
// is gone), and its next post starts a worker.
void SaveWriter::AfterForkInCopy() {
    for (SaveWriter* writer : Live()) {
        writer->mutex_.unlock();
        new (&writer->wake_) std::condition_variable;
        new (&writer->idle_) std::condition_variable;
        new (&writer->worker_) std::thread;
    }
    LiveLock().unlock();
}

void SaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, as the last job may still be running. A job must not call
    // Flush: it would wait for itself.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

SaveWriter::Status SaveWriter::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to finish
        Entry entry = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        // Run without the lock, so Post and status need not wait for file work.
        std::string failure = entry.job();
        const bool failed = !failure.empty();
        lock.lock();
        busy_ = false;
        if (failed) {
            ++status_.failures;
            status_.lastFailure = std::move(failure);
        }
        if (entry.isSave) status_.lastSaveFailed = failed;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace tumblewick
