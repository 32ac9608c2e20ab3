#pragma once

// Real peers for the chat client's tests, all on the loopback interface: an ngircd server
// started for the test, viewers that join its channel and type, and a scripted server for what
// ngircd cannot say (Twitch's tagged lines, PING, RECONNECT, refusal notices, bursts).

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace chat_test {

using namespace std::chrono_literals;

/// A free TCP port on 127.0.0.1 at the time of asking.
int FreePort();

/// A plain blocking TCP line socket with timeouts, for viewers and the scripted server.
class LineSocket {
public:
    explicit LineSocket(int fd = -1) : fd_(fd) {}
    LineSocket(LineSocket&& other) noexcept : fd_(other.fd_), pending_(std::move(other.pending_)) {
        other.fd_ = -1;
    }
    LineSocket& operator=(LineSocket&& other) noexcept;
    ~LineSocket();

    /// Connects to 127.0.0.1:port; an invalid socket when refused.
    static LineSocket Connect(int port);
    bool Valid() const { return fd_ >= 0; }
    /// Sends text as it is (the caller adds CR LF).
    void SendRaw(const std::string& text);
    /// Sends line followed by CR LF.
    void SendLine(const std::string& line) { SendRaw(line + "\r\n"); }
    /// The next line without its terminator, or nothing when none comes within timeout or the
    /// peer closed.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = 5s);
    /// Reads lines until one contains needle; every line read on the way is appended to seen.
    bool WaitFor(const std::string& needle, std::vector<std::string>* seen = nullptr,
                 std::chrono::milliseconds timeout = 5s);
    /// Whether the peer has closed (waits up to timeout for it).
    bool ClosedByPeer(std::chrono::milliseconds timeout = 3s);
    void Close();

private:
    int fd_ = -1;
    std::string pending_;
};

/// A listening socket on 127.0.0.1 for a scripted server.
class ScriptedServer {
public:
    ScriptedServer();
    ~ScriptedServer();
    int Port() const { return port_; }
    /// The next client, or an invalid socket when none connects within timeout.
    LineSocket Accept(std::chrono::milliseconds timeout = 5s);

private:
    int fd_ = -1;
    int port_ = 0;
};

/// An ngircd server for one test: plain and TLS listeners on free loopback ports, a password
/// (the test token), and a certificate for "localhost" made for the run.
class IrcServer {
public:
    static constexpr const char* kToken = "oauth:test-token-5ecret";

    IrcServer();
    ~IrcServer();
    /// Whether ngircd is installed; tests skip without it.
    bool Installed() const { return installed_; }
    /// Whether it came up; Why() tells what went wrong otherwise.
    bool Running() const { return running_; }
    const std::string& Why() const { return why_; }
    int PlainPort() const { return plainPort_; }
    int TlsPort() const { return tlsPort_; }
    /// The PEM file that makes the server's certificate trusted.
    std::string CaFile() const { return (folder_ / "cert.pem").string(); }
    /// The server's own log, for searching.
    std::string LogText() const;

private:
    std::filesystem::path folder_;
    int plainPort_ = 0;
    int tlsPort_ = 0;
    int pid_ = -1;
    bool installed_ = true;
    bool running_ = false;
    std::string why_;
};

/// A viewer logged in to the test server and joined to #channel.
class Viewer {
public:
    Viewer(int port, const std::string& nick, const std::string& channel);
    bool Joined() const { return joined_; }
    /// Types text into the channel.
    void Say(const std::string& text);
    LineSocket& Socket() { return socket_; }

private:
    LineSocket socket_;
    std::string channel_;
    bool joined_ = false;
};

}  // namespace chat_test
