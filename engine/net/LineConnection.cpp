/*
 * Runs one line-based connection on a worker thread and passes text between that thread and the
 * owner through a shared block guarded by a mutex. The constructor starts the worker, which opens
 * the stream, marks the status Open and then loops, moving queued output to the socket and
 * received lines to a queue. The owner's calls touch only the shared block, and signal the wake
 * pipe when the worker has something new to notice. The first call that ends the connection fixes
 * its final status. Lines already received can still be taken afterwards.
 */
#include "engine/net/LineConnection.h"

#include "engine/net/SocketStream.h"
#include "engine/platform/Log.h"
#include "engine/platform/Utf8.h"

#include <openssl/crypto.h>

#include <deque>
#include <mutex>
#include <utility>

namespace engine {

// What the owner and the worker share; every field is guarded by the mutex but the wake pipe.
struct LineConnectionShared {
    using State = LineConnection::State;
    using Status = LineConnection::Status;

    mutable std::mutex mutex;
    Status status;
    std::deque<std::string> received;
    // Bytes ready for the wire, each line already followed by CR LF. They pile up here while the
    // connection is still opening.
    std::string outgoing;
    bool closeRequested = false;
    WakePipe wake;

    // Call with the mutex held.
    bool Ended() const { return status.state == State::Closed || status.state == State::Failed; }

    // Takes the mutex itself, so a caller must not hold it. The first end wins: when Close() has
    // already set Closed, a later failure in the worker changes nothing.
    void End(State state, std::string message) {
        std::lock_guard lock(mutex);
        if (Ended()) return;
        status = {state, std::move(message)};
        OPENSSL_cleanse(outgoing.data(), outgoing.size());
        outgoing.clear();
    }
};

namespace {

using State = LineConnection::State;

/// Cuts complete lines out of the received bytes; keeps what has not ended yet.
class LineSplitter {
public:
    /// Appends bytes and hands every complete line to take.
    template <class Take>
    void Feed(const char* bytes, size_t count, Take&& take) {
        // A line may arrive split over several reads, so the search runs over the kept remainder
        // plus the new bytes.
        pending_.append(bytes, count);
        size_t start = 0;
        for (size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1) {
            std::string_view line(pending_.data() + start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // The first terminator after an overlong line ends only that line's tail, so this
            // piece is discarded and normal splitting resumes with the next one.
            if (dropping_) {
                dropping_ = false;
            } else if (line.size() > LineConnection::kMaxLineBytes) {
                LogDropped();
            } else {
                take(ValidUtf8(line));
            }
        }
        pending_.erase(0, start);
        // A line that has grown past the limit is dropped now rather than held until it ends.
        if (!dropping_ && pending_.size() > LineConnection::kMaxLineBytes + 1) {
            LogDropped();
            dropping_ = true;
        }
        // While dropping, nothing is kept between calls, so an endless line cannot grow the
        // buffer.
        if (dropping_) pending_.clear();
    }

private:
    static void LogDropped() {
        Log::Warning("Dropped a received line of over " +
                     std::to_string(LineConnection::kMaxLineBytes) + " bytes");
    }

    std::string pending_;
    bool dropping_ = false;
};

/// Serves an open stream until it ends or the owner closes it.
void Serve(SocketStream& stream, LineConnectionShared& shared) {
    LineSplitter splitter;
    std::string sending;
    char buffer[16 * 1024];
    for (;;) {
        {
            std::lock_guard lock(shared.mutex);
            if (shared.closeRequested) return;
            // Refills only once the previous batch is fully written, so the rest of a partial
            // write stays ahead of newer lines.
            if (sending.empty()) std::swap(sending, shared.outgoing);
        }
        const Readiness ready = stream.Wait(!sending.empty(), shared.wake, 1000);
        // Senders queue before they signal, so whatever a drained signal announced is seen on the
        // next lap. A signal arriving after this stays in the pipe and ends the next wait.
        shared.wake.Drain();
        if (ready.failed) return shared.End(State::Failed, ready.message);
        if (ready.readable) {
            const IoResult read = stream.Read(buffer, sizeof buffer);
            if (read.closed) return shared.End(State::Closed, "The server closed the connection.");
            if (read.failed) return shared.End(State::Failed, read.message);
            if (read.count > 0) {
                std::lock_guard lock(shared.mutex);
                splitter.Feed(buffer, read.count, [&](std::string line) {
                    if (shared.received.size() >= LineConnection::kMaxQueuedLines)
                        shared.received.pop_front();
                    shared.received.push_back(std::move(line));
                });
            }
        }
        if (ready.writable && !sending.empty()) {
            const IoResult written = stream.Write(sending.data(), sending.size());
            if (written.failed) return shared.End(State::Failed, written.message);
            OPENSSL_cleanse(sending.data(), written.count);
            // Only the accepted bytes go. A count of 0 leaves the batch whole for the next lap.
            sending.erase(0, written.count);
        }
    }
}

void Run(LineEndpoint endpoint, std::shared_ptr<LineConnectionShared> shared) {
    const auto cancelled = [&] {
        std::lock_guard lock(shared->mutex);
        return shared->closeRequested;
    };
    auto opened = SocketStream::Open(endpoint, shared->wake, cancelled);
    if (!opened) return shared->End(State::Failed, opened.error());
    SocketStream stream = std::move(opened).value();
    {
        std::lock_guard lock(shared->mutex);
        // Close() may have come after the last cancellation check; without this test Open would
        // overwrite Closed.
        if (shared->Ended()) return;
        shared->status = {State::Open, ""};
    }
    Serve(stream, *shared);
    // Does nothing if Serve already recorded why the connection ended.
    shared->End(State::Closed, "Disconnected.");
}

}  // namespace

LineConnection::LineConnection(LineEndpoint endpoint)
    : shared_(std::make_shared<LineConnectionShared>()) {
    // Without a wake pipe no worker starts, which is why the destructor tests joinable().
    if (!shared_->wake.Valid()) {
        shared_->End(State::Failed, "Could not set up a network connection.");
        return;
    }
    worker_ = std::thread(Run, std::move(endpoint), shared_);
}

LineConnection::~LineConnection() {
    Close();
    if (worker_.joinable()) worker_.join();
}

LineConnection::Status LineConnection::CurrentStatus() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->status;
}

void LineConnection::Send(std::string line) {
    {
        std::lock_guard lock(shared_->mutex);
        if (!shared_->Ended()) {
            shared_->outgoing += line;
            shared_->outgoing += "\r\n";
        }
    }
    // Wipes this by-value copy, even when the line was not queued.
    OPENSSL_cleanse(line.data(), line.size());
    shared_->wake.Signal();
}

std::vector<std::string> LineConnection::TakeLines(size_t maxLines) {
    std::vector<std::string> lines;
    std::lock_guard lock(shared_->mutex);
    while (lines.size() < maxLines && !shared_->received.empty()) {
        lines.push_back(std::move(shared_->received.front()));
        shared_->received.pop_front();
    }
    return lines;
}

bool LineConnection::HasLines() const {
    std::lock_guard lock(shared_->mutex);
    return !shared_->received.empty();
}

// The flag makes the worker leave its loop, End() drops unsent output, and the signal cuts short a
// wait in progress. The lock is released before End() because End() locks the same non-recursive
// mutex.
void LineConnection::Close() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->closeRequested = true;
    }
    shared_->End(State::Closed, "Disconnected.");
    shared_->wake.Signal();
}

}  // namespace engine
