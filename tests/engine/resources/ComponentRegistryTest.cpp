/*
 * Checks how component types are registered by name, filled from template text and read back. The
 * first tests parse JSON against the shared TestRegistry, copy the result into an Engine with
 * Instantiate and compare what ReadField returns with the expected JSON. The later ones build
 * their own ComponentRegistry, so that base classes, unnamed enums and clashing names can be tried
 * apart from the shared one. Types must be registered before the text is parsed, because the
 * parser looks them up in the registry it is handed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/platform/TestSupport.h"
#include "tests/engine/resources/TestComponents.h"

using engine::ComponentRegistry;
using engine::Engine;
using engine::GameObject;
using engine::Instantiate;
using engine::Vec2;
using restest::Everything;
using restest::Marker;
using restest::ParseText;
using restest::Reacting;
using restest::TestRegistry;
using testing::ElementsAre;

namespace {

struct FieldCase {
    std::string field;
    std::string value;  // as written in the template
    std::string read;   // as ReadField gives it back, compact
};

// googletest finds this by argument-dependent lookup, so it has to stay in FieldCase's namespace;
// a failing case then prints as, say, count = -7 instead of raw bytes.
void PrintTo(const FieldCase& c, std::ostream* out) {
    *out << c.field << " = " << c.value;
}

// Every kind of field, read back in the form templates use. References are paths from the
// copy's root; floats come back by their shortest text, colours with their alpha.
const std::vector<FieldCase> kFieldCases = {
    {"flag", "true", "true"},
    {"count", "-7", "-7"},
    {"big", "9007199254740993", "9007199254740993"},  // 2^53 + 1: never went through a double
    {"ratio", "0.2", "0.2"},
    {"total", "0.1", "0.1"},
    {"label", "\"caf\xC3\xA9\"", "\"caf\xC3\xA9\""},
    {"size", "[1.5, -2]", "[1.5,-2.0]"},
    {"offset", "[0, 3.46, 1e-7]", "[0.0,3.46,1e-07]"},
    {"tint", "[1, 0.5, 0.25]", "[1.0,0.5,0.25,1.0]"},
    {"tint", "[0.1, 0.2, 0.3, 0.4]", "[0.1,0.2,0.3,0.4]"},
    {"mood", "\"Excited\"", "\"Excited\""},
    {"counts", "[]", "[]"},
    {"points", "[[1, 2], [3, 4]]", "[[1.0,2.0],[3.0,4.0]]"},
    {"words", "[\"x\", \"\"]", "[\"x\",\"\"]"},
    {"moods", "[\"Calm\", \"Grumpy\"]", "[\"Calm\",\"Grumpy\"]"},
    {"target", "\"Child/Grandchild\"", "\"Child/Grandchild\""},
    {"target", "\".\"", "\".\""},
    {"marker", "\"Child\"", "\"Child\""},
    {"anyComponent", "\"Child/Grandchild\"", "\"Child/Grandchild\""},
    {"targets", "[\".\", \"Child\"]", "[\".\",\"Child\"]"},
};

class FieldRoundTrip : public testing::TestWithParam<FieldCase> {};

// The tree gives references something to aim at: the root holds the Everything, while Child and
// Child/Grandchild each hold a Marker. A reference to any other path would already fail in
// ParseText.
TEST_P(FieldRoundTrip, AFieldReadsBackAsWritten) {
    const FieldCase& c = GetParam();
    // The value is spliced in as raw JSON, so strings must bring their own quotes. For count and
    // -7 the component reads {"type": "Everything", "count": -7}.
    auto tmpl = ParseText(R"({"components": [{"type": "Everything", ")" + c.field +
                          "\": " + c.value + R"(}],
        "children": [{"name": "Child", "components": [{"type": "Marker"}],
                      "children": [{"name": "Grandchild", "components": [{"type": "Marker"}]}]}]})");
    ASSERT_TRUE(tmpl.ok()) << tmpl.error();
    Engine e;
    GameObject& copy = Instantiate(e, *tmpl);
    const Everything& everything = *copy.GetComponent<Everything>();
    EXPECT_EQ(TestRegistry().ReadField(everything, c.field, copy).dump(), c.read);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FieldRoundTrip, testing::ValuesIn(kFieldCases),
                         [](const auto& info) {
                             // Test names must be unique and some fields have several cases, so
                             // the index is added: the two tint cases become tint8 and tint9.
                             return info.param.field + std::to_string(info.index);
                         });

TEST(ComponentRegistry, ReferencesOutsideTheRootReadAsNull) {
    auto tmpl = ParseText(R"({"components": [{"type": "Everything", "target": "."}]})");
    ASSERT_TRUE(tmpl.ok()) << tmpl.error();
    Engine e;
    GameObject& copy = Instantiate(e, *tmpl);
    Everything& everything = *copy.GetComponent<Everything>();
    // This object is not below copy, so no path from copy can name it.
    GameObject& elsewhere = e.CreateObject("Elsewhere");
    everything.target = &elsewhere;
    EXPECT_TRUE(TestRegistry().ReadField(everything, "target", copy).is_null());
    everything.target = nullptr;
    EXPECT_TRUE(TestRegistry().ReadField(everything, "target", copy).is_null());
}

TEST(ComponentRegistry, APropertyGoesThroughItsSetterOncePerCopy) {
    auto set = ParseText(R"({"components": [{"type": "Reacting", "points": [[0, 1], [2, 3]]}]})");
    auto unset = ParseText(R"({"components": [{"type": "Reacting"}]})");
    ASSERT_TRUE(set.ok()) << set.error();
    ASSERT_TRUE(unset.ok()) << unset.error();
    Engine e;
    for (int copy = 0; copy < 2; ++copy) {
        // Both copies come from one parsed template, so a count of 1 on each shows that the setter
        // runs for every instance, and with the whole list rather than once per point.
        const Reacting& r = *Instantiate(e, *set).GetComponent<Reacting>();
        EXPECT_EQ(r.setCalls, 1);
        EXPECT_THAT(r.points(), ElementsAre(Vec2(0, 1), Vec2(2, 3)));
    }
    GameObject& plain = Instantiate(e, *unset);
    const Reacting& r = *plain.GetComponent<Reacting>();
    // With no value in the template the setter isn't called, and ReadField returns the points the
    // component was built with.
    EXPECT_EQ(r.setCalls, 0);
    EXPECT_EQ(TestRegistry().ReadField(r, "points", plain).dump(), "[[-1.0,0.0],[1.0,0.0]]");
}

TEST(ComponentRegistry, UnknownTypesAndFieldsReadAsNull) {
    auto tmpl = ParseText(R"({"components": [{"type": "Marker", "id": 5}]})");
    ASSERT_TRUE(tmpl.ok()) << tmpl.error();
    Engine e;
    GameObject& copy = Instantiate(e, *tmpl);
    const Marker& marker = *copy.GetComponent<Marker>();
    EXPECT_EQ(marker.typeName(), "Marker");
    EXPECT_EQ(TestRegistry().ReadField(marker, "id", copy).dump(), "5");
    EXPECT_TRUE(TestRegistry().ReadField(marker, "nope", copy).is_null());
    const Marker& unregistered = copy.AddComponent<Marker>();  // made in code: no type name
    // Marker is a registered type, yet the read gives null: the lookup depends on the type name
    // the component carries, not on its C++ class.
    EXPECT_TRUE(TestRegistry().ReadField(unregistered, "id", copy).is_null());
}

// Base is not registered in the registries built below, so checks against it have to rely on the
// C++ class relation.
class Base : public engine::Component {};
class Derived : public Base {
public:
    int depth = 0;
};
enum class Unnamed { A, B };
class Holder : public engine::Component {
public:
    engine::Ref<Base> base;
    Unnamed unnamed = Unnamed::A;
};

TEST(ComponentRegistry, OwnRegistriesAndBaseClassReferences) {
    ComponentRegistry registry;
    registry.Register<Derived>("Derived").Field("depth", &Derived::depth);
    registry.Register<Marker>("Marker");
    registry.Register<Holder>("Holder")
        .Field("base", &Holder::base)
        .Field("unnamed", &Holder::unnamed);
    auto parse = [&](const std::string& text) {
        return engine::ParseTemplate(text, {"Pieces/T", "T.json"}, registry);
    };

    // A Ref<Base> takes a registered Derived, found without making one.
    auto good = parse(R"({"components": [{"type": "Marker"}, {"type": "Derived", "depth": 2},
                                         {"type": "Holder", "base": "."}]})");
    ASSERT_TRUE(good.ok()) << good.error();
    Engine e;
    GameObject& copy = Instantiate(e, *good);
    ASSERT_TRUE(copy.GetComponent<Holder>()->base);
    // The path "." is the root, whose first component is a Marker; the reference passes over it to
    // the Derived.
    EXPECT_EQ(copy.GetComponent<Holder>()->base.Get(), copy.GetComponent<Derived>());

    // Base has no registered name of its own: the message falls back to the C++ name.
    auto noBase = parse(R"({"components": [{"type": "Marker"}, {"type": "Holder", "base": "."}]})");
    ASSERT_FALSE(noBase.ok());
    EXPECT_THAT(noBase.error(), testing::EndsWith("field \"base\": object \".\" has no "
                                                  "(anonymous namespace)::Base component"));

    // Registering the enum field is allowed, and the first template, which leaves it out, parsed.
    // The failure comes when a value has to be turned into an enum.
    auto unnamed = parse(R"({"components": [{"type": "Holder", "unnamed": "A"}]})");
    ASSERT_FALSE(unnamed.ok());
    EXPECT_THAT(
        unnamed.error(),
        testing::EndsWith("field \"unnamed\": the field's enum type has no registered names"));
}

TEST(ComponentRegistry, ClashingNamesAreLoggedAndTheLaterRegistrationWins) {
    // The capture has to exist before the registrations, since that is when the errors are logged.
    platform_test::LogCapture log;
    ComponentRegistry registry;
    // Templates use "type" to name the component's class, so a field can't have that key.
    registry.Register<Marker>("Thing").Field("id", &Marker::id).Field("type", &Marker::id);
    registry.Register<Derived>("Thing")
        .Field("depth", &Derived::depth)
        .Field("depth", &Derived::depth);

    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"\"Thing\" registered twice"})) << log.Dump();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"field name \"type\" is taken or reserved"}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"field name \"depth\" is taken or reserved"}));
    const engine::ComponentType* thing = registry.Find("Thing");
    ASSERT_NE(thing, nullptr);
    // The first Thing's id went with its registration, and the repeated depth is listed once.
    EXPECT_EQ(thing->FieldList(), "depth");
    EXPECT_TRUE(thing->Is<Base>());
    EXPECT_FALSE(thing->Is<Marker>());
    EXPECT_EQ(registry.Find("Nothing"), nullptr);
}

TEST(ComponentRegistry, CreatedComponentsKnowTheirStepsAndName) {
    class Ticking : public engine::Component {
    public:
        void Update() override { ++updates; }
        int updates = 0;
    };
    ComponentRegistry registry;
    registry.Register<Ticking>("Ticking");
    auto tmpl = engine::ParseTemplate(R"({"components": [{"type": "Ticking"}]})",
                                      {"Pieces/T", "T.json"}, registry);
    ASSERT_TRUE(tmpl.ok()) << tmpl.error();
    Engine e;
    auto& ticking = *Instantiate(e, *tmpl).GetComponent<Ticking>();
    EXPECT_EQ(ticking.typeName(), "Ticking");
    // Each frame should reach the Update override once, although the component was created by its
    // registered name, so two frames give 2.
    e.RunFrame(0.01);
    e.RunFrame(0.01);
    EXPECT_EQ(ticking.updates, 2);
}

}  // namespace
