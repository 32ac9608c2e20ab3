#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// Where a line connection goes and how it is secured.
struct LineEndpoint {
    std::string host;
    uint16_t port = 0;
    /// TLS with the certificate chain and the host name verified; plain TCP when false.
    bool tls = true;
    /// A PEM file of certificates to trust instead of the system's; empty for the system's.
    std::string caFile;
};

/// A text connection to a server that sends and receives lines ended by CR LF. A worker thread
/// resolves, connects, shakes hands and then serves the socket, so the frame that owns the
/// connection never waits on the network: it queues lines to send and takes the complete lines
/// that have arrived. Received lines lose their terminator, lines over kMaxLineBytes are dropped
/// whole (with one log line each) and invalid UTF-8 is replaced.
/// @warning Lines may carry secrets (a login token): the connection never logs a line's text and
///          wipes sent bytes from its buffers; the caller wipes its own copies.
class LineConnection {
public:
    /// Where the connection is in its life.
    enum class State {
        Connecting,  ///< resolving, connecting or shaking hands
        Open,        ///< lines flow both ways
        Closed,      ///< the peer closed the connection, or Close() was called
        Failed,      ///< it could not be opened, or broke; see the message
    };

    /// The state and, for Closed and Failed, a short plain-words reason.
    struct Status {
        State state = State::Connecting;
        std::string message;
    };

    /// The longest line taken, terminator excluded; longer ones are dropped.
    static constexpr size_t kMaxLineBytes = 8704;
    /// Received lines kept for the owner at most; past it the oldest are dropped, so a peer
    /// that floods cannot grow memory without bound while the game is busy.
    static constexpr size_t kMaxQueuedLines = 100000;

    /// Starts connecting to endpoint at once, on the worker thread.
    explicit LineConnection(LineEndpoint endpoint);
    /// Closes the connection and waits for the worker to end.
    ~LineConnection();
    LineConnection(const LineConnection&) = delete;
    LineConnection& operator=(const LineConnection&) = delete;

    /// The current state; safe to call every frame.
    Status CurrentStatus() const;
    /// Queues line (without terminator; CR LF is added) to be sent once the connection is open,
    /// in the order queued. Lines queued after the connection ended are dropped.
    void Send(std::string line);
    /// Takes up to maxLines received lines, oldest first; never waits.
    std::vector<std::string> TakeLines(size_t maxLines);
    /// Whether received lines are waiting.
    bool HasLines() const;
    /// Ends the connection; the state becomes Closed unless it had already ended.
    void Close();

private:
    std::shared_ptr<struct LineConnectionShared> shared_;
    std::thread worker_;
};

}  // namespace engine
