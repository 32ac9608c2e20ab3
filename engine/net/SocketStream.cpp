/*
 * Opens a TCP connection, optionally wrapped in TLS, and offers non-blocking reads and writes on
 * it along with a wait that another thread can interrupt. Opening tries each resolved address in
 * turn, then does the TLS handshake, with one deadline across both. Once open, the caller
 * alternates between waiting for readiness and reading or writing. A result with a zero count and
 * neither closed nor failed set means that nothing could move yet, so the caller waits and tries
 * again. The wake pipe takes part in every poll, so a signal ends a wait early.
 */
#include "engine/net/SocketStream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace engine {

namespace {

// A server that neither answers nor refuses is given this long to connect and shake hands.
constexpr auto kOpenTimeout = std::chrono::seconds(10);
// Waits are cut into slices this long so a cancelled attempt ends promptly.
constexpr int kSliceMs = 100;

std::string Where(const LineEndpoint& endpoint) {
    return endpoint.host + ":" + std::to_string(endpoint.port);
}

// Reports the oldest queued OpenSSL error and clears the rest. SSL_get_error looks at this
// per-thread queue, so leftovers could distort the verdict on a later call.
std::string LastTlsError() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "the secure connection failed";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// The buffer's 16 bytes fit an IPv6 address, the larger of the two forms.
bool IsIpAddress(const std::string& host) {
    unsigned char address[16];
    return inet_pton(AF_INET, host.c_str(), address) == 1 ||
           inet_pton(AF_INET6, host.c_str(), address) == 1;
}

struct SslContextFree {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
struct SslFree {
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};

}  // namespace

WakePipe::WakePipe() {
    int ends[2];
    // Non-blocking on both ends: Signal() must not stall on a full pipe, and Drain() relies on an
    // empty pipe failing the read to end its loop.
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
        read_ = ends[0];
        write_ = ends[1];
    }
}

WakePipe::~WakePipe() {
    if (read_ >= 0) close(read_);
    if (write_ >= 0) close(write_);
}

void WakePipe::Signal() {
    const char byte = 1;
    // A full pipe already holds a wake; nothing is lost when this write fails.
    [[maybe_unused]] const ssize_t written = write(write_, &byte, 1);
}

// Collapses any number of signals into one wake. After 100 signals the reads return 64, then 36,
// then fail because the pipe is empty.
void WakePipe::Drain() {
    char bytes[64];
    while (read(read_, bytes, sizeof bytes) > 0) {
    }
}

// Owns the socket and its TLS state. The destructor frees the SSL object before closing the
// descriptor it uses; the context goes last, when the members are destroyed.
struct SocketStream::Handles {
    int fd = -1;
    std::unique_ptr<SSL_CTX, SslContextFree> context;
    std::unique_ptr<SSL, SslFree> ssl;

    ~Handles() {
        ssl.reset();
        if (fd >= 0) close(fd);
    }
};

SocketStream::SocketStream(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}
// A moved-from stream has no handles, so Wait, Read and Write must not be called on it.
SocketStream::SocketStream(SocketStream&&) noexcept = default;
SocketStream& SocketStream::operator=(SocketStream&&) noexcept = default;
SocketStream::~SocketStream() = default;

namespace {

/// Waits for events on fd in slices until they come, the deadline passes or the attempt is
/// cancelled. Returns the events seen, 0 on time-out, -1 when cancelled.
int WaitFor(int fd, short events, const WakePipe& wake, const std::function<bool()>& cancelled,
            std::chrono::steady_clock::time_point deadline) {
    while (std::chrono::steady_clock::now() < deadline) {
        // Checked before each slice, so cancelling takes effect within about 100 ms even if no
        // signal arrives.
        if (cancelled()) return -1;
        pollfd fds[2] = {{fd, events, 0}, {wake.ReadEnd(), POLLIN, 0}};
        const int ready = poll(fds, 2, kSliceMs);
        if (ready < 0 && errno != EINTR) return POLLERR;
        // May include POLLERR or POLLHUP, which poll reports unasked. Callers therefore treat a
        // positive result as a cue to look closer, not as success.
        if (ready > 0 && fds[0].revents != 0) return fds[0].revents;
    }
    return 0;
}

/// A connected non-blocking socket to one of the host's addresses, or why there is none.
Result<int> ConnectTcp(const LineEndpoint& endpoint, WakePipe& wake,
                       const std::function<bool()>& cancelled,
                       std::chrono::steady_clock::time_point deadline) {
    addrinfo hints{};
    // Accepts both IPv4 and IPv6 addresses.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(endpoint.port);
    if (const int error = getaddrinfo(endpoint.host.c_str(), port.c_str(), &hints, &found);
        error != 0)
        return Failure{"Could not find the chat server " + endpoint.host + " (" +
                       gai_strerror(error) + ")."};
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);

