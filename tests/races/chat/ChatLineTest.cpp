/*
 * Checks two text functions against tables of cases: ParseChatLine, which splits an IRC chat line
 * into nick, command and parameters, and engine::ValidUtf8, which replaces bytes that are not
 * valid UTF-8. Each row of a table runs as a test of its own, named after the row, so row names
 * must be unique within their table and hold no spaces or punctuation. Lines without a command are
 * tested apart from the table, because they give an empty result with no parts to compare.
 */
#include "engine/platform/Utf8.h"
#include "races/ChatLine.h"

#include <gtest/gtest.h>

namespace {

using tumblewick::ParseChatLine;

struct LineCase {
    const char* name;
    const char* line;
    const char* nick;
    const char* command;
    std::vector<std::string> params;
};

// Names the case in test names and failure messages.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class ChatLineParse : public testing::TestWithParam<LineCase> {};

TEST_P(ChatLineParse, TakesTheLineApart) {
    const LineCase& c = GetParam();
    const auto parsed = ParseChatLine(c.line);
    // Has to be an ASSERT, since the lines below read through parsed.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->Nick(), c.nick);
    EXPECT_EQ(parsed->command, c.command);
    EXPECT_EQ(parsed->params, c.params);
}

// Only the first colon after the parameters opens the trailing text, so "x: !play" stays whole. A
// leading tag block is skipped, a prefix without a user gives an empty nick, and a bare colon at
// the end still adds an empty parameter.
INSTANTIATE_TEST_SUITE_P(
    Lines, ChatLineParse,
    testing::Values(
        LineCase{"ChatMessage",
                 ":viewer1!viewer1@viewer1.tmi.twitch.tv PRIVMSG #chan :hello !join",
                 "viewer1",
                 "PRIVMSG",
                 {"#chan", "hello !join"}},
        LineCase{
            "ColonInText", ":v!v@h PRIVMSG #chan :x: !play", "v", "PRIVMSG", {"#chan", "x: !play"}},
        LineCase{
            "TwitchTags",
            "@badge-info=;color=#1E90FF;display-name=Vi :vi!vi@vi.tmi.twitch.tv PRIVMSG #c :!boost",
            "vi",
            "PRIVMSG",
            {"#c", "!boost"}},
        LineCase{"Ping", "PING :tmi.twitch.tv", "", "PING", {"tmi.twitch.tv"}},
        LineCase{"ServerPrefixHasNoNick",
                 ":tmi.twitch.tv 001 me :Welcome, GLHF!",
                 "",
                 "001",
                 {"me", "Welcome, GLHF!"}},
        LineCase{
            "JoinWithoutTrailing", ":me!me@me.tmi.twitch.tv JOIN #chan", "me", "JOIN", {"#chan"}},
        LineCase{"EmptyTrailing", ":a!a@h PRIVMSG #c :", "a", "PRIVMSG", {"#c", ""}},
        LineCase{"NoParameters", "RECONNECT", "", "RECONNECT", {}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(ChatLineParse, ALineWithoutACommandIsNothing) {
    EXPECT_FALSE(ParseChatLine("").has_value());
    EXPECT_FALSE(ParseChatLine("@tags-only").has_value());
    EXPECT_FALSE(ParseChatLine(":prefix.only").has_value());
}

struct Utf8Case {
    const char* name;
    std::string in;
    std::string out;
};

// Names the case in test names and failure messages.
void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

class ValidUtf8Repair : public testing::TestWithParam<Utf8Case> {};

TEST_P(ValidUtf8Repair, ReplacesWhatIsNotUtf8) {
    EXPECT_EQ(engine::ValidUtf8(GetParam().in), GetParam().out);
}

// The Unicode replacement character, U+FFFD, as its three UTF-8 bytes.
const std::string kBad = "\xEF\xBF\xBD";

// Each bad byte is replaced separately, not each bad sequence: the cut-off pair E2 82 gives two
// replacements and the surrogate ED A0 80 gives three. The literal after \x80 is split because the
// b would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValidUtf8Repair,
    testing::Values(Utf8Case{"Ascii", "!join", "!join"},
                    Utf8Case{"Multibyte", "J\xC3\xBCrgen \xF0\x9F\x8E\xB2",
                             "J\xC3\xBCrgen \xF0\x9F\x8E\xB2"},
                    Utf8Case{"StrayContinuation",
                             "a\x80"
                             "b",
                             "a" + kBad + "b"},
                    Utf8Case{"CutOffAtEnd", "ab\xE2\x82", "ab" + kBad + kBad},
                    Utf8Case{"OverLong", "\xC0\xAF", kBad + kBad},
                    Utf8Case{"Surrogate", "\xED\xA0\x80", kBad + kBad + kBad},
                    Utf8Case{"PastUnicode", "\xF4\x90\x80\x80", kBad + kBad + kBad + kBad}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

}  // namespace
