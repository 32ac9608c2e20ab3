/*
 * Hands jobs from the posting thread to one worker through a queue guarded by mutex_, which also
 * guards busy_, stopping_ and the status.
 */
#include "persistence/SaveWriter.h"

namespace tumblewick {

SaveWriter::SaveWriter() : worker_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void SaveWriter::Post(Job job, bool isSave) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(job), isSave});
    }
    wake_.notify_one();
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
