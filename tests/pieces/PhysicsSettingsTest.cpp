/*
 * Checks that layer names and collision pairs given as JSON reach a PhysicsWorld, and that
 * rejected input leaves the world as it was. Good input comes once from the game's own layer file
 * and once from a small inline document; faulty input runs through a parameterized suite and a
 * missing path. Each test builds its own Engine and works on that engine's world. The failure
 * tests also add a log sink, so they can count the messages and search their text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"

namespace {

class LogCapture {
public:
    // The sink's lambda holds this object's address, so a LogCapture has to stay in place while it
    // is registered: a copy or move would leave the sink writing to the old object.
    LogCapture()
        : token_(engine::Log::AddSink(
              [this](engine::LogLevel, const std::string& m) { lines.push_back(m); })) {}
    std::vector<std::string> lines;

private:
    // Declared after lines on purpose of order: lines exists before the sink can be called, and
    // the token is destroyed before lines is.
    engine::Log::SinkToken token_;
};

TEST(PhysicsSettings, TheGameLayersFileSetsNamesAndTheMatrix) {
    engine::Engine e;
    engine::PhysicsWorld& w = e.physics();
    ASSERT_TRUE(engine::LoadPhysicsSettings(
        w, std::string(TUMBLEWICK_CONTENT_DIR) + "/Physics/Layers.json"));
    const int slide = w.NameToLayer("Slide Layer");
    const int secret = w.NameToLayer("SecretLoop Layer");
    const int trigger = w.NameToLayer("Piece Trigger");
    // An unknown name gives -1, so these stop the test before such a value is used as a layer
    // index in the table.
    ASSERT_GE(slide, 0);
    ASSERT_GE(secret, 0);
    struct Pair {
        int marble;
        int other;
        bool collide;
    };
    for (const Pair& p : std::vector<Pair>{{8, 8, true},
                                           {8, slide, true},
                                           {8, secret, false},
                                           {8, trigger, true},
                                           {11, 8, false},
                                           {11, 11, false},
                                           {11, slide, true},
                                           {15, slide, false},
                                           {15, secret, true},
                                           {15, trigger, true},
                                           {15, 8, false},
                                           {16, slide, false},
                                           {16, secret, false},
                                           {16, trigger, true},
                                           {16, 8, false},
                                           {24, slide, true},
                                           {24, 8, false},
                                           {24, 24, true}}) {
        EXPECT_EQ(w.LayersCollide(p.marble, p.other), p.collide) << p.marble << " vs " << p.other;
    }
    // A mask of zero would mean that the name selected no layer at all.
    EXPECT_NE(w.GetMask({"Slide Layer"}), 0u);
}

TEST(PhysicsSettings, ListedRowsMeetOnlyWhatTheyListAndOthersKeepMeetingAll) {
    engine::Engine e;
    engine::PhysicsWorld& w = e.physics();
    // A's row lists only B, so layer 3 meets 4 but neither itself nor the unnamed layer 0. C's
    // empty row is still a row, and it turns off every pair of layer 5.
    ASSERT_TRUE(engine::ApplyPhysicsSettings(w, R"({
        "layers": [{"index": 3, "name": "A"}, {"index": 4, "name": "B"}, {"index": 5, "name": "C"}],
        "collisions": {"A": ["B"], "C": []}
    })",
                                             "test"));
    EXPECT_EQ(w.LayerToName(4), "B");
    EXPECT_TRUE(w.LayersCollide(3, 4));
    EXPECT_TRUE(w.LayersCollide(4, 3));
    EXPECT_FALSE(w.LayersCollide(3, 3));
    EXPECT_FALSE(w.LayersCollide(3, 0));
    EXPECT_FALSE(w.LayersCollide(5, 5));
    // B has no row and would meet everything, but C's row leaves B out: for a pair, the row that
    // exists decides, whichever side it is on.
    EXPECT_FALSE(w.LayersCollide(5, 4));
    EXPECT_TRUE(w.LayersCollide(4, 0));  // B has no row of its own
}

struct BadCase {
    const char* json;
    const char* message;
};

// Names the case in test names and failure messages.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.message;
}

class BadSettings : public testing::TestWithParam<BadCase> {};

// A single fault must reject the whole document, with one message holding both the reason and the
// source name passed in.
TEST_P(BadSettings, AreLoggedAndChangeNothing) {
    engine::Engine e;
    engine::PhysicsWorld& w = e.physics();
    LogCapture log;
    EXPECT_FALSE(engine::ApplyPhysicsSettings(w, GetParam().json, "bad.json"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(GetParam().message), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("bad.json"), std::string::npos) << log.lines[0];
    // Several cases define a valid layer "A" before the fault appears, so this fails if names are
    // applied before the rest has been checked.
    EXPECT_EQ(w.NameToLayer("A"), -1);
    for (int a = 0; a < engine::kLayerCount; ++a) EXPECT_TRUE(w.LayersCollide(a, 3));
}

// Index 32 is one past the last layer, 31. The last two cases have valid layers and a fault only
// in the collisions.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadSettings,
    testing::Values(
        BadCase{"{", "malformed JSON"}, BadCase{"[]", "expected an object"},
        BadCase{R"({"layers": [{"index": 32, "name": "A"}]})", "index from 0 to 31"},
        BadCase{R"({"layers": [{"index": 3}]})", "\"index\""},
        BadCase{R"({"layers": [{"index": 3, "name": "A"}, {"index": 4, "name": "A"}]})", "twice"},
        BadCase{R"({"layers": [{"index": 3, "name": "A"}], "collisions": {"A": ["Z"]}})",
                "unknown layer \"Z\""},
        BadCase{R"({"layers": [{"index": 3, "name": "A"}], "collisions": {"A": "B"}})",
                "expected an array"}));

TEST(PhysicsSettings, AMissingFileIsLoggedAndKeepsTheDefaults) {
    engine::Engine e;
    LogCapture log;
    EXPECT_FALSE(engine::LoadPhysicsSettings(e.physics(), "/nonexistent/Layers.json"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("/nonexistent/Layers.json"), std::string::npos);
    EXPECT_TRUE(e.physics().LayersCollide(8, 9));
}

}  // namespace
