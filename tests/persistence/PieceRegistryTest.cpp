// The registry of placed pieces on its own, without a scene: what the counts and the listener
// see as pieces come and go, with the kinds told apart by a classifier of its owner's choosing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/PieceRegistry.h"

namespace persistence_test {
namespace {

using tumblewick::PieceRegistry;

// The classifier a test registry uses: names starting "D" are dispensers, "S" starter slides.
PieceRegistry::Counted ByFirstLetter(std::string_view name) {
    if (name.starts_with("D")) return PieceRegistry::Counted::Dispenser;
    if (name.starts_with("S")) return PieceRegistry::Counted::StarterSlide;
    return PieceRegistry::Counted::Other;
}

struct RegistryCase {
    const char* title;
    // "+name" adds a piece, "-name" removes one.
    std::vector<std::string> steps;
    std::vector<std::string> names;
    int dispensers;
    int starters;
    // What the field listener heard, in order.
    std::vector<bool> heard;
};

void PrintTo(const RegistryCase& c, std::ostream* os) {
    *os << c.title;
}

class PieceRegistryCases : public testing::TestWithParam<RegistryCase> {};

TEST_P(PieceRegistryCases, CountsNamesAndTheFieldListenerFollowTheSteps) {
    const RegistryCase& c = GetParam();
    PieceRegistry registry;
    registry.SetClassifier(ByFirstLetter);
    std::vector<bool> heard;
    registry.SetFieldListener([&heard](bool onField) { heard.push_back(onField); });
    for (const std::string& step : c.steps) {
        const std::string name = step.substr(1);
        if (step[0] == '+')
            registry.AddPiece(name, {}, {1, 1, 1}, 1, 1, 1, false, {}, {}, {});
        else
            registry.RemovePiece(name);
    }
    EXPECT_EQ(registry.GetPieceNames(), c.names);
    EXPECT_EQ(registry.numSpawners, c.dispensers);
    EXPECT_EQ(registry.numFirstPiece, c.starters);
    EXPECT_EQ(heard, c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PieceRegistryCases,
    testing::Values(
        RegistryCase{"EveryAddIsHeardAndOnlyTheLastRemoval",
                     {"+D0", "+S1", "+T2", "-S1", "-D0", "-T2"},
                     {},
                     0,
                     0,
                     {true, true, true, false}},
        RegistryCase{"KindsAreCountedApartAndOthersNotAtAll",
                     {"+D0", "+D1", "+S2", "+T3", "-D1"},
                     {"D0", "S2", "T3"},
                     1,
                     1,
                     {true, true, true, true}},
        // A rebuild empties the records before it clears the field: the removals still count
        // down, and the rebuild then sets the counts to 0 itself.
        RegistryCase{
            "ARemovalWithoutARecordStillCountsDown", {"+D0", "-D9", "-D8"}, {"D0"}, -1, 0, {true}}),
    [](const testing::TestParamInfo<RegistryCase>& info) { return info.param.title; });

TEST(PieceRegistryTest, WithoutAClassifierNothingIsCounted) {
    PieceRegistry registry;
    registry.AddPiece("D0", {}, {1, 1, 1}, 1, 1, 1, false, {}, {}, {});
    EXPECT_EQ(registry.numSpawners, 0);
    EXPECT_EQ(registry.GetPieceDataCount(), 1);
}

}  // namespace
}  // namespace persistence_test
