/*
 * Builds the loopback peers that the chat tests talk to: line sockets, a listening socket, an
 * ngircd child process and viewers logged in to it. Line sockets can be moved but not copied, so a
 * descriptor has one owner that closes it. Bytes received past the end of a line stay with the
 * socket for its next read. Starting ngircd is one run of steps in a constructor, and the first
 * that fails leaves its reason in why_ instead of throwing, so callers check Installed() and
 * Running() before they use the ports.
 */
#include "tests/races/chat/ChatPeers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace chat_test {

namespace {

// Port and address are stored in network byte order. Port 0 asks the kernel to choose a free port
// at bind, which FreePort and ScriptedServer rely on.
sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// The probe closes as it goes out of scope, so a check leaves no connection open behind it.
bool Accepts(int port) {
    LineSocket probe = LineSocket::Connect(port);
    return probe.Valid();
}

}  // namespace

// Binds to port 0 and reads the kernel's choice back with getsockname. The socket is closed before
// returning, which leaves the port free for ngircd to listen on, or for nobody when a test wants a
// refused connection.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Closes its own descriptor first, since overwriting it would leak it, and sets the source to -1
// so that the source's destructor does not close the descriptor now held here. The unread bytes
// move along with it. Without the self check, Close() would drop the very socket being kept.
LineSocket& LineSocket::operator=(LineSocket&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        pending_ = std::move(other.pending_);
        other.fd_ = -1;
    }
    return *this;
}

LineSocket::~LineSocket() {
    Close();
}

// Setting -1 makes a second call do nothing, which matters because the destructor calls this again
// after an explicit Close(). The buffer is kept, so whole lines already received can still be
// read.
void LineSocket::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

LineSocket LineSocket::Connect(int port) {
    // Close-on-exec keeps a spawned ngircd from inheriting the descriptor, which would hold the
    // connection open after this side closed it.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return LineSocket();
    }
    return LineSocket(fd);
}

// send may take just part of the text, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns writing to a closed peer into an error result; otherwise SIGPIPE would end the test
// process. After an error the rest is dropped without a report.
void LineSocket::SendRaw(const std::string& text) {
    size_t sent = 0;
    while (fd_ >= 0 && sent < text.size()) {
        const ssize_t count = send(fd_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) return;
        sent += static_cast<size_t>(count);
    }
}

std::optional<std::string> LineSocket::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The buffer is searched before the socket is read, so lines that arrived together come
        // out one at a time. With "a\r\nb" pending, this returns "a" and leaves "b" waiting for
        // its newline.
        if (const size_t end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        if (fd_ < 0) return std::nullopt;
        // Polls at least once, so a short timeout still takes what is already there.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fd_, POLLIN, 0};
        // Past the deadline the time left is negative, and poll takes a negative timeout as
        // waiting without end, so it is raised to 0.
        if (poll(&ready, 1, static_cast<int>(std::max<int64_t>(left.count(), 0))) <= 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t count = recv(fd_, buffer, sizeof buffer, 0);
        if (count <= 0) return std::nullopt;
        pending_.append(buffer, static_cast<size_t>(count));
    }
}

bool LineSocket::WaitFor(const std::string& needle, std::vector<std::string>* seen,
                         std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // Hands ReadLine just the time still left, so a steady flow of other lines cannot stretch
        // the wait beyond timeout.
        const auto line = ReadLine(std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()));
        if (!line) return false;
        if (seen) seen->push_back(*line);
        if (line->find(needle) != std::string::npos) return true;
    }
    return false;
}

// A close shows up as recv returning 0, and that comes after the bytes queued before it, so
// incoming data is read and thrown away. The 50 ms polls let the deadline be looked at between
// waits.
bool LineSocket::ClosedByPeer(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd_, POLLIN, 0};
        if (poll(&ready, 1, 50) > 0) {
            char buffer[4096];
            if (recv(fd_, buffer, sizeof buffer, 0) <= 0) return true;
        }
    }
    return false;
}

ScriptedServer::ScriptedServer() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address = Loopback(0);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The kernel completes connections into the backlog before Accept() is called, so a client can
    // connect while the test is busy elsewhere.
    listen(fd_, 8);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
}

ScriptedServer::~ScriptedServer() {
    close(fd_);
}