    // Overwritten by each failed address, so the final message gives the reason for the last one
    // tried.
    std::string why = "no address to connect to";
    for (const addrinfo* address = found; address != nullptr; address = address->ai_next) {
        const int fd =
            socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                   address->ai_protocol);
        if (fd < 0) {
            why = std::strerror(errno);
            continue;
        }
        int error = 0;
        if (connect(fd, address->ai_addr, address->ai_addrlen) != 0) {
            error = errno;
            // The usual answer from a non-blocking socket: the attempt goes on in the background
            // and the socket turns writable when it is decided. A connect that succeeds at once
            // skips this and leaves error at 0.
            if (error == EINPROGRESS) {
                const int events = WaitFor(fd, POLLOUT, wake, cancelled, deadline);
                if (events < 0) {
                    close(fd);
                    return Failure{"Connecting was cancelled."};
                }
                // Writable only means that the attempt is over. SO_ERROR holds the outcome, with 0
                // for connected. Running out of time is turned into ETIMEDOUT so that it shares
                // the reporting below.
                socklen_t length = sizeof error;
                if (events == 0)
                    error = ETIMEDOUT;
                else if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                    error = errno;
            }
        }
        if (error == 0) return fd;
        close(fd);
        why = error == ECONNREFUSED ? "it refused the connection"
              : error == ETIMEDOUT  ? "it did not answer"
                                    : std::strerror(error);
    }
    return Failure{"Could not reach the chat server " + Where(endpoint) + ": " + why + "."};
}

/// Sets up TLS on the connected socket with the peer's chain and name checked, and shakes hands.
Result<bool> StartTls(SocketStream::Handles& handles, const LineEndpoint& endpoint, WakePipe& wake,
                      const std::function<bool()>& cancelled,
                      std::chrono::steady_clock::time_point deadline) {
    // Context and session are stored in handles straight away, so every early return leaves them
    // to its destructor.
    handles.context.reset(SSL_CTX_new(TLS_client_method()));
    if (!handles.context) return Failure{"Could not set up a secure connection: " + LastTlsError()};
    SSL_CTX* context = handles.context.get();
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    // On a client this makes the handshake itself fail when the certificate does not verify, so no
    // application data is exchanged with such a peer.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    const bool trusted =
        endpoint.caFile.empty()
            ? SSL_CTX_set_default_verify_paths(context) == 1
            : SSL_CTX_load_verify_locations(context, endpoint.caFile.c_str(), nullptr) == 1;
    if (!trusted)
        return Failure{"Could not read the certificates to trust" +
                       (endpoint.caFile.empty() ? std::string() : " from " + endpoint.caFile) +
                       ": " + LastTlsError()};

    handles.ssl.reset(SSL_new(context));
    SSL* ssl = handles.ssl.get();
    if (!ssl || SSL_set_fd(ssl, handles.fd) != 1)
        return Failure{"Could not set up a secure connection: " + LastTlsError()};
    // Partial writes let a write succeed with fewer bytes than offered, which the caller handles
    // by erasing just that count. The second mode lets a retry come from a different address, but
    // it must still offer the same bytes.
    SSL_set_mode(ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // Certificates list IP addresses separately from DNS names, and the server name extension
    // carries only DNS names, so a literal address is set up differently.
    if (IsIpAddress(endpoint.host)) {
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), endpoint.host.c_str());
    } else {
        SSL_set_tlsext_host_name(ssl, endpoint.host.c_str());
        SSL_set1_host(ssl, endpoint.host.c_str());
    }

    // On a non-blocking socket the handshake takes several calls. Each one stops when it needs the
    // socket to become readable or writable, and is repeated once that happens.
    for (;;) {
        const int result = SSL_connect(ssl);
        if (result == 1) return true;
        const int error = SSL_get_error(ssl, result);
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
            // A rejected certificate also ends up here as a general handshake failure, so the
            // verification result is consulted first for a more telling reason.
            const long verified = SSL_get_verify_result(ssl);
            if (verified != X509_V_OK)
                return Failure{"The chat server " + Where(endpoint) +
                               " could not prove who it is (" +
                               X509_verify_cert_error_string(verified) + ")."};
            return Failure{"The secure connection to " + Where(endpoint) +
                           " failed: " + LastTlsError() + "."};
        }
        const int events = WaitFor(handles.fd, error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT,
                                   wake, cancelled, deadline);
        if (events < 0) return Failure{"Connecting was cancelled."};
        if (events == 0)
            return Failure{"The chat server " + Where(endpoint) +
                           " did not finish the secure handshake."};
    }
}

}  // namespace

