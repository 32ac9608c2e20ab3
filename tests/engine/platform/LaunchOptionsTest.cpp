/*
 * Checks the command-line parser by feeding it argument lists and comparing the whole outcome,
 * which is either a filled LaunchOptions or a LaunchError with its exact message. Two tables drive
 * this, one of accepted lines and one of refused ones, and each is walked by a loop that reports a
 * wrong outcome and goes on to the next row. A last test ties the usage text to the parser by
 * passing the options it lists back through it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/LaunchOptions.h"

using engine::LaunchError;
using engine::LaunchOptions;
using engine::LaunchUsage;
using engine::ParseLaunchOptions;
using testing::HasSubstr;

namespace engine {
// Readable failure output for the table cases.
void PrintTo(const LaunchOptions& o, std::ostream* os) {
    // An absent value prints as a bare dash and a present one in quotes, so an unset option and an
    // empty string can be told apart.
    auto text = [](const std::optional<std::string>& s) { return s ? "'" + *s + "'" : "-"; };
    *os << "{headless=" << o.headless << " frames=" << (o.frames ? std::to_string(*o.frames) : "-")
        << " seconds=" << (o.seconds ? std::to_string(*o.seconds) : "-")
        << " dataDir=" << text(o.dataDir) << " scene=" << text(o.scene)
        << " script=" << text(o.script) << " version=" << o.version << " help=" << o.help << "}";
}
}  // namespace engine

namespace {

// The arguments are views, so the text behind them must outlive the call.
engine::ParseResult Parse(const std::vector<std::string_view>& args) {
    return ParseLaunchOptions(args);
}

// Brackets round each argument keep empty ones and ones with spaces visible in failure messages:
// --script followed by an empty value comes out as [--script][].
std::string Join(const std::vector<std::string_view>& args) {
    std::string out;
    for (auto a : args) out += "[" + std::string(a) + "]";
    return out;
}

// Starts from a default LaunchOptions and lets the setter change just the fields a row is about,
// so the other fields are expected at their defaults. It takes a plain function pointer, so the
// setters must be lambdas without captures.
LaunchOptions With(void (*set)(LaunchOptions&)) {
    LaunchOptions o;
    set(o);
    return o;
}

// One accepted command line. The program name is left out of args: the rows start straight at the
// first option.
struct ValidCase {
    std::vector<std::string_view> args;
    LaunchOptions expected;
};

TEST(LaunchOptions, ValidCommandLinesParse) {
    // The rows hold edges as well as plain uses: no arguments give the defaults, zero frames is
    // legal, and the frame count reaches the largest signed 64-bit value.
    const ValidCase cases[] = {
        {{}, LaunchOptions{}},
        {{"--headless"}, With([](auto& o) { o.headless = true; })},
        {{"--frames", "120"}, With([](auto& o) { o.frames = 120; })},
        {{"--frames=0"}, With([](auto& o) { o.frames = 0; })},
        {{"--frames", "9223372036854775807"}, With([](auto& o) { o.frames = INT64_MAX; })},
        {{"--seconds", "2.5"}, With([](auto& o) { o.seconds = 2.5; })},
        {{"--seconds=30"}, With([](auto& o) { o.seconds = 30.0; })},
        {{"--seconds", "1e-3"}, With([](auto& o) { o.seconds = 0.001; })},
        {{"--data-dir", "/tmp/tw"}, With([](auto& o) { o.dataDir = "/tmp/tw"; })},
        // Only the first "=" separates: the rest belongs to the value.
        {{"--data-dir=/tmp/a=b"}, With([](auto& o) { o.dataDir = "/tmp/a=b"; })},
        // The "=" form is how a value that looks like an option gets through.
        {{"--data-dir=--odd"}, With([](auto& o) { o.dataDir = "--odd"; })},
        {{"--scene", "Final Scene"}, With([](auto& o) { o.scene = "Final Scene"; })},
        {{"--script=run.txt"}, With([](auto& o) { o.script = "run.txt"; })},
        {{"--version"}, With([](auto& o) { o.version = true; })},
        {{"--help"}, With([](auto& o) { o.help = true; })},
        {{"--chat-host", "127.0.0.1", "--chat-port=6667", "--chat-tls", "off", "--chat-server-name",
          "irc.test", "--chat-ca", "ca.pem"},
         With([](auto& o) {
             // The space and "=" forms may be mixed in one line. The text off becomes false and
             // the port text becomes the number 6667.
             o.chatHost = "127.0.0.1";
             o.chatPort = 6667;
             o.chatTls = false;
             o.chatServerName = "irc.test";
             o.chatCa = "ca.pem";
         })},
        {{"--chat-tls=on", "--chat-port", "65535"}, With([](auto& o) {
             o.chatTls = true;
             // The highest port accepted; the table of refused lines holds its neighbour 65536.
             o.chatPort = 65535;
         })},
        {{"--help", "--headless", "--frames=5", "--data-dir", "d", "--scene=Title", "--script", "s",
          "--version"},
         With([](auto& o) {
             // The switches stand at the start and at the end of the line, with value options
             // between them, so the order must not matter. Seconds are left out because they
             // cannot be combined with frames.
             o.headless = o.version = o.help = true;
             o.frames = 5;
             o.dataDir = "d";
             o.scene = "Title";
             o.script = "s";
         })},
    };
    for (const auto& c : cases) {
        const auto result = Parse(c.args);
        // The error is looked for first because std::get on a result that holds one would throw
        // and end the whole table. This way the row is reported and the rest still run.
        if (const auto* error = std::get_if<LaunchError>(&result)) {
            ADD_FAILURE() << Join(c.args) << " refused: " << error->message;
            continue;
        }
        EXPECT_EQ(std::get<LaunchOptions>(result), c.expected) << Join(c.args);
    }
}

// One refused command line. The message is the full text expected, not a fragment, so a change of
// wording in the parser has to be made here too.
struct ErrorCase {
    std::vector<std::string_view> args;
    std::string message;
};

TEST(LaunchOptions, BadCommandLinesAreRefusedWithOneLineNamingTheFault) {
    // An argument starting with two dashes is not taken as the value of the option before it, so
    // --scene --headless lacks a value. One with a single dash is taken, so --frames -3 gets as
    // far as the check for negative numbers.
    const ErrorCase cases[] = {
        // unknown
        {{"--fast"}, "unknown option --fast (see --help)"},
        {{"--fast=1"}, "unknown option --fast (see --help)"},
        {{"--headless", "--Frames", "3"}, "unknown option --Frames (see --help)"},
        {{"-h"}, "unexpected argument '-h' (see --help)"},
        {{"Title"}, "unexpected argument 'Title' (see --help)"},
        {{"--frames", "3", "4"}, "unexpected argument '4' (see --help)"},
        // missing or unwanted value
        {{"--frames"}, "--frames needs a value: --frames N"},
        {{"--scene", "--headless"}, "--scene needs a value: --scene NAME"},
        {{"--data-dir="}, "--data-dir needs a value: --data-dir DIR"},
        {{"--script", ""}, "--script needs a value: --script FILE"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--help="}, "--help takes no value"},
        // malformed numbers
        {{"--frames", "ten"}, "--frames expects a whole number, got 'ten'"},
        {{"--frames", "1.5"}, "--frames expects a whole number, got '1.5'"},
        {{"--frames=12abc"}, "--frames expects a whole number, got '12abc'"},
        {{"--frames", " 7"}, "--frames expects a whole number, got ' 7'"},
        {{"--frames", "99999999999999999999"},
         "--frames value '99999999999999999999' is out of range"},
        {{"--seconds", "abc"}, "--seconds expects a number, got 'abc'"},
        {{"--seconds", "2s"}, "--seconds expects a number, got '2s'"},
        {{"--seconds", "1e999"}, "--seconds value '1e999' is out of range"},
        // negative and non-finite
        {{"--frames", "-3"}, "--frames must not be negative, got '-3'"},
        {{"--seconds=-0.5"}, "--seconds must not be negative, got '-0.5'"},
        {{"--seconds", "nan"}, "--seconds must be a finite number, got 'nan'"},
        {{"--seconds", "inf"}, "--seconds must be a finite number, got 'inf'"},
        {{"--seconds", "-infinity"}, "--seconds must be a finite number, got '-infinity'"},
        // conflicts and repeats
        {{"--frames", "5", "--seconds", "1"}, "--frames and --seconds cannot be used together"},
        {{"--seconds=1", "--frames=5"}, "--frames and --seconds cannot be used together"},
        {{"--scene", "A", "--scene=B"}, "--scene is given more than once"},
        {{"--headless", "--headless"}, "--headless is given more than once"},
        {{"--frames=1", "--frames", "1"}, "--frames is given more than once"},
        // chat settings
        {{"--chat-port", "0"}, "--chat-port must be between 1 and 65535, got 0"},
        {{"--chat-port", "65536"}, "--chat-port must be between 1 and 65535, got 65536"},
        {{"--chat-port", "irc"}, "--chat-port expects a whole number, got 'irc'"},
        {{"--chat-tls", "yes"}, "--chat-tls expects on or off, got 'yes'"},
        {{"--chat-tls"}, "--chat-tls needs a value: --chat-tls on|off"},
        {{"--chat-host="}, "--chat-host needs a value: --chat-host HOST"},
    };
    for (const auto& c : cases) {
        const auto result = Parse(c.args);
        // This points into result, which therefore has to stay alive through the checks below.
        const auto* error = std::get_if<LaunchError>(&result);
        if (!error) {
            ADD_FAILURE() << Join(c.args) << " was accepted";
            // Without an error there is no message to compare, and the checks below would go
            // through a null pointer.
            continue;
        }
        EXPECT_EQ(error->message, c.message) << Join(c.args);
        // Holds even if a line break were written into the expected text by mistake, which the
        // comparison above would let through.
        EXPECT_EQ(error->message.find('\n'), std::string::npos) << Join(c.args);
    }
}

TEST(LaunchOptions, UsageListsEveryOptionTheParserAccepts) {
    const std::string usage = LaunchUsage();
    // Each entry is written as the usage text must show it, placeholder included. The flag to
    // parse is cut out of it below.
    const std::vector<std::string_view> accepted = {
        "--headless",       "--frames N",    "--seconds S",       "--data-dir DIR",
        "--scene NAME",     "--script FILE", "--version",         "--help",
        "--chat-host HOST", "--chat-port N", "--chat-tls on|off", "--chat-server-name NAME",
        "--chat-ca FILE"};
    for (auto option : accepted) {
        EXPECT_THAT(usage, HasSubstr(option));
        // The flag is what stands before the first space: "--frames N" gives --frames. Without a
        // space find returns npos and substr keeps the whole entry, as for --help. The string is
        // named because args holds a view of it.
        const std::string flag(option.substr(0, option.find(' ')));
        // A value each kind of option takes: a switch takes "on", everything else "1".
        const std::string_view value = option.ends_with("on|off") ? "on" : "1";
        // An entry without a placeholder goes in alone, since a value after it would be refused as
        // an unexpected argument.
        const std::vector<std::string_view> args = option.find(' ') == option.npos
                                                       ? std::vector<std::string_view>{flag}
                                                       : std::vector<std::string_view>{flag, value};
        // Each option is parsed on its own, so --frames and --seconds do not clash here.
        EXPECT_TRUE(std::holds_alternative<LaunchOptions>(Parse(args))) << option;
    }
    EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
