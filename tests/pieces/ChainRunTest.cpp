// What a run bought through the shop pays: a dispenser, a starter slide, a base piece and the
// goal, each bought with the piece before it selected (so buying chains them), normal and
// mirrored, with the piece right before the goal or in the middle of the run. Every marble
// must drain, credited to the wallet once for every piece it passed, in order, and then with
// the goal's payout for exactly those pieces.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pieces/Catalogue.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/pieces/ShopRun.h"

namespace piecetest {
namespace {

// The follower of a piece in the middle of the run.
constexpr const char* kFollower = "ID016";
constexpr int kDrainedMarbles = 5;
constexpr double kPlaySeconds = 60;
// Triggers are not swept: a step must never carry a marble across the shallowest of them.
constexpr float kShallowestTrigger = 0.5f;

struct ChainCase {
    std::string code;
    bool mirrored;
    bool last;  // right before the goal, or followed by another piece
};

// Names the case in test names and failure messages.
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.code << (c.mirrored ? " mirrored" : " normal")
        << (c.last ? ", before the goal" : ", in the middle");
}

std::string Listed(const std::vector<double>& points) {
    std::string text;
    char buffer[32];
    for (double p : points) {
        std::snprintf(buffer, sizeof buffer, "%s%.6g", text.empty() ? "" : " ", p);
        text += buffer;
    }
    return text;
}

class ChainRun : public core_test::CasesFromOneSetUp<ShopRunTest, ChainCase> {
protected:
    void PlayTheRun();
};

TEST_P(ChainRun, EveryPieceIsPaidAndTheGoalPaysForAllOfThem) {
    RunCase([this] { PlayTheRun(); });
}

void ChainRun::PlayTheRun() {
    const ChainCase& c = GetParam();
    engine::GameObject& dispenser = Buy("ID000");
    if (c.mirrored) Mirror(dispenser);
    engine::GameObject& starter = Buy("ID002");
    engine::GameObject& piece = Buy(c.code);
    std::vector<engine::GameObject*> run{&dispenser, &starter, &piece};
    if (!c.last) run.push_back(&Buy(kFollower));
    Buy("ID001");

    // Worth 1, 2, 4, 8: every credit names the piece it pays for.
    std::vector<double> expected;
    double sum = 0;
    for (size_t i = 0; i < run.size(); ++i) {
        const double worth = static_cast<double>(1 << i);
        run[i]->GetComponent<tumblewick::SlideScript>()->basePoints = worth;
        expected.push_back(worth);
        sum += worth;
    }
    // The goal's laps factor: every piece but the goal itself was passed.
    const double field = static_cast<double>(run.size() + 1);
    expected.push_back(sum * 2 * (1 - 1 / field));

    // One marble at a time, so that every credit belongs to the marble on the field.
    DispenserOf(dispenser).maxBalls = 1;
    wallet->SetPoints(0);
    WatchCredits();
    Play(kPlaySeconds, kDrainedMarbles);

    int drained = 0;
    float fastest = 0;
    for (const RunMarble& m : marbles) {
        fastest = std::max(fastest, m.record.fastestInTrigger);
        EXPECT_FALSE(m.phased) << "a marble sat still in the run until it was let drop";
        if (!m.drained) continue;
        ++drained;
        EXPECT_EQ(Listed(m.credits), Listed(expected))
            << "marble " << drained << ": credits against what its run is worth";
    }
    EXPECT_GE(drained, kDrainedMarbles) << marbles.size() << " marbles released";
    EXPECT_EQ(Lost(), 0) << "marbles that fell out of the run";
    EXPECT_LT(fastest * engine::kFixedStep, kShallowestTrigger + 2 * kMarbleRadius);
}

std::vector<ChainCase> Cases() {
    std::vector<ChainCase> cases;
    for (bool last : {true, false})
        for (const auto& entry : tumblewick::BasePage()) {
            if (entry.code == tumblewick::kDispenserCode || entry.code == tumblewick::kGoalCode)
                continue;
            for (bool mirrored : {false, true})
                cases.push_back({std::string(entry.code), mirrored, last});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(BasePage, ChainRun, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ChainCase>& info) {
                             const ChainCase& c = info.param;
                             return c.code + (c.mirrored ? "_Mirrored" : "_Normal") +
                                    (c.last ? "_BeforeTheGoal" : "_InTheMiddle");
                         });

}  // namespace
}  // namespace piecetest
