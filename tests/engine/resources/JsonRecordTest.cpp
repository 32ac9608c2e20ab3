/*
 * Checks the conversion of plain structs to JSON text and back. TW_RECORD lists a struct's fields,
 * after which ToJson writes them in order and FromJson fills a record from text. Reading starts
 * from the defaults, not from the record's old content; a failure leaves the record untouched and
 * can be described through an optional error string. The records here cover nested structs, lists,
 * vectors, colours and number types, whose text must keep both kind and value.
 */
#include "engine/resources/JsonRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace rectest {

// Declared out of alphabetical order on purpose: the output must follow the declaration.
struct MetaSave {
    bool MusicOn = true;
    float MusicVolume = 0.2f;
    bool SFXOn = true;
    // Compares all fields, which lets the tests check a whole record at once.
    bool operator==(const MetaSave&) const = default;
};
TW_RECORD(MetaSave, MusicOn, MusicVolume, SFXOn)

struct Inner {
    float X = 1;
    std::string Tag = "t";
    bool operator==(const Inner&) const = default;
};
TW_RECORD(Inner, X, Tag)

struct Outer {
    int64_t Zebra = 5;
    double Total = 0;
    int32_t Jacks = 0;
    std::string Name = "n";
    Inner Child;
    std::vector<Inner> List;
    std::vector<int> Ints;
    std::vector<float> Floats;
    engine::Vec3 Pos;
    engine::Color Col;
    // The narrow type is useful for its range of 0 to 255: the tests below expect 256 and -1 to be
    // refused.
    uint8_t Small = 0;
    bool operator==(const Outer&) const = default;
};
TW_RECORD(Outer, Zebra, Total, Jacks, Name, Child, List, Ints, Floats, Pos, Col, Small)

template <class T>
struct One {
    T Value{};
};
// Each instantiation is listed on its own, since the macro is given a concrete type.
TW_RECORD(One<float>, Value)
TW_RECORD(One<double>, Value)
TW_RECORD(One<int64_t>, Value)

}  // namespace rectest

namespace {

using engine::FromJson;
using engine::ToJson;
using rectest::Inner;
using rectest::MetaSave;
using rectest::Outer;

// Zebra through Floats and Small all differ from Outer's defaults, so a field that was lost or
// reset shows up in a comparison.
Outer Filled() {
    Outer o;
    o.Zebra = 1700000000;
    o.Total = 1234.5;
    o.Jacks = -3;
    o.Name = "Quorl";
    o.Child = {2.5f, "c"};
    o.List = {{0.1f, "a"}, {3, "b"}};
    o.Ints = {1, 2};
    o.Floats = {0.2f, 3.46f};
    o.Pos = {3.46f, 1.12f, 25};
    o.Col = {1, 0.5f, 0.25f, 1};
    o.Small = 200;
    return o;
}

TEST(JsonRecord, WritesFieldsInDeclarationOrderWithoutWhiteSpace) {
    EXPECT_EQ(ToJson(MetaSave{}), R"({"MusicOn":true,"MusicVolume":0.2,"SFXOn":true})");
    EXPECT_EQ(ToJson(Filled()),
              R"({"Zebra":1700000000,"Total":1234.5,"Jacks":-3,"Name":"Quorl",)"
              R"("Child":{"X":2.5,"Tag":"c"},"List":[{"X":0.1,"Tag":"a"},{"X":3.0,"Tag":"b"}],)"
              R"("Ints":[1,2],"Floats":[0.2,3.46],"Pos":{"x":3.46,"y":1.12,"z":25.0},)"
              R"("Col":{"r":1.0,"g":0.5,"b":0.25,"a":1.0},"Small":200})");
}

TEST(JsonRecord, NestedRecordsAndArraysReadBack) {
    Outer back;
    ASSERT_TRUE(FromJson(ToJson(Filled()), back));
    EXPECT_EQ(back, Filled());
}

TEST(JsonRecord, MissingKeysTakeDefaultsAndUnknownKeysAreIgnored) {
    // Starting from a filled record shows that old content doesn't survive a read: Name goes from
    // "Quorl" back to "n" and List becomes empty.
    Outer o = Filled();
    ASSERT_TRUE(FromJson(R"({"Jacks":7,"Nope":{"deep":[1]},"Child":{"Tag":"x","Extra":1}})", o));
    Outer expected;
    expected.Jacks = 7;
    expected.Child.Tag = "x";  // its X keeps Inner's default
    EXPECT_EQ(o, expected);

    MetaSave m{false, 0.9f, false};
    ASSERT_TRUE(FromJson("{}", m));
    EXPECT_EQ(m, MetaSave{});
}

struct FloatCase {
    float value;
    const char* text;
};

TEST(JsonRecord, ANumberTooLargeForADoubleIsAnErrorNotAThrow) {
    rectest::One<double> record;
    std::string error;
    // 1e999 is beyond the largest double, about 1.8e308. The failure must come back as false with
    // a message, not as an exception or an infinity.
    EXPECT_FALSE(engine::FromJson(R"({"Value":1e999})", record, &error));
    EXPECT_THAT(error, testing::HasSubstr("malformed JSON"));
}

TEST(JsonRecord, FloatsPrintTheirShortestText) {
    const FloatCase cases[] = {{0.2f, "0.2"},
                               {3.46f, "3.46"},
                               {1e-7f, "1e-07"},
                               {123456.7f, "123456.7"},
                               {1.0f, "1.0"},
                               {-0.5f, "-0.5"},
                               {16777216.0f, "16777216.0"},
                               {3.4028235e38f, "3.4028235e+38"}};
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.text);
        rectest::One<float> r{c.value};
        // 0.2f widened to a double is about 0.20000000298, so printing it as a double would show
        // the extra digits. The text has to be the shortest that gives the same float.
        EXPECT_EQ(ToJson(r), std::string(R"({"Value":)") + c.text + "}");
        rectest::One<float> back;
        ASSERT_TRUE(FromJson(ToJson(r), back));
        EXPECT_EQ(back.Value, c.value);  // exactly
    }
}

