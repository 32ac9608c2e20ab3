/*
 * Turns the command line into a LaunchOptions value, or into a LaunchError that says what is
 * wrong. ParseLaunchOptions walks the arguments from left to right, looks each name up in
 * kOptions, settles whether a value belongs to it and passes both to Apply, which converts the
 * value according to the kind of field the table names. The first problem ends the parse; rules
 * that involve the finished values are checked after the loop. LaunchUsage prints the same table.
 */
#include "engine/app/LaunchOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

using FlagField = bool LaunchOptions::*;
using CountField = std::optional<int64_t> LaunchOptions::*;
using SecondsField = std::optional<double> LaunchOptions::*;
using TextField = std::optional<std::string> LaunchOptions::*;
using SwitchField = std::optional<bool> LaunchOptions::*;
using Field = std::variant<FlagField, CountField, SecondsField, TextField, SwitchField>;

// One row of the option table. A new option of an existing kind needs only a row here and a
// LaunchOptions member, because the type of the member pointer selects the conversion in Apply.
struct OptionInfo {
    std::string_view name;
    // Also decides the syntax: an empty name makes the parser refuse a value, any other makes it
    // demand one.
    std::string_view valueName;  // empty for flags
    std::string_view help;
    Field field;
};

// The single list of options: the parser and the usage text both read it.
constexpr OptionInfo kOptions[] = {
    {"--headless", "", "no window and no sound device; every frame lasts 1/60 s of game time",
     &LaunchOptions::headless},
    {"--frames", "N", "stop after N frames", &LaunchOptions::frames},
    {"--seconds", "S", "stop after S seconds of game time", &LaunchOptions::seconds},
    {"--data-dir", "DIR", "keep saves, settings and the log in DIR", &LaunchOptions::dataDir},
    {"--scene", "NAME", "start in the scene NAME instead of the title screen",
     &LaunchOptions::scene},
    {"--script", "FILE", "play the input commands in FILE", &LaunchOptions::script},
    {"--chat-host", "HOST", "connect the Twitch race to the chat server HOST",
     &LaunchOptions::chatHost},
    {"--chat-port", "N", "use port N of the chat server", &LaunchOptions::chatPort},
    {"--chat-tls", "on|off", "talk to the chat server over TLS (on) or plain TCP (off)",
     &LaunchOptions::chatTls},
    {"--chat-server-name", "NAME", "the server name in the chat's join confirmation",
     &LaunchOptions::chatServerName},
    {"--chat-ca", "FILE", "trust the PEM certificates in FILE for the chat instead of the system's",
     &LaunchOptions::chatCa},
    {"--version", "", "print the version and exit", &LaunchOptions::version},
    {"--help", "", "print this help and exit", &LaunchOptions::help},
};

