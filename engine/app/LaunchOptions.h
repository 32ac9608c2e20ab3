#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// What the command line asks of this run.
struct LaunchOptions {
    /// No window and no sound device; every frame lasts a fixed time.
    bool headless = false;
    /// Stop after this many frames.
    std::optional<int64_t> frames;
    /// Stop after this many seconds of game time.
    std::optional<double> seconds;
    /// Keep saves, settings and the log here instead of the default data folder.
    std::optional<std::string> dataDir;
    /// Start in this scene instead of the title screen.
    std::optional<std::string> scene;
    /// Play the input commands in this file.
    std::optional<std::string> script;
    /// The chat server's host for this run, over the settings file.
    std::optional<std::string> chatHost;
    /// The chat server's port (1 to 65535) for this run.
    std::optional<int64_t> chatPort;
    /// TLS to the chat server on or off for this run.
    std::optional<bool> chatTls;
    /// The server name the chat server puts in its join confirmation, for this run.
    std::optional<std::string> chatServerName;
    /// A PEM file of certificates to trust for the chat instead of the system's.
    std::optional<std::string> chatCa;
    /// Print the version and exit.
    bool version = false;
    /// Print the usage text and exit.
    bool help = false;

    /// Field-by-field equality.
    friend bool operator==(const LaunchOptions&, const LaunchOptions&) = default;
};

/// Why the command line was refused: one line, fit to print as it is.
struct LaunchError {
    /// The message, naming the option at fault.
    std::string message;
};

/// The parsed options, or why the arguments were refused.
using ParseResult = std::variant<LaunchOptions, LaunchError>;

/// Parses the arguments after the program name. Options take "--name value" or "--name=value";
/// unknown, repeated, valueless or malformed options, negative or non-finite numbers, a chat
/// port outside 1 to 65535, a --chat-tls other than on or off and --frames together with
/// --seconds are refused.
ParseResult ParseLaunchOptions(std::span<const std::string_view> args);

/// The usage text printed by --help, ending in a line break.
std::string LaunchUsage();

}  // namespace engine
