// Objects that are copies of a template file, with only what differs written out.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "tests/engine/platform/TestSupport.h"
#include "tests/engine/resources/TestComponents.h"

using engine::GameObject;
using engine::Resources;
using restest::Everything;
using restest::Marker;
using restest::TestRegistry;

namespace {

// A card: an Everything aimed at its own Face, over two marked children.
constexpr const char* kCard = R"({"name": "Card",
    "components": [{"type": "Everything", "count": 1, "label": "card", "target": "Face",
                    "marker": "Back"}],
    "children": [{"name": "Face", "components": [{"type": "Marker", "id": 1}]},
                 {"name": "Back", "components": [{"type": "Marker", "id": 2},
                                                 {"type": "Marker", "id": 3}]}]})";

// A temporary content folder that already holds UI/Card, together with the loader and engine that
// work on it. A test writes any further templates, builds a scene with Scene and inspects the
// resulting objects, or calls resources directly when the load is meant to fail.
class TemplateFiles {
public:
    // Runs after the members are initialized, so the card is written once resources already
    // exists. That works because files are read when they are loaded, and it lets a test replace
    // the card by writing UI/Card again.
    TemplateFiles() { Write("UI/Card", kCard); }

    std::string Write(const std::string& path, const std::string& text) {
        const auto file = folder_.path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file.string();
    }
    std::string Content() const { return folder_.path().string(); }
    // Gives the same path as Write without touching the file, for tests that learn only from their
    // case which file a message should name.
    std::string File(const std::string& path) const {
        return (folder_.path() / (path + ".json")).string();
    }

    // Builds the scene Scenes/Table.json of these root objects.
    std::vector<GameObject*> Scene(const std::string& roots) {
        // The brackets turn the given object, or several separated by commas, into the array a
        // scene file needs. A second call overwrites the same file.
        Write("Scenes/Table", "[" + roots + "]");
        auto scene = resources.LoadScene("Table");
        if (!scene) {
            // GoogleTest's ASSERT macros work only in functions returning void, so the failure is
            // recorded without stopping the test. Callers get no roots and have to check the size
            // before they index.
            ADD_FAILURE() << scene.error();
            return {};
        }
        // The member named engine doesn't get in the way of the namespace here, since a name
        // before :: is looked up among namespaces and types only. The returned raw pointers are to
        // be used while this fixture and its engine are alive.
        return engine::InstantiateScene(engine, **scene);
    }

private:
    // Has to precede resources, whose initializer asks this folder for its path.
    platform_test::TempFolder folder_;

public:
    Resources resources{folder_.path(), TestRegistry()};
    engine::Engine engine;
};

// The object must carry an Everything, because the pointer is dereferenced unchecked.
const Everything& CardOf(const GameObject& o) {
    return *o.GetComponent<Everything>();
}
// The id of the nth Marker on a child of o.
int MarkerId(const GameObject& o, const char* child, size_t nth = 0) {
    // The count drops only when the cast succeeds, so other components are skipped without being
    // counted. With ids 2 and 3 and nth 1, the first Marker lowers nth to 0 and the second
    // matches, giving 3. The child itself must exist.
    for (const auto& c : o.FindChild(child)->components())
        if (auto* marker = dynamic_cast<const Marker*>(c.get()); marker && nth-- == 0)
            return marker->id;
    // No template here uses -1 as an id, so a missing Marker shows up as a plain mismatch in the
    // caller.
    return -1;
}

