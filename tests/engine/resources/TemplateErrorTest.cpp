/*
 * Checks that broken content files fail to load with a message a content author can act on. The
 * table-driven test writes one bad text to Pieces/Broken.json in a temporary folder, loads it
 * through Resources and compares the whole message, from the file path down to the rejected value.
 * The separate tests cover what doesn't fit that table: malformed JSON, missing files and bad
 * paths, loading again after a correction, loading a whole folder, and scene files. A test builds
 * its own folder and Resources, so no file or loaded result carries over from one to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/platform/TestSupport.h"
#include "tests/engine/resources/TestComponents.h"

using engine::Resources;
using restest::TestRegistry;
using testing::HasSubstr;

namespace {

// A content folder made up on the spot, to load broken files from.
class BrokenContent {
public:
    // Parent folders are created first because an ofstream doesn't create them. The stream is a
    // temporary, so it is flushed and closed at the end of its statement, before a caller can load
    // the file. Writing the same path again replaces the old text. The full path is returned
    // because error messages start with it.
    std::string Write(const std::string& path, const std::string& text) {
        const auto file = folder_.path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file.string();
    }

private:
    // Must stay declared above resources: members are initialized in declaration order, and
    // resources takes its path from this folder. Destruction runs in reverse, so resources goes
    // first.
    platform_test::TempFolder folder_;

public:
    Resources resources{folder_.path(), TestRegistry()};
};

// The label doubles as the test's name suffix, so it needs to be unique in the table and made of
// letters, digits or underscores, as GoogleTest demands.
struct BrokenCase {
    std::string label;
    std::string text;      // the file Pieces/Broken.json
    std::string expected;  // the whole message after "<file>: "
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.label;
}

// A root with an Everything component holding one field, over the children InBlock (with a
// Marker) and WheelParent/Wheel, for the references to aim at.
std::string WithEverything(const std::string& field) {
    // The field is pasted in verbatim, so it must be a complete JSON member: "count": 1.5 gives
    // {"type": "Everything", "count": 1.5}. The children let reference cases fail at different
    // stages: WheelParent/Whee matches no object, while WheelParent/Wheel is found but carries no
    // Marker.
    return R"({"components": [{"type": "Everything", )" + field + R"(}],
               "children": [{"name": "InBlock", "components": [{"type": "Marker"}]},
                            {"name": "WheelParent", "children": [{"name": "Wheel"}]}]})";
}

// Texts without a root name get "Broken" from the file name, and children extend it, as in
// "Broken/InBlock". Element numbers count from 0, so [[1, 2], [3]] fails at element 1. Rejected
// values are echoed as compact JSON: [1, 2] comes back as [1,2]. In LongValueCutShort, 37
// characters remain, the opening quote included, and three dots bring it to 40.
const std::vector<BrokenCase> kBrokenCases = {
    {"UnknownType", R"({"components": [{"type": "Nope"}]})",
     R"(object "Broken", component "Nope": unknown component type)"},
    {"MissingType", R"({"components": [{"id": 1}]})",
     R"(object "Broken", key "components": element 0: expected a "type" naming a component type)"},
    {"UnknownField",
     R"({"children": [{"name": "InBlock", "components": [{"type": "Marker", "idd": 1}]}]})",
     R"(object "Broken/InBlock", component "Marker", field "idd": unknown field (known: id))"},
    {"FieldOfTheWrongForm",
     R"({"children": [{"name": "InBlock", "components": [{"type": "Everything", "size": "big"}]}]})",
     R"(object "Broken/InBlock", component "Everything", field "size": expected [x, y] numbers, got "big")"},
    {"ElementOfTheWrongForm", WithEverything(R"("points": [[1, 2], [3]])"),
     R"(object "Broken", component "Everything", field "points": element 1: expected [x, y] numbers, got [3])"},
    {"UnknownEnumName", WithEverything(R"("mood": "Sad")"),
     R"(object "Broken", component "Everything", field "mood": expected one of "Calm", "Grumpy", "Excited", got "Sad")"},
    {"FractionForAnInteger", WithEverything(R"("count": 1.5)"),
     R"(object "Broken", component "Everything", field "count": expected an integer from -2147483648 to 2147483647, got 1.5)"},
    {"IntegerOutOfRange", WithEverything(R"("count": 3000000000)"),
     R"(object "Broken", component "Everything", field "count": expected an integer from -2147483648 to 2147483647, got 3000000000)"},
    {"NumberForABool", WithEverything(R"("flag": 1)"),
     R"(object "Broken", component "Everything", field "flag": expected true or false, got 1)"},
    {"NumberForAString", WithEverything(R"("label": 7)"),
     R"(object "Broken", component "Everything", field "label": expected a string, got 7)"},
    {"LongValueCutShort",
     WithEverything(R"("count": "a very long text that goes on and on and on")"),
     R"(object "Broken", component "Everything", field "count": expected an integer from -2147483648 to 2147483647, got "a very long text that goes on and on...)"},
    {"ReferenceToNothing", WithEverything(R"("target": "WheelParent/Whee")"),
     R"(object "Broken", component "Everything", field "target": no object "WheelParent/Whee" in this template)"},
    {"ReferenceToAnObjectWithoutTheType", WithEverything(R"("marker": "WheelParent/Wheel")"),
     R"(object "Broken", component "Everything", field "marker": object "WheelParent/Wheel" has no Marker component)"},
    {"ReferenceThatIsNoPath", WithEverything(R"("targets": [".", 5])"),
     R"(object "Broken", component "Everything", field "targets": element 1: expected a path to an object of this template ("." or "A/B"), got 5)"},
    {"EnabledThatIsNoBool", R"({"components": [{"type": "Marker", "enabled": "no"}]})",
     R"(object "Broken", component "Marker", key "enabled": expected true or false, got "no")"},
    {"UnknownObjectKey", R"({"lyer": 9})",
     R"(object "Broken", key "lyer": unknown key (known: name, tag, layer, active, position, rotation, scale, components, children, template))"},
    {"LayerOutOfRange", R"({"children": [{"name": "A", "layer": 40}]})",
     R"(object "Broken/A", key "layer": expected an integer from 0 to 31, got 40)"},
    {"ShortPosition", R"({"position": [1, 2]})",
     R"(object "Broken", key "position": expected [x, y, z] numbers, got [1,2])"},
    {"TagThatIsNoString", R"({"tag": true})",
     R"(object "Broken", key "tag": expected a string, got true)"},
    {"ChildrenThatAreNoArray", R"({"children": {"name": "A"}})",
     R"(object "Broken", key "children": expected an array, got {"name":"A"})"},
    {"ChildThatIsNoObject", R"({"children": [3]})",
     R"(object "Broken", a child: expected an object, got 3)"},
    {"ChildNameWithASlash", R"({"children": [{"name": "A/B"}]})",
     R"(object "Broken", a child's key "name": expected a name without "/", got "A/B")"},
    {"RootNamedOtherThanItsFile", R"({"name": "Other"})",
     R"(key "name": expected "Broken" (the file's name), got "Other")"},
    {"ArrayForATemplate", R"([{"name": "Broken"}])",
     R"(expected an object tree, got [{"name":"Broken"}])"},
};

class BrokenTemplate : public testing::TestWithParam<BrokenCase> {};

// Compares by equality, not by substring, so rewording a loader message means updating the table
// too.
TEST_P(BrokenTemplate, FailsToLoadNamingFileObjectComponentAndField) {
    BrokenContent content;
    const std::string file = content.Write("Pieces/Broken", GetParam().text);
    auto loaded = content.resources.Load("Pieces/Broken");
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error(), file + ": " + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenTemplate, testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return info.param.label; });

TEST(BrokenTemplateFile, MalformedJsonNamesTheFileAndLine) {
    BrokenContent content;
    const std::string file = content.Write("Pieces/Broken", "{\n  \"tag\": \"a\",\n  oops\n}");
    auto loaded = content.resources.Load("Pieces/Broken");
    ASSERT_FALSE(loaded.ok());
    // Only the prefix and the line number are pinned; the wording in between is left free.
    EXPECT_THAT(loaded.error(), testing::StartsWith(file + ": malformed JSON: "));
    EXPECT_THAT(loaded.error(), HasSubstr("line 3"));
}

TEST(BrokenTemplateFile, MissingFilesAndBadPathsAreNamed) {
    BrokenContent content;
    auto missing = content.resources.Load("Pieces/Nothing");
    ASSERT_FALSE(missing.ok());
    EXPECT_THAT(missing.error(), testing::EndsWith("Pieces/Nothing.json: no such file"));

    // The last path goes down one folder and up two, so it ends outside the content folder
    // although it starts inside.
    for (const char* path : {"", "../Outside", "/etc/passwd", "Pieces/../../Outside"}) {
        auto bad = content.resources.Load(path);
        ASSERT_FALSE(bad.ok()) << path;
        EXPECT_THAT(bad.error(), testing::StartsWith("bad content path")) << path;
    }
}

// Both loads use the same Resources, so this fails if a failed load is remembered and handed out
// again.
TEST(BrokenTemplateFile, AFixedFileLoadsOnTheNextTry) {
    BrokenContent content;
    content.Write("Pieces/Broken", R"({"components": [{"type": "Nope"}]})");
    EXPECT_FALSE(content.resources.Load("Pieces/Broken").ok());
    content.Write("Pieces/Broken", R"({"components": [{"type": "Marker", "id": 4}]})");
    auto fixed = content.resources.Load("Pieces/Broken");
    ASSERT_TRUE(fixed.ok()) << fixed.error();

    engine::Engine e;
    EXPECT_EQ(engine::Instantiate(e, **fixed).GetComponent<restest::Marker>()->id, 4);
}

// B and C are both broken, but the message has to name B alone: the files are taken in name order
// and the first failure ends the load. A is valid and must not hide it.
TEST(BrokenTemplateFile, LoadAllFailsNamingTheFirstBadFile) {
    BrokenContent content;
    content.Write("Pieces/A", "{}");
    const std::string bad = content.Write("Pieces/B", R"({"layer": -1})");
    content.Write("Pieces/C", "not json");
    auto all = content.resources.LoadAll("Pieces");
    ASSERT_FALSE(all.ok());
    EXPECT_EQ(all.error(),
              bad + R"(: object "B", key "layer": expected an integer from 0 to 31, got -1)");
}

// A scene file holds an array of roots, where a template file holds a single object. Roots are
// named by their own "name", so the path in the message starts at "Scripts" and not at the file's
// name.
TEST(BrokenSceneFile, ErrorsNameTheRootObject) {
    BrokenContent content;
    const std::string notArray = content.Write("Scenes/Flat", R"({"name": "Cam"})");
    const std::string badRoot = content.Write(
        "Scenes/Bad",
        R"([{"name": "Cam"}, {"name": "Scripts", "components": [{"type": "Nope"}]}])");

    auto flat = content.resources.LoadScene("Flat");
    ASSERT_FALSE(flat.ok());
    EXPECT_EQ(flat.error(),
              notArray + R"(: expected an array of root objects, got {"name":"Cam"})");
    auto bad = content.resources.LoadScene("Bad");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(),
              badRoot + R"(: object "Scripts", component "Nope": unknown component type)");

    engine::Engine e;
    // Cam, the first root, is valid, so building objects while still reading the file would leave
    // one behind in the engine. The count of 0 shows that the whole file is checked before
    // anything is built.
    auto built = engine::LoadSceneFromContent(e, content.resources, "Bad");
    EXPECT_FALSE(built.ok());
    EXPECT_EQ(e.ObjectCount(), 0u);  // nothing half-built
    EXPECT_FALSE(content.resources.LoadScene("../Pieces/A").ok());
}

}  // namespace
