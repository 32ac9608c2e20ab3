/*
 * Checks how script text turns into commands, without running them. ParseScript returns either a
 * command vector or an error string: two tests unwrap the vector through Parsed, while the table
 * of mistakes reads the string itself. Line numbers start at 1 and count comments and blank lines
 * too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Script.h"

namespace {

using engine::ParseScript;
using engine::ScriptCommand;
using Kind = ScriptCommand::Kind;

// Reports a parse error as a non-fatal failure and returns an empty list, so a caller must check
// the size before indexing the result.
std::vector<ScriptCommand> Parsed(std::string_view text) {
    auto result = ParseScript(text);
    if (auto* error = std::get_if<std::string>(&result)) ADD_FAILURE() << *error;
    auto* commands = std::get_if<std::vector<ScriptCommand>>(&result);
    return commands ? *commands : std::vector<ScriptCommand>{};
}

TEST(ScriptParse, EveryCommandWithItsArguments) {
    auto c = Parsed(R"(# a whole session
wait 1.5
frames 3
down 10 20
move 30 40.5   # a comment after a command
up 30 40
tap 640 360
tapw -2.5 1
key Escape
hold Left Shift
release MultiSelect
axis Mouse ScrollWheel -0.5 4
click ID002_TubeSlide4x2Spawner
type ChannelField my channel name
screenshot shots/field.png
state shots/state.json
quit
)");
    // Fatal, since the indexing below would read past the end of a shorter list.
    ASSERT_EQ(c.size(), 16u);
    EXPECT_EQ(c[0].kind, Kind::kWait);
    EXPECT_DOUBLE_EQ(c[0].number, 1.5);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, Kind::kFrames);
    EXPECT_EQ(c[3].point, engine::Vec2(30, 40.5f));
    EXPECT_EQ(c[6].kind, Kind::kTapWorld);
    EXPECT_EQ(c[6].point, engine::Vec2(-2.5f, 1));
    EXPECT_EQ(c[8].name, "Left Shift");
    // An axis name may hold spaces: the last two words are the value and the frame count, and what
    // stands before them is the name.
    EXPECT_EQ(c[10].name, "Mouse ScrollWheel");
    EXPECT_DOUBLE_EQ(c[10].number, -0.5);
    EXPECT_EQ(c[10].frames, 4);
    // For type, the first word names the control and the rest, spaces included, is the text.
    EXPECT_EQ(c[12].name, "ChannelField");
    EXPECT_EQ(c[12].text, "my channel name");
    EXPECT_EQ(c[13].name, "shots/field.png");
    EXPECT_EQ(c[14].kind, Kind::kState);
    EXPECT_EQ(c[14].name, "shots/state.json");
    EXPECT_EQ(c[15].kind, Kind::kQuit);
    EXPECT_EQ(c[15].line, 17);
}

TEST(ScriptParse, MistakesNameTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : {
             Case{"wait 1\njump 3", "line 2: unknown command 'jump'"},
             Case{"tap 10", "line 1: expected 'tap X Y'"},
             Case{"tap 10 twenty", "line 1: expected 'tap X Y'"},
             Case{"wait -1", "line 1: expected 'wait SECONDS'"},
             Case{"frames 2.5", "line 1: expected 'frames N'"},
             Case{"\n\nclick", "line 3: expected 'click NAME'"},
             Case{"axis Horizontal 1", "line 1: expected 'axis NAME VALUE FRAMES'"},
             Case{"quit now", "line 1: expected 'quit'"},
             Case{"screenshot shot.jpg", "line 1: a screenshot is a .png file"},
             Case{"wait nan", "line 1: expected 'wait SECONDS'"},
         }) {
        auto result = ParseScript(c.text);
        auto* error = std::get_if<std::string>(&result);
        ASSERT_NE(error, nullptr) << c.text;
        EXPECT_EQ(*error, c.message);
    }
}

TEST(ScriptParse, AnEmptyScriptIsNoCommands) {
    EXPECT_TRUE(Parsed("").empty());
    EXPECT_TRUE(Parsed("# nothing\n\n   \n").empty());
}

}  // namespace