TEST(TemplateCopy, TakesTheTemplateWithOnlyTheChangedFieldsReplaced) {
    TemplateFiles files;
    // Table names no template, so its children are new objects, whereas the children listed under
    // Ace are changes matched by name to those of the card. Entries of one component type are
    // matched in order: the bare Marker entry changes nothing but takes up the first Marker, so
    // the 9 replaces the 3 in the second.
    auto roots = files.Scene(R"({"name": "Table", "children": [
        {"name": "Ace", "template": "UI/Card", "position": [1, 2, 0],
         "components": [{"type": "Everything", "count": 5}],
         "children": [{"name": "Back", "components": [{"type": "Marker"}, {"type": "Marker", "id": 9}]}]},
        {"name": "King", "template": "UI/Card", "active": false},
        {"template": "UI/Card"}]})");
    ASSERT_EQ(roots.size(), 1u);
    const GameObject& ace = *roots[0]->FindChild("Ace");
    EXPECT_EQ(ace.localPosition().y, 2);
    EXPECT_EQ(CardOf(ace).count, 5);
    EXPECT_EQ(CardOf(ace).label, "card");
    EXPECT_EQ(MarkerId(ace, "Face"), 1);
    // The second Marker entry changes the template's second Marker, and only its id.
    EXPECT_EQ(MarkerId(ace, "Back", 0), 2);
    EXPECT_EQ(MarkerId(ace, "Back", 1), 9);

    const GameObject& king = *roots[0]->FindChild("King");
    EXPECT_FALSE(king.activeSelf());
    // King comes from the same card as Ace, so the untouched 1 here and the 3 below show that
    // Ace's changes reach neither the template nor its other copies.
    EXPECT_EQ(CardOf(king).count, 1);
    EXPECT_EQ(MarkerId(king, "Back", 1), 3);
    // A copy that is not renamed keeps the template's name.
    EXPECT_NE(roots[0]->FindChild("Card"), nullptr);
}

