#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder;

/// How serious a log line is.
enum class LogLevel { Info, Warning, Error };

/// The lower-case name of a level as it appears in log lines: "info", "warning", "error".
std::string_view LogLevelName(LogLevel level);

/// The debug log: plain text lines to stderr, to the log file once it is open, and to any
/// attached sinks. Usable from anywhere, before anything else is set up. Every line is handed to
/// the operating system at once, so a crash keeps everything logged before it.
/// @warning Never pass passwords or tokens: every line may end up in a shared bug report.
class Log {
public:
    /// Receives the level and the message as given (without time stamp or level prefix).
    /// @warning Called while the log is locked: a sink must not log or add or remove sinks.
    using Sink = std::function<void(LogLevel, const std::string&)>;

    /// Keeps a sink attached for as long as it lives; move-only.
    class SinkToken {
    public:
        /// A token that holds no sink.
        SinkToken() = default;
        /// Takes over other's sink, leaving other empty.
        SinkToken(SinkToken&& other) noexcept;
        /// Removes the sink held so far, then takes over other's.
        SinkToken& operator=(SinkToken&& other) noexcept;
        /// Removes the sink.
        ~SinkToken();
        /// Removes the sink now; later calls do nothing.
        void Remove();

    private:
        friend class Log;
        explicit SinkToken(uint64_t id) : id_(id) {}
        uint64_t id_ = 0;
    };

    /// The log file's name in the data folder.
    static constexpr std::string_view kFileName = "tumblewick.log";
    /// The name the previous run's log is kept under.
    static constexpr std::string_view kPreviousFileName = "tumblewick.previous.log";

    /// Logs an informational line.
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    /// Logs a problem the game works around.
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    /// Logs a problem that loses data or a feature.
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    /// Logs one line at the given level; line breaks in the message become spaces in the
    /// stderr and file lines.
    static void Write(LogLevel level, std::string_view message);

    /// Attaches a sink that sees every following line, until the token is dropped.
    [[nodiscard]] static SinkToken AddSink(Sink sink);
    /// Turns the stderr copy on or off (on at start; tests turn it off to keep output clean).
    static void SetStderrEnabled(bool enabled);

    /// Keeps the existing log as kPreviousFileName and starts a new kFileName in the folder;
    /// call once per run, when the data folder is known. False (logged) when the file cannot be
    /// opened; the log then goes on without a file.
    static bool OpenFile(const DataFolder& folder);
    /// Stops writing to the log file (nothing happens when none is open).
    static void CloseFile();
};

}  // namespace engine
