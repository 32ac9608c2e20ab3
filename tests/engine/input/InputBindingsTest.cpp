/*
 * Checks how JSON text turns into a table of input bindings, and what is used instead when it
 * can't. Parse yields either a table or a reason string: ParseOk unwraps the first, the
 * BindingsRefused cases search the second. LoadFile gives a table in the failing cases too, so
 * those compare it with Defaults() and also look for the log line. Two further tests hand a loaded
 * or parsed table to InputState and check that its button queries follow it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputBindings.h"
#include "engine/input/InputState.h"
#include "tests/engine/platform/TestSupport.h"

namespace {

using engine::InputBindings;
using engine::InputSource;
using engine::LogLevel;

// On a refusal this records a non-fatal failure with the reason and returns a default-constructed
// table, so the calling test goes on running. Callers therefore assert that Find is non-null
// before they dereference it.
InputBindings ParseOk(std::string_view json) {
    auto parsed = InputBindings::Parse(json);
    if (auto* reason = std::get_if<std::string>(&parsed)) {
        ADD_FAILURE() << *reason;
        return {};
    }
    // The string case has returned above, so std::get can't throw here.
    return std::get<InputBindings>(parsed);
}

TEST(Bindings, DefaultsBindEveryNameTheGameAsksFor) {
    const InputBindings defaults = InputBindings::Defaults();
    for (const char* name :
         {"Submit", "MultiSelect", "FollowBall", "Horizontal", "Vertical", "Mouse ScrollWheel",
          "ZoomV", "PadHorizontal", "PadVertical", "ScrollbarH"}) {
        // Find gives a null pointer for a name that isn't in the table, hence the fatal assert
        // before the list is read.
        const auto* sources = defaults.Find(name);
        ASSERT_NE(sources, nullptr) << name;
        EXPECT_FALSE(sources->empty()) << name;
    }
}

// A change to the built-in table needs the same change in the shipped file, or this test fails.
TEST(Bindings, ShippedFileMatchesTheBuiltInTable) {
    platform_test::LogCapture log;
    const auto file = std::filesystem::path(TUMBLEWICK_CONTENT_DIR) / InputBindings::kContentPath;
    EXPECT_EQ(InputBindings::LoadFile(file), InputBindings::Defaults());
    // Equality alone proves little, because LoadFile also returns Defaults() when the file is
    // missing or refused. Those paths write a log line, so an empty log shows that the file itself
    // was read and accepted.
    EXPECT_TRUE(log.lines.empty()) << log.Dump();
}

TEST(Bindings, SourcesAreReadWithNamesInLowerCase) {
    const InputBindings b = ParseOk(R"({
        "Jump": [{"key": "Space"}, {"padButton": "B", "scale": -1}],
        "Steer": [{"negativeKey": "Q", "positiveKey": "E", "scale": 0.5},
                  {"padAxis": "RightX", "deadZone": 0.3}, {"padAxis": "righty"},
                  {"mouseWheel": "y"}],
        "Nothing": []})");
    ASSERT_NE(b.Find("Jump"), nullptr);
    // The fields are kind, name, second name, scale and dead zone. A scale left out becomes 1.
    EXPECT_EQ(*b.Find("Jump"),
              (std::vector<InputSource>{{InputSource::Kind::Key, "space", "", 1, 0},
                                        {InputSource::Kind::PadButton, "b", "", -1, 0}}));
    ASSERT_NE(b.Find("Steer"), nullptr);
    // A key pair stores the positive key first, whatever the order in the JSON: negative Q and
    // positive E become "e", "q". Only the axis without a "deadZone" gets kDefaultDeadZone; the
    // other kinds hold 0.
    EXPECT_EQ(*b.Find("Steer"),
              (std::vector<InputSource>{
                  {InputSource::Kind::KeyPair, "e", "q", 0.5f, 0},
                  {InputSource::Kind::PadAxis, "rightx", "", 1, 0.3f},
                  {InputSource::Kind::PadAxis, "righty", "", 1, InputBindings::kDefaultDeadZone},
                  {InputSource::Kind::MouseWheel, "", "", 1, 0}}));
    // An empty list is valid and differs from an unbound name: Find returns a pointer to an empty
    // list, not null.
    ASSERT_NE(b.Find("Nothing"), nullptr);
    EXPECT_TRUE(b.Find("Nothing")->empty());
    // Lower-casing applies to the source names only. Binding names keep their case, so "Jump"
    // isn't found as "jump".
    EXPECT_EQ(b.Find("jump"), nullptr);
}

struct RefusedCase {
    const char* json;
    // A part of the expected message, not the whole of it. It also serves as the printed name of
    // the case.
    const char* reason;
};

// Names the case in test names and failure messages.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.reason;
}

class BindingsRefused : public testing::TestWithParam<RefusedCase> {};

// The fatal assert guards the dereference below: if Parse accepts the text, the variant holds a
// table and get_if returns null.
TEST_P(BindingsRefused, WithAReasonNamingTheFault) {
    auto parsed = InputBindings::Parse(GetParam().json);
    const auto* reason = std::get_if<std::string>(&parsed);
    ASSERT_NE(reason, nullptr) << "accepted: " << GetParam().json;
    EXPECT_NE(reason->find(GetParam().reason), std::string::npos) << *reason;
}

// Messages count sources from 1, so the bad field in the second entry is reported as "source 2".
// Names are quoted after lower-casing: "leftX2" comes back as "leftx2". A dead zone must lie in
// the range from 0 up to but not including 1. The scale 1e300 is finite as a double but too large
// for a float, so it is refused like a non-number.
INSTANTIATE_TEST_SUITE_P(
    Table, BindingsRefused,
    testing::Values(
        RefusedCase{R"({"Submit": [{"key": "Return"})", "not valid JSON"},
        RefusedCase{"", "not valid JSON"},
        RefusedCase{R"([{"key": "Return"}])", "must be a JSON object"},
        RefusedCase{R"({"Submit": {"key": "Return"}})", "\"Submit\" must be a list"},
        RefusedCase{R"({"Submit": [1]})", "\"Submit\" source 1: must be an object"},
        RefusedCase{R"({"Submit": [{"key": "Return"}, {"kye": "F"}]})",
                    "\"Submit\" source 2: unknown field \"kye\""},
        RefusedCase{R"({"Submit": [{"key": 5}]})", "\"key\" must be a non-empty string"},
        RefusedCase{R"({"Submit": [{"key": ""}]})", "\"key\" must be a non-empty string"},
        RefusedCase{R"({"Submit": [{}]})", "needs exactly one of"},
        RefusedCase{R"({"Submit": [{"key": "Return", "padButton": "a"}]})", "needs exactly one of"},
        RefusedCase{R"({"H": [{"positiveKey": "D"}]})", "needs both"},
        RefusedCase{R"({"H": [{"positiveKey": "D", "negativeKey": null}]})",
                    "\"negativeKey\" must be a non-empty string"},
        RefusedCase{R"({"S": [{"padButton": "start2"}]})", "unknown controller button \"start2\""},
        RefusedCase{R"({"H": [{"padAxis": "leftX2"}]})", "unknown controller axis \"leftx2\""},
        RefusedCase{R"({"H": [{"padAxis": "leftx", "deadZone": 1}]})", "below 1"},
        RefusedCase{R"({"H": [{"padAxis": "leftx", "deadZone": -0.1}]})", "at least 0"},
        RefusedCase{R"({"S": [{"key": "Return", "deadZone": 0.2}]})",
                    "\"deadZone\" only applies to \"padAxis\""},
        RefusedCase{R"({"W": [{"mouseWheel": "x"}]})", "\"mouseWheel\" must be \"y\""},
        RefusedCase{R"({"W": [{"mouseWheel": "y", "scale": "big"}]})",
                    "\"scale\" must be a finite number"},
        RefusedCase{R"({"W": [{"mouseWheel": "y", "scale": 1e300}]})",
                    "\"scale\" must be a finite number"}));

TEST(Bindings, FileInTheFolderIsUsed) {
    platform_test::TempFolder folder;
    const auto file = folder.path() / "Bindings.json";
    platform_test::WriteFile(file, R"({"Submit": [{"key": "Space"}]})");
    engine::InputState input(InputBindings::LoadFile(file));
    input.BeginFrame();
    // Return presses Submit in the built-in table. That it does nothing here shows the file's list
    // replaces the built-in one instead of adding to it.
    input.InjectKey("Return", true);
    EXPECT_FALSE(input.GetButton("Submit"));
    input.InjectKey("Space", true);
    EXPECT_TRUE(input.GetButtonDown("Submit"));
}

struct FallbackCase {
    const char* name;
    /// File contents; nullptr for no file at all, "<folder>" for a folder in its place.
    const char* contents;
    // A missing file is logged as Info; a file that can't be read or is refused is logged as
    // Warning.
    LogLevel level;
    // Must appear in the same log line as the file path and the words "built-in bindings".
    const char* logged;
};

// Names the case in test names and failure messages.
void PrintTo(const FallbackCase& c, std::ostream* os) {
    *os << c.name;
}

class BindingsFallBack : public testing::TestWithParam<FallbackCase> {};

TEST_P(BindingsFallBack, ToTheBuiltInTableWithALogLine) {
    const auto& c = GetParam();
    platform_test::LogCapture log;
    platform_test::TempFolder folder;
    const auto file = folder.path() / "Bindings.json";
    // The null test comes first because a string_view must not be built from a null pointer. With
    // null contents neither branch runs and the path stays absent.
    if (c.contents && std::string_view(c.contents) == "<folder>")
        std::filesystem::create_directory(file);
    else if (c.contents)
        platform_test::WriteFile(file, c.contents);
    EXPECT_EQ(InputBindings::LoadFile(file), InputBindings::Defaults());
    EXPECT_TRUE(log.Has(c.level, {file.string(), c.logged, "built-in bindings"})) << log.Dump();
}

// The last argument turns each name into part of the test name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, BindingsFallBack,
    testing::Values(
        FallbackCase{"Missing", nullptr, LogLevel::Info, "No input bindings"},
        FallbackCase{"Malformed", R"({"Submit": [)", LogLevel::Warning, "not valid JSON"},
        FallbackCase{"Empty", "", LogLevel::Warning, "not valid JSON"},
        FallbackCase{"WrongSource", R"({"Submit": [{"padButton": "q"}]})", LogLevel::Warning,
                     "\"Submit\" source 1: unknown controller button"},
        FallbackCase{"AFolder", "<folder>", LogLevel::Warning, "Cannot read"}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

// Space isn't bound to Submit at first, so the button reads false while the key is down. After
// SetBindings the same held key counts at once, without a new press, which shows that key state is
// stored apart from the table.
TEST(Bindings, ReplacingTheTableKeepsHeldKeys) {
    platform_test::LogCapture log;
    engine::InputState input;
    input.BeginFrame();
    input.InjectKey("Space", true);
    EXPECT_FALSE(input.GetButton("Submit"));
    input.SetBindings(ParseOk(R"({"Submit": [{"key": "space"}]})"));
    EXPECT_TRUE(input.GetButton("Submit"));
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);  // no longer bound
}

}  // namespace