TEST(TemplateCopy, ReferencesStartFromTheFileTheyAreWrittenIn) {
    TemplateFiles files;
    // King has a child Back of its own, so the outcome tells the two starting points apart:
    // "Ace/Back" is followed from Table and ends at Ace's child, while the card's "Face" and
    // "Back" are followed from the copy they belong to.
    auto roots = files.Scene(R"({"name": "Table", "children": [
        {"name": "Ace", "template": "UI/Card"},
        {"name": "King", "template": "UI/Card",
         "components": [{"type": "Everything", "target": "Ace/Back"}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    const GameObject& ace = *roots[0]->FindChild("Ace");
    const GameObject& king = *roots[0]->FindChild("King");
    // The template's own references point into each copy...
    EXPECT_EQ(CardOf(ace).target.Get(), ace.FindChild("Face"));
    // This reference holds a Marker component, so the check climbs from the component to its
    // object Back and on to the parent. Either of Back's two Markers would satisfy it.
    EXPECT_EQ(CardOf(king).marker.Get()->gameObject().parent(), &king);
    // ...and a scene's override from the scene's root.
    EXPECT_EQ(CardOf(king).target.Get(), ace.FindChild("Back"));
}

TEST(TemplateCopy, ATemplateMayBeMadeOfTemplates) {
    TemplateFiles files;
    // Changes are layered from the innermost template outwards. Left starts as the card with count
    // 1, label "card" and first Back id 2; this file makes the label "gold" and the id 7, and the
    // scene then makes the count 4. What a layer leaves out keeps the value from the layer below.
    files.Write("UI/Gold Card", R"({"template": "UI/Card", "name": "Gold Card",
        "components": [{"type": "Everything", "label": "gold"}],
        "children": [{"name": "Back", "components": [{"type": "Marker", "id": 7}]}]})");
    files.Write("UI/Hand", R"({"name": "Hand", "children": [
        {"name": "Left", "template": "UI/Gold Card"},
        {"name": "Right", "template": "UI/Card"}]})");
    // The change finds its child by the name used in Hand, "Left", not by "Gold Card", the name
    // Hand replaced. It names no template itself, since a change to a template's child may not.
    auto roots = files.Scene(R"({"name": "Player", "template": "UI/Hand",
        "children": [{"name": "Left", "components": [{"type": "Everything", "count": 4}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    const GameObject& left = *roots[0]->FindChild("Left");
    EXPECT_EQ(roots[0]->name(), "Player");
    EXPECT_EQ(CardOf(left).label, "gold");
    EXPECT_EQ(CardOf(left).count, 4);
    // The target was written in UI/Card, two templates down, and still has to lead to the Face
    // inside this very copy.
    EXPECT_EQ(CardOf(left).target.Get(), left.FindChild("Face"));
    EXPECT_EQ(MarkerId(left, "Back"), 7);
    EXPECT_EQ(CardOf(*roots[0]->FindChild("Right")).label, "card");

    // Such a template loads on its own too.
    auto gold = files.resources.Load("UI/Gold Card");
    ASSERT_TRUE(gold.ok()) << gold.error();
    EXPECT_EQ((*gold)->name(), "Gold Card");
    // The root, Face and Back: the card's objects are merged into the loaded template, and the
    // change to Back adds no second Back.
    EXPECT_EQ((*gold)->objects.size(), 3u);
}

TEST(TemplateCopy, AFixedTemplateIsReadAfreshOnTheNextLoad) {
    TemplateFiles files;
    files.Write("UI/Card", R"({"components": [{"type": "Marker", "id": "one"}]})");
    // The scene text stays the same throughout; only the template it names is corrected. Neither
    // the failed template nor the failed scene may therefore be kept from the first load.
    files.Write("Scenes/Table", R"([{"template": "UI/Card"}])");
    EXPECT_FALSE(files.resources.LoadScene("Table").ok());
    files.Write("UI/Card", R"({"components": [{"type": "Marker", "id": 1}]})");
    EXPECT_TRUE(files.resources.LoadScene("Table").ok());
}

TEST(TemplateCopy, ParsingTextAloneCannotNameTemplates) {
    // ParseText hands the text to the parser with a registry but without a Resources, so there is
    // nothing to fetch UI/Card from. The path begins with "Thing" because that is the default name
    // ParseText gives the root.
    auto parsed = restest::ParseText(R"({"children": [{"name": "A", "template": "UI/Card"}]})");
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(
        parsed.error(),
        R"(Pieces/Thing.json: object "Thing/A", key "template": templates cannot be used here)");
}

// The file is a content path without ".json", turned into a full path when the test runs. Since
// the temporary folder is known only then, expected texts write {content} where its path belongs.
struct BrokenCopy {
    std::string label;
    std::map<std::string, std::string> templates;  // more template files, by content path
    std::string object;                            // the scene's one root object
    std::string file;                              // the file the message names
    std::string expected;                          // the message after "<file>: "
};

void PrintTo(const BrokenCopy& c, std::ostream* out) {
    *out << c.label;
}

// The file named is the one holding the faulty text, while the object path is that of the copy in
// the scene: the bad id inside UI/Bad is reported for UI/Bad, yet on object "Ace". A cycle is
// reported in the file whose "template" key closes it, so UI/A using UI/B using UI/A names UI/B.
// In OneComponentTooMany the first entry takes the card's only Everything, leaving none for
// element 1.
const std::vector<BrokenCopy> kBrokenCopies = {
    {"UnknownTemplate",
     {},
     R"({"name": "Ace", "template": "UI/Nope"})",
     "Scenes/Table",
     R"(object "Ace", key "template": {content}/UI/Nope.json: no such file)"},
    {"TemplateOutsideTheContent",
     {},
     R"({"name": "Ace", "template": "../Card"})",
     "Scenes/Table",
     R"(object "Ace", key "template": bad content path "../Card": expected a path inside the content folder, such as "Pieces/Bumper")"},
    {"TemplateThatIsNoPath",
     {},
     R"({"name": "Ace", "template": 5})",
     "Scenes/Table",
     R"(object "Ace", key "template": expected the content path of a template file, got 5)"},
    {"TemplateThatIsNoTree",
     {{"UI/List", "[]"}},
     R"({"name": "Ace", "template": "UI/List"})",
     "Scenes/Table",
     R"(object "Ace", key "template": {content}/UI/List.json: expected an object tree, got [])"},
    {"TemplatesUsingEachOther",
     {{"UI/A", R"({"template": "UI/B"})"}, {"UI/B", R"({"template": "UI/A"})"}},
     R"({"name": "Ace", "template": "UI/A"})",
     "UI/B",
     R"(object "Ace", key "template": a template cycle: "UI/A" uses "UI/B" uses "UI/A")"},
    {"TemplateWithinItself",
     {{"UI/Loop", R"({"children": [{"name": "Inner", "template": "UI/Loop"}]})"}},
     R"({"name": "Ace", "template": "UI/Loop"})",
     "UI/Loop",
     R"(object "Ace/Inner", key "template": a template cycle: "UI/Loop" uses "UI/Loop")"},
    {"ComponentTheTemplateLacks",
     {},
     R"({"name": "Ace", "template": "UI/Card", "components": [{"type": "OtherMarker"}]})",
     "Scenes/Table",
     R"(object "Ace", key "components": element 0: the template has no component "OtherMarker")"},
    {"OneComponentTooMany",
     {},
     R"({"name": "Ace", "template": "UI/Card", "components": [{"type": "Everything"}, {"type": "Everything"}]})",
     "Scenes/Table",
     R"(object "Ace", key "components": element 1: the template has no other component "Everything")"},
    {"FieldTheComponentLacks",
     {},
     R"({"name": "Ace", "template": "UI/Card", "children": [{"name": "Face", "components": [{"type": "Marker", "idd": 4}]}]})",
     "Scenes/Table",
     R"(object "Ace/Face", component "Marker", field "idd": unknown field (known: id))"},
    {"FieldOfTheWrongType",
     {},
     R"({"name": "Ace", "template": "UI/Card", "children": [{"name": "Face", "components": [{"type": "Marker", "id": "four"}]}]})",
     "Scenes/Table",
     R"(object "Ace/Face", component "Marker", field "id": expected an integer from -2147483648 to 2147483647, got "four")"},
    {"WrongTypeInTheTemplate",
     {{"UI/Bad", R"({"components": [{"type": "Marker", "id": true}]})"}},
     R"({"name": "Ace", "template": "UI/Bad"})",
     "UI/Bad",
     R"(object "Ace", component "Marker", field "id": expected an integer from -2147483648 to 2147483647, got true)"},
    {"EnabledOfTheWrongType",
     {},
     R"({"name": "Ace", "template": "UI/Card", "components": [{"type": "Everything", "enabled": 0}]})",
     "Scenes/Table",
     R"(object "Ace", component "Everything", key "enabled": expected true or false, got 0)"},
    {"ChildTheTemplateLacks",
     {},
     R"({"name": "Ace", "template": "UI/Card", "children": [{"name": "Joker"}]})",
     "Scenes/Table",
     R"(object "Ace", key "children": element 0: the template has no child "Joker")"},
    {"ChildWithoutAName",
     {},
     R"({"name": "Ace", "template": "UI/Card", "children": [{"active": false}]})",
     "Scenes/Table",
     R"(object "Ace", key "children": element 0: expected the name of the template's child to change, got {"active":false})"},
    {"ChildChangeNamingATemplate",
     {},
     R"({"name": "Ace", "template": "UI/Card", "children": [{"name": "Face", "template": "UI/Card"}]})",
     "Scenes/Table",
     R"(object "Ace", key "children": element 0: a change to a template's child cannot name a template)"},
    {"UnknownKey",
     {},
     R"({"name": "Ace", "template": "UI/Card", "lyer": 3})",
     "Scenes/Table",
     R"(object "Ace", key "lyer": unknown key (known: name, tag, layer, active, position, rotation, scale, components, children, template))"},
    {"KeyOfTheWrongType",
     {},
     R"({"name": "Ace", "template": "UI/Card", "layer": "top"})",
     "Scenes/Table",
     R"(object "Ace", key "layer": expected an integer from 0 to 31, got "top")"},
    // "Face" from the scene's root "Table", not from the copy.
    {"OverrideReferenceToNothing",
     {},
     R"({"name": "Table", "children": [{"name": "Ace", "template": "UI/Card",
         "components": [{"type": "Everything", "target": "Face"}]}]})",
     "Scenes/Table",
     R"(object "Table/Ace", component "Everything", field "target": no object "Face" in this template)"},
};

