/*
 * Formats log messages into single time-stamped lines and hands them to stderr, an optional log
 * file and the attached sinks. Write builds the line first, then takes one process-wide mutex and
 * serves the outputs in that order; sinks get the raw message instead of the line. Opening and
 * closing the file and changing sinks use the same mutex. It is not recursive, so code that holds
 * it must not log.
 */
#include "engine/platform/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/platform/DataFolder.h"

namespace engine {

namespace {

// The mutex guards all the other fields. A fileFd of -1 means no log file, and ids start at 1
// because 0 marks a token without a sink.
struct LogState {
    std::mutex mutex;
    bool stderrEnabled = true;
    int fileFd = -1;
    uint64_t nextSinkId = 1;
    std::vector<std::pair<uint64_t, Log::Sink>> sinks;
};

// Built on the first call, so static initialisers elsewhere can log before main; C++ makes that
// first call thread-safe.
LogState& State() {
    // Never destroyed: code that runs during static destruction may still log.
    static LogState& state = *new LogState;
    return state;
}

std::string TimeStamp() {
    using namespace std::chrono;
    // One reading serves both seconds and milliseconds. Two readings, at 11.999 and 12.001, would
    // print 11.001.
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

std::string FormatLine(LogLevel level, std::string_view message) {
    std::string line = TimeStamp();
    line += ' ';
    line += LogLevelName(level);
    line += ": ";
    const size_t start = line.size();
    line += message;
    // One entry per line keeps the log greppable and a line cut short by a crash unambiguous.
    std::replace_if(
        line.begin() + static_cast<std::ptrdiff_t>(start), line.end(),
        [](char c) { return c == '\n' || c == '\r'; }, ' ');
    line += '\n';
    return line;
}

// A short write drops the part already written and loops: 10 of 80 bytes written leaves 70 to go.
void WriteToFd(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // nowhere left to report a failing log
        text.remove_prefix(static_cast<size_t>(written));
    }
}

// Waits for a running Write, so the sink is not called again once this returns.
void RemoveSink(uint64_t id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "unknown";
}

Log::SinkToken::SinkToken(SinkToken&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

Log::SinkToken& Log::SinkToken::operator=(SinkToken&& other) noexcept {
    // Without this check a self-move would remove the token's own sink.
    if (this != &other) {
        Remove();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Log::SinkToken::~SinkToken() {
    Remove();
}

void Log::SinkToken::Remove() {
    if (id_ != 0) RemoveSink(std::exchange(id_, 0));
}

void Log::Write(LogLevel level, std::string_view message) {
    // Formatted before locking, so other threads wait only for the output itself.
    const std::string line = FormatLine(level, message);
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.stderrEnabled) std::fwrite(line.data(), 1, line.size(), stderr);
    if (state.fileFd >= 0) WriteToFd(state.fileFd, line);
    if (!state.sinks.empty()) {
        const std::string text(message);
        for (const auto& [id, sink] : state.sinks) sink(level, text);
    }
}

Log::SinkToken Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const uint64_t id = state.nextSinkId++;
    state.sinks.emplace_back(id, std::move(sink));
    return SinkToken(id);
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

bool Log::OpenFile(const DataFolder& folder) {
    // Must come before the rename, because an open descriptor follows the file to its new name. It
    // also means that a failure below leaves the log without a file.
    CloseFile();
    // The folder logs its own failures, so it is asked before the log is locked.
    const auto current = folder.Path(kFileName);
    const auto previous = folder.Path(kPreviousFileName);
    if (!current || !previous || !folder.EnsureCreated()) return false;

    std::error_code ignored, keepError;
    if (std::filesystem::is_regular_file(*current, ignored))
        std::filesystem::rename(*current, *previous, keepError);
    // Appending keeps the old lines in the new file when they could not be moved aside.
    const int fd = ::open(current->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Saved at once, because building the message may change errno.
        const int openError = errno;
        Error("Cannot open the log file " + current->string() + ": " +
              std::generic_category().message(openError));
        return false;
    }
    {
        // The enclosing braces release the mutex before Warning below, which locks it again and
        // would deadlock.
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        state.fileFd = fd;
    }
    // Reported after the new file is attached, so the warning reaches it as well.
    if (keepError)
        Warning("Cannot keep the previous log as " + previous->string() + ": " +
                keepError.message());
    return true;
}

void Log::CloseFile() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.fileFd >= 0) ::close(std::exchange(state.fileFd, -1));
}

}  // namespace engine
