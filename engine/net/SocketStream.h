#pragma once

#include "engine/net/LineConnection.h"
#include "engine/resources/Result.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// A pipe that wakes a thread waiting on a socket: Signal() from any thread, Drain() by the waiter.
class WakePipe {
public:
    WakePipe();
    ~WakePipe();
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;

    /// Whether the pipe could be made.
    bool Valid() const { return read_ >= 0 && write_ >= 0; }
    /// Wakes the waiter; safe from any thread, never blocks.
    void Signal();
    /// Empties the pipe after a wake.
    void Drain();
    /// The end to wait on.
    int ReadEnd() const { return read_; }

private:
    int read_ = -1;
    int write_ = -1;
};

/// What a wait found.
struct Readiness {
    bool readable = false;
    bool writable = false;
    bool failed = false;
    std::string message;
};

/// What a read or write did: bytes moved, a clean close by the peer, or a failure.
struct IoResult {
    size_t count = 0;
    bool closed = false;
    bool failed = false;
    std::string message;
};

/// A connected non-blocking socket, plain or TLS, for the connection's worker thread.
class SocketStream {
public:
    /// Resolves, connects and (for TLS) shakes hands and verifies the peer's certificate chain
    /// and host name. Waits in short slices so that cancelled() (checked between them) or a
    /// wake ends the attempt early. The failure says in plain words what went wrong.
    static Result<SocketStream> Open(const LineEndpoint& endpoint, WakePipe& wake,
                                     const std::function<bool()>& cancelled);

    SocketStream(SocketStream&&) noexcept;
    SocketStream& operator=(SocketStream&&) noexcept;
    ~SocketStream();

    /// Waits up to timeoutMs until the socket can be read (or written, when wantWrite) or the
    /// wake pipe is signalled. Data already decrypted counts as readable at once.
    Readiness Wait(bool wantWrite, const WakePipe& wake, int timeoutMs);
    /// Reads what is there without waiting (count 0 when nothing is).
    IoResult Read(char* buffer, size_t size);
    /// Writes what the socket takes now without waiting.
    IoResult Write(const char* bytes, size_t size);

    /// The socket and TLS objects; defined beside the code that opens them.
    struct Handles;

private:
    explicit SocketStream(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles_;
};

}  // namespace engine