LineSocket ScriptedServer::Accept(std::chrono::milliseconds timeout) {
    pollfd ready{fd_, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(timeout.count())) <= 0) return LineSocket();
    return LineSocket(accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
}

IrcServer::IrcServer() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/tumblewick-ircd-XXXXXX";
    if (!mkdtemp(pattern)) {
        why_ = "could not make a folder for ngircd";
        return;
    }
    folder_ = pattern;
    const std::string dir = folder_.string();
    // A certificate for localhost and 127.0.0.1, and a standard DH group: without one ngircd
    // spends seconds making its own parameters.
    const std::string makeKeys =
        "cd '" + dir +
        "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 "
        "-subj /CN=localhost -addext 'subjectAltName=DNS:localhost,IP:127.0.0.1' >/dev/null 2>&1 "
        "&& openssl genpkey -genparam -algorithm DH -pkeyopt group:ffdhe2048 -out dh.pem "
        ">/dev/null 2>&1";
    if (std::system(makeKeys.c_str()) != 0) {
        why_ = "openssl could not make a test certificate";
        return;
    }
    plainPort_ = FreePort();
    tlsPort_ = FreePort();
    std::ofstream config(folder_ / "ngircd.conf");
    config << "[Global]\nName = irc.test.local\nInfo = Tumblewick test\nListen = 127.0.0.1\n"
           << "Ports = " << plainPort_ << "\nPassword = " << kToken << "\n"
           << "PidFile = " << dir << "/ngircd.pid\nMotdPhrase = test\n"
           << "[Limits]\nMaxNickLength = 25\nMaxConnectionsIP = 0\nMaxPenaltyTime = 0\n"
           << "[Options]\nDNS = no\nIdent = no\nPAM = no\n"
           << "[SSL]\nCertFile = " << dir << "/cert.pem\nKeyFile = " << dir << "/key.pem\n"
           << "DHFile = " << dir << "/dh.pem\nPorts = " << tlsPort_ << "\n";
    // Flushes the text to disk now, since ngircd reads the file while this constructor is still
    // running.
    config.close();

    const std::string conf = dir + "/ngircd.conf";
    const std::string log = dir + "/ngircd.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order added: descriptor 1 becomes the log first, then 2 is made a
    // copy of it, so both streams end up in the log.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> words = {"ngircd", "-n", "-f", conf};
    std::vector<char*> argv;
    // argv points into the strings of words, so words must stay alive and unchanged until the
    // spawn call returns.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&pid_, "ngircd", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // A failed spawn may leave pid_ with any value; -1 keeps the destructor from signalling a
        // stranger.
        pid_ = -1;
        installed_ = false;
        why_ = "ngircd is not installed";
        return;
    }
    // Up to 200 tries 50 ms apart, so about ten seconds at least before giving up. Both ports must
    // accept in the same round; on the TLS port this proves a TCP connection, not a handshake.
    for (int i = 0; i < 200 && !running_; ++i) {
        std::this_thread::sleep_for(50ms);
        running_ = Accepts(plainPort_) && Accepts(tlsPort_);
    }
    if (!running_) why_ = "ngircd did not start: " + LogText();
}

// Waiting for the child reaps it and makes sure it has stopped before its folder is deleted. The
// pid_ check matters, because kill with -1 would signal every process this user may signal.
IrcServer::~IrcServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::string IrcServer::LogText() const {
    std::ifstream in(folder_ / "ngircd.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// PASS goes first because IRC wants the password before NICK and USER. Numeric 366 ends the name
// list sent after a JOIN, so once it is seen the viewer is in the channel.
Viewer::Viewer(int port, const std::string& nick, const std::string& channel)
    : socket_(LineSocket::Connect(port)), channel_(channel) {
    socket_.SendLine(std::string("PASS ") + IrcServer::kToken);
    socket_.SendLine("NICK " + nick);
    socket_.SendLine("USER " + nick + " 8 * :" + nick);
    socket_.SendLine("JOIN " + channel);
    joined_ = socket_.WaitFor(" 366 ");
}

void Viewer::Say(const std::string& text) {
    socket_.SendLine("PRIVMSG " + channel_ + " :" + text);
}

}  // namespace chat_test