class BrokenTemplateCopy : public testing::TestWithParam<BrokenCopy> {};

TEST_P(BrokenTemplateCopy, FailsToLoadNamingFileObjectAndKey) {
    const BrokenCopy& c = GetParam();
    TemplateFiles files;
    // Written after the fixture has put down its card, so a case can add templates beside UI/Card
    // or replace it.
    for (const auto& [path, text] : c.templates) files.Write(path, text);
    files.Write("Scenes/Table", "[" + c.object + "]");
    auto scene = files.resources.LoadScene("Table");
    ASSERT_FALSE(scene.ok());
    std::string expected = c.expected;
    // Replaces the placeholders one by one, 9 being the length of "{content}", until none is
    // found. For example, {content}/UI/Nope.json becomes the full path of that file in the
    // temporary folder. The loop works on a copy because the parameter is const.
    for (size_t at; (at = expected.find("{content}")) != std::string::npos;)
        expected.replace(at, 9, files.Content());
    EXPECT_EQ(scene.error(), files.File(c.file) + ": " + expected);
}

// The labels become test names here too, so they must be unique within this table. The prefix
// "Cases" can be used again because it belongs to a different test suite.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenTemplateCopy, testing::ValuesIn(kBrokenCopies),
                         [](const auto& info) { return info.param.label; });

}  // namespace