Result<SocketStream> SocketStream::Open(const LineEndpoint& endpoint, WakePipe& wake,
                                        const std::function<bool()>& cancelled) {
    // One deadline covers connecting and the handshake together: if connecting takes 4 of the 10
    // seconds, TLS has 6 left.
    const auto deadline = std::chrono::steady_clock::now() + kOpenTimeout;
    auto fd = ConnectTcp(endpoint, wake, cancelled, deadline);
    if (!fd) return Failure{fd.error()};
    auto handles = std::make_unique<Handles>();
    // From here the handles own the descriptor, so a failed handshake closes it on return.
    handles->fd = *fd;
    if (endpoint.tls) {
        const auto started = StartTls(*handles, endpoint, wake, cancelled, deadline);
        if (!started) return Failure{started.error()};
    }
    return SocketStream(std::move(handles));
}

Readiness SocketStream::Wait(bool wantWrite, const WakePipe& wake, int timeoutMs) {
    Readiness ready;
    // OpenSSL may hold decrypted bytes from a record that was only partly read. Poll cannot see
    // them, so without this check they could sit until the server sent more. The zero time-out
    // still lets poll report whether the socket is writable.
    if (handles_->ssl && SSL_pending(handles_->ssl.get()) > 0) {
        ready.readable = true;
        timeoutMs = 0;
    }
    // An idle socket is nearly always writable, so asking for POLLOUT with nothing to send would
    // make each wait return at once.
    const short events = static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0));
    // The pipe's own result is not examined; its part is to end the poll, and emptying it is left
    // to the caller.
    pollfd fds[2] = {{handles_->fd, events, 0}, {wake.ReadEnd(), POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) < 0) {
        // An interrupted wait counts as nothing new, and the caller simply waits again.
        if (errno == EINTR) return ready;
        ready.failed = true;
        ready.message = std::string("The connection broke: ") + std::strerror(errno) + ".";
        return ready;
    }
    // Errors and hang-ups surface through the next read, which names them.
    ready.readable = ready.readable || (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    ready.writable = (fds[0].revents & POLLOUT) != 0;
    return ready;
}

IoResult SocketStream::Read(char* buffer, size_t size) {
    IoResult result;
    if (SSL* ssl = handles_->ssl.get()) {
        size_t read = 0;
        if (SSL_read_ex(ssl, buffer, size, &read) == 1) {
            result.count = read;
            return result;
        }
        const int error = SSL_get_error(ssl, 0);
        // No complete record is available yet, so the empty result tells the caller to wait.
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return result;
        // The peer ended the TLS session properly with a close notification.
        if (error == SSL_ERROR_ZERO_RETURN) {
            result.closed = true;
            return result;
        }
        // A peer that drops the socket without a TLS goodbye has still closed the connection.
        if (error == SSL_ERROR_SYSCALL && ERR_peek_error() == 0) {
            result.closed = true;
            return result;
        }
        result.failed = true;
        result.message = "The secure connection broke: " + LastTlsError() + ".";
        return result;
    }
    // Zero means that the peer finished sending. A reset is also reported as closed, while
    // would-block and interruption leave the result empty.
    const ssize_t read = recv(handles_->fd, buffer, size, 0);
    if (read > 0) {
        result.count = static_cast<size_t>(read);
    } else if (read == 0 || errno == ECONNRESET) {
        result.closed = true;
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        result.failed = true;
        result.message = std::string("The connection broke: ") + std::strerror(errno) + ".";
    }
    return result;
}

// May accept fewer bytes than offered; the caller must keep the rest and offer it again first.
IoResult SocketStream::Write(const char* bytes, size_t size) {
    IoResult result;
    if (SSL* ssl = handles_->ssl.get()) {
        size_t written = 0;
        if (SSL_write_ex(ssl, bytes, size, &written) == 1) {
            result.count = written;
            return result;
        }
        const int error = SSL_get_error(ssl, 0);
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return result;
        result.failed = true;
        result.message = "The secure connection broke: " + LastTlsError() + ".";
        return result;
    }
    // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error. Otherwise it would
    // raise SIGPIPE, which ends the process by default.
    const ssize_t written = send(handles_->fd, bytes, size, MSG_NOSIGNAL);
    if (written >= 0) {
        result.count = static_cast<size_t>(written);
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        result.failed = true;
        result.message = std::string("The connection broke: ") + std::strerror(errno) + ".";
    }
    return result;
}

}  // namespace engine
