// Every base-page piece, normal and mirrored, chained the way buying places pieces between a
// starter slide under a dispenser and a goal, must carry the dispenser's marbles through.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>

#include "engine/scene/GameObject.h"
#include "marbles/BallSpawnerScript.h"
#include "pieces/Catalogue.h"
#include "tests/pieces/PieceField.h"

namespace piecetest {
namespace {

constexpr float kPlaySeconds = 60.0f;
// A run that carries marbles through frees its dispenser's places fast enough for most of the
// releases due in that time.
constexpr size_t kLeastReleases = 15;
// Time a marble has after the last release to reach the goal.
constexpr float kDrainSeconds = 15.0f;
constexpr double kRequiredShare = 0.9;
constexpr int kListedFailures = 3;
// The shallowest trigger along a path; a marble overlaps it for this plus its diameter.
constexpr float kShallowestTrigger = 0.5f;
constexpr size_t kListedExits = 16;

class ChainRun : public testing::TestWithParam<std::tuple<std::string, bool>> {};

TEST_P(ChainRun, MarblesPassThePieceAndReachTheGoal) {
    const auto& [code, mirrored] = GetParam();
    PieceField field;
    engine::GameObject& dispenser = field.Place("ID000", {0, 40}, mirrored);
    engine::GameObject& starter = field.Chain("ID002", dispenser);
    engine::GameObject& piece = field.Chain(code, starter);
    engine::GameObject& goal = field.Chain("ID001", piece);
    (void)goal;
    engine::GameObject* outlet = dispenser.FindChild("BallSpawningChild");
    auto* spawner = outlet ? outlet->GetComponent<tumblewick::BallSpawnerScript>() : nullptr;
    ASSERT_NE(spawner, nullptr);

    // The dispenser releases the marbles, one every 2 s while fewer than its limit are alive.
    field.Run(kPlaySeconds);
    spawner->SetEnabled(false);
    field.Run(kDrainSeconds);
    ASSERT_GE(field.records.size(), kLeastReleases);

    const auto& records = field.records;
    int passed = 0;
    int listed = 0;
    float fastest = 0;
    std::string failures;
    for (size_t i = 0; i < records.size(); ++i) {
        const MarbleRecord& r = records[i];
        const bool ok = r.reachedGoal && Passed(r, piece.name());
        passed += ok ? 1 : 0;
        fastest = std::max(fastest, r.fastestInTrigger);
        if (!ok && ++listed <= kListedFailures) {
            failures += "\n  marble " + std::to_string(i) + (r.reachedGoal ? " goal" : " no goal") +
                        ", left:";
            for (size_t k = 0; k < r.exits.size() && k < kListedExits; ++k)
                failures += " " + r.exits[k].piece.substr(0, 5) + "/" + r.exits[k].trigger;
        }
    }
    const double share = static_cast<double>(passed) / static_cast<double>(records.size());
    std::printf("[ pass rate ] %s%s %d/%zu, fastest in a trigger %.1f units/s\n", code.c_str(),
                mirrored ? " mirrored" : "", passed, records.size(), fastest);
    // Triggers are not swept: one step must never carry a marble across one.
    EXPECT_LT(fastest * engine::kFixedStep, kShallowestTrigger + 2 * kMarbleRadius);
    EXPECT_GE(share, kRequiredShare) << code << (mirrored ? " mirrored" : "") << failures;
}

std::vector<std::tuple<std::string, bool>> Cases() {
    std::vector<std::tuple<std::string, bool>> cases;
    for (const auto& entry : tumblewick::BasePage()) {
        if (entry.code == tumblewick::kDispenserCode || entry.code == tumblewick::kGoalCode)
            continue;
        for (bool mirrored : {false, true}) cases.emplace_back(std::string(entry.code), mirrored);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(BasePage, ChainRun, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ChainRun::ParamType>& info) {
                             return std::get<0>(info.param) +
                                    (std::get<1>(info.param) ? "_Mirrored" : "_Normal");
                         });

}  // namespace
}  // namespace piecetest