// Matches the whole name, dashes included, so a shortened "--frame" is unknown. The result points
// into the static table and stays valid.
const OptionInfo* FindOption(std::string_view name) {
    for (const auto& option : kOptions)
        if (option.name == name) return &option;
    return nullptr;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Merges the lambdas into one callable so that std::visit picks the one for the field's type; a
// kind of field without a lambda does not compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

/// Stores the option's value in options; the reason when it cannot.
std::optional<std::string> Apply(const OptionInfo& option, std::string_view value,
                                 LaunchOptions& options) {
    const std::string name(option.name);
    // Repeating an option is an error, not a case of the last one winning: "--frames 5 --frames 9"
    // is refused.
    const std::string repeated = name + " is given more than once";
    return std::visit(Overloaded{
                          [&](FlagField field) -> std::optional<std::string> {
                              // A flag has no separate unset state, so true already means it was
                              // given; the other kinds use an engaged optional for this.
                              if (options.*field) return repeated;
                              options.*field = true;
                              return std::nullopt;
                          },
                          [&](CountField field) -> std::optional<std::string> {
                              if (options.*field) return repeated;
                              int64_t count = 0;
                              const auto [end, error] =
                                  std::from_chars(value.data(), value.data() + value.size(), count);
                              // Tested before the general failure, so that a number with too many
                              // digits is not reported as something other than a whole number.
                              if (error == std::errc::result_out_of_range)
                                  return name + " value " + Quoted(value) + " is out of range";
                              // from_chars stops at the first character it cannot use, so "12x"
                              // yields 12 without an error; comparing end with the end of the text
                              // is what rejects it.
                              if (error != std::errc() || end != value.data() + value.size())
                                  return name + " expects a whole number, got " + Quoted(value);
                              // Reached by "--frames -5" too, since a single dash does not keep an
                              // argument from being taken as a value. Zero passes.
                              if (count < 0)
                                  return name + " must not be negative, got " + Quoted(value);
                              options.*field = count;
                              return std::nullopt;
                          },
                          [&](SecondsField field) -> std::optional<std::string> {
                              if (options.*field) return repeated;
                              double seconds = 0;
                              const auto [end, error] = std::from_chars(
                                  value.data(), value.data() + value.size(), seconds);
                              if (error == std::errc::result_out_of_range)
                                  return name + " value " + Quoted(value) + " is out of range";
                              if (error != std::errc() || end != value.data() + value.size())
                                  return name + " expects a number, got " + Quoted(value);
                              // from_chars also reads "inf" and "nan" as numbers, and a NaN would
                              // slip past the negative check below.
                              if (!std::isfinite(seconds))
                                  return name + " must be a finite number, got " + Quoted(value);
                              if (seconds < 0)
                                  return name + " must not be negative, got " + Quoted(value);
                              options.*field = seconds;
                              return std::nullopt;
                          },
                          [&](TextField field) -> std::optional<std::string> {
                              if (options.*field) return repeated;
                              options.*field = std::string(value);
                              return std::nullopt;
                          },
                          [&](SwitchField field) -> std::optional<std::string> {
                              if (options.*field) return repeated;
                              if (value != "on" && value != "off")
                                  return name + " expects on or off, got " + Quoted(value);
                              // "off" is stored as an engaged false, which stays distinct from the
                              // option not being given.
                              options.*field = value == "on";
                              return std::nullopt;
                          },
                      },
                      option.field);
}

}  // namespace

// args must not include the program name: a word without leading dashes that is not an option's
// value ends the parse with an error.
ParseResult ParseLaunchOptions(std::span<const std::string_view> args) {
    LaunchOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--"))
            return LaunchError{"unexpected argument " + Quoted(arg) + " (see --help)"};
        // Only the first "=" splits, so "--script=a=b" has the value "a=b". Without one, find
        // returns npos and substr keeps the whole argument as the name.
        const size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const OptionInfo* option = FindOption(name);
        if (!option) return LaunchError{"unknown option " + std::string(name) + " (see --help)"};

        // Optional rather than an empty string, so that "--headless=" is refused as a flag with a
        // value while "--headless" is accepted.
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos) value = arg.substr(equals + 1);
        if (option->valueName.empty()) {
            if (value) return LaunchError{std::string(name) + " takes no value"};
        } else {
            // A following option is never taken as the value: "--scene --headless" is a
            // forgotten scene name. A value that starts with "--" needs the "=" form.
            if (!value && i + 1 < args.size() && !args[i + 1].starts_with("--")) value = args[++i];
            // Catches "--scene=" as well as a missing value, so Apply never gets an empty text for
            // an option that needs one.
            if (!value || value->empty())
                return LaunchError{std::string(name) + " needs a value: " + std::string(name) +
                                   " " + std::string(option->valueName)};
        }
        if (auto error = Apply(*option, value.value_or(""), options)) return LaunchError{*error};
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (options.frames && options.seconds)
        return LaunchError{"--frames and --seconds cannot be used together"};
    // The port shares its field kind with --frames, which has no upper limit, so its range is
    // checked here.
    if (options.chatPort && (*options.chatPort < 1 || *options.chatPort > 65535))
        return LaunchError{"--chat-port must be between 1 and 65535, got " +
                           std::to_string(*options.chatPort)};
    // --help and --version do not cut the parse short: a mistake elsewhere on the line is still
    // reported as an error.
    return options;
}

std::string LaunchUsage() {
    std::string usage = "Usage: tumblewick [options]\n\nOptions:\n";
    constexpr size_t kColumn = 28;
    for (const auto& option : kOptions) {
        std::string left = "  " + std::string(option.name);
        if (!option.valueName.empty()) left += " " + std::string(option.valueName);
        // Pads the left part to the column, or by one space if it is already that long, so resize
        // never cuts a name and the help text never touches it. "  --chat-server-name NAME" has 25
        // characters and gets three spaces.
        left.resize(std::max(kColumn, left.size() + 1), ' ');
        usage += left + std::string(option.help) + "\n";
    }
    usage += "\n--frames and --seconds cannot be used together.\n";
    return usage;
}

}  // namespace engine