TEST(JsonRecord, DoublesAndIntegersPrintAsNumbersOfTheirKind) {
    const std::pair<double, const char*> doubles[] = {{0.1, "0.1"},
                                                      {1.0, "1.0"},
                                                      {1e300, "1e+300"},
                                                      {0.30000000000000004, "0.30000000000000004"}};
    for (const auto& [value, text] : doubles) {
        rectest::One<double> r{value};
        // 0.30000000000000004 is the next double above the one for 0.3, so all its 17 digits are
        // needed to read it back.
        EXPECT_EQ(ToJson(r), std::string(R"({"Value":)") + text + "}");
        rectest::One<double> back;
        ASSERT_TRUE(FromJson(ToJson(r), back));
        EXPECT_EQ(back.Value, value);
    }
    // -(2^53 + 1) has no exact double, so its last digit survives only if the value is written as
    // an integer.
    EXPECT_EQ(ToJson(rectest::One<int64_t>{-9007199254740993}), R"({"Value":-9007199254740993})");

    // An integer in the text is a fine double or float.
    rectest::One<double> d;
    ASSERT_TRUE(FromJson(R"({"Value":3})", d));
    EXPECT_EQ(d.Value, 3.0);
}

struct BadCase {
    const char* text;
    // Begins with the path to the bad value: names joined by dots, list positions in brackets
    // counted from 0, as in List[1].Tag. A root of the wrong type has no path.
    const char* error;
};

TEST(JsonRecord, WrongTypesAndMalformedTextLeaveTheRecordAsItWas) {
    const BadCase cases[] = {
        {R"({"Jacks":1.5})", "Jacks: expected an integer from -2147483648 to 2147483647, got 1.5"},
        {R"({"Jacks":true})",
         "Jacks: expected an integer from -2147483648 to 2147483647, got true"},
        {R"({"Small":256})", "Small: expected an integer from 0 to 255, got 256"},
        {R"({"Small":-1})", "Small: expected an integer from 0 to 255, got -1"},
        {R"({"Total":"12"})", "Total: expected a number, got \"12\""},
        {R"({"Name":null})", "Name: expected a string, got null"},
        {R"({"Zebra":1,"Child":{"X":"a"}})", "Child.X: expected a number, got \"a\""},
        {R"({"List":[{},{"Tag":3}]})", "List[1].Tag: expected a string, got 3"},
        {R"({"Ints":{"0":1}})", "Ints: expected an array, got {\"0\":1}"},
        {R"({"Pos":[1,2,3]})", "Pos: expected an object, got [1,2,3]"},
        {R"({"Floats":[1e39]})", "Floats[0]: expected a number that fits a float, got 1e+39"},
        {R"([1])", "expected an object, got [1]"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        Outer o = Filled();
        std::string error;
        // In the Child.X case Zebra is given a valid 1 before the bad value, yet it must stay
        // 1700000000.
        EXPECT_FALSE(FromJson(c.text, o, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(o, Filled());  // not even the fields before the bad one changed
    }

    Outer o = Filled();
    std::string error;
    EXPECT_FALSE(FromJson(R"({"Jacks":1,)", o, &error));
    EXPECT_THAT(error, testing::StartsWith("malformed JSON: "));
    // The error argument may be left out. Empty text fails like malformed text and also leaves the
    // record alone.
    EXPECT_FALSE(FromJson("", o));
    EXPECT_EQ(o, Filled());
}

TEST(JsonRecord, BoolsAreOnlyTrueOrFalse) {
    MetaSave m{false, 0.5f, false};
    std::string error;
    EXPECT_FALSE(FromJson(R"({"MusicOn":1})", m, &error));
    EXPECT_EQ(error, "MusicOn: expected true or false, got 1");
    EXPECT_EQ(m, (MetaSave{false, 0.5f, false}));
}

TEST(JsonRecord, InvalidTextInStringsIsReplacedNotThrown) {
    // The byte FF never occurs in UTF-8. It comes out as U+FFFD, whose three bytes are EF BF BD.
    rectest::Inner i{1, std::string("bad \xFF byte")};
    EXPECT_EQ(ToJson(i), "{\"X\":1.0,\"Tag\":\"bad \xEF\xBF\xBD byte\"}");
}

}  // namespace
