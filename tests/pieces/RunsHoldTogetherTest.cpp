// Runs the player builds stay as built: a tap selects without moving, chained pieces sit where
// snapping puts them (also right after a pick-up pop), the chance splitter keeps marbles
// moving, a run that would leave the field stops with a message and the field's edges show,
// and a dragged piece shows its ends and its joins.

#include <gtest/gtest.h>

#include "core/HelpTextLauncherScript.h"
#include "core/PlacementGuides.h"
#include "tests/pieces/ShopRun.h"

namespace piecetest {
namespace {

using engine::Vec3;

// Compared with the whole message, so it must match the game's wording to the letter.
constexpr const char* kNoRoom = "No room below: place it yourself";

// Builds the end's place from the piece's position and the end's offset at rest, so that the
// enlargement of a pick-up pop does not shift it. The piece needs a SlideScript and a child of the
// given name.
Vec3 EndOf(engine::GameObject& piece, const char* end) {
    const auto* slide = piece.GetComponent<tumblewick::SlideScript>();
    return piece.position() + slide->RestingOffset(*piece.FindChild(end));
}

// Compares the exit of the first piece with the entrance of the second, so the order of the
// arguments matters. Depth is left out; only x and y have to meet.
void ExpectJoined(engine::GameObject& before, engine::GameObject& after) {
    const Vec3 out = EndOf(before, "OutBlock");
    const Vec3 in = EndOf(after, "InBlock");
    EXPECT_NEAR(out.x, in.x, 1e-4) << after.name() << " after " << before.name();
    EXPECT_NEAR(out.y, in.y, 1e-4) << after.name() << " after " << before.name();
}

// Where snapping puts the piece that now stands at its place.
Vec3 Snapped(engine::GameObject& piece) {
    auto* slide = piece.GetComponent<tumblewick::SlideScript>();
    const Vec3 at = piece.position();
    // SnapMe moves the piece itself, so the result is read off and the piece put back. That lets
    // callers compare position() with Snapped() in one expectation, whatever order the arguments
    // are evaluated in.
    slide->SnapMe(at);
    const Vec3 snapped = piece.position();
    piece.SetPosition(at);
    return snapped;
}

class RunsHoldTogether : public ShopRunTest {
protected:
    tumblewick::PlacementGuides& Guides() {
        auto* guides = game->gameObject().GetComponent<tumblewick::PlacementGuides>();
        // Throws because GoogleTest's ASSERT macros work only in functions that return void.
        if (!guides) throw std::runtime_error("no placement guides beside the controller");
        return *guides;
    }
    // Empty both when there is no help text launcher and when it shows nothing.
    std::string Message() {
        const std::string* text = game->helpText ? game->helpText->shownText() : nullptr;
        return text ? *text : "";
    }
    // A single tap: long enough after the last one not to make a double tap, which mirrors.
    void Tap(engine::GameObject& piece) {
        Wait(0.6);
        Click(ScreenOf(piece.position()));
    }
};

TEST_F(RunsHoldTogether, AChainedPieceIsOnTheGridAndATapSelectsItWithoutMovingIt) {
    engine::GameObject& dispenser = Buy("ID000");
    engine::GameObject& slide = Buy("ID002");
    ExpectJoined(dispenser, slide);
    EXPECT_EQ(slide.position(), Snapped(slide)) << "chaining and snapping agree";
    const Vec3 placed = slide.position();

    // Buying leaves the piece selected, so the selection is cleared first; otherwise the check
    // after the tap would hold without the tap doing anything.
    Click(ScreenOf(BareField({placed, dispenser.position()})));
    ASSERT_EQ(game->selectedSlide.Get(), nullptr);
    Tap(slide);
    EXPECT_EQ(game->selectedSlide.Get(), slide.GetComponent<tumblewick::SlideScript>());
    Wait(0.6);
    // Compared exactly, so even a tiny shift from the tap fails.
    EXPECT_EQ(slide.position().x, placed.x);
    EXPECT_EQ(slide.position().y, placed.y);
    ExpectJoined(dispenser, slide);

    // And the run earns.
    Buy("ID001");
    // Buy fills the wallet with 1e40, which would satisfy the check below by itself and would also
    // swallow small earnings in rounding.
    wallet->SetPoints(0);
    Wait(8);
    EXPECT_GT(wallet->totalPoints, 0);
}

TEST_F(RunsHoldTogether, APieceBoughtDuringAPickUpPopChainsFromTheRestingPiece) {
    Buy("ID000");
    engine::GameObject& slide = Buy("ID002");
    Click(ScreenOf(BareField({slide.position()})));
    Tap(slide);
    // Short enough to catch the piece while it is still enlarged. The assertion that follows
    // proves it, since the test would say nothing about a piece already at rest.
    Wait(0.1);
    ASSERT_GT(slide.localScale().y, 1.01f) << "the pop is under way";
    engine::GameObject& next = Buy("ID003");
    // Lets the pop finish, so the join is judged with both pieces at their normal size.
    Wait(0.6);
    ExpectJoined(slide, next);
    EXPECT_EQ(next.position(), Snapped(next));
}

// The parameter says whether the dispenser is mirrored.
class SplitterRun : public ShopRunTest, public testing::WithParamInterface<bool> {};

TEST_P(SplitterRun, TheChanceSplitterLetsNoMarbleRestOnIt) {
    engine::GameObject& dispenser = Buy("ID000");
    // Mirrored before the other pieces are bought, so that they chain from the mirrored exit.
    if (GetParam()) Mirror(dispenser);
    Buy("ID002");
    Buy("ID010");
    Buy("ID001");
    // Without a second argument the drained count is practically no limit, so the run lasts the
    // full 50 seconds.
    Play(50);
    int phased = 0;
    for (const RunMarble& m : marbles) phased += m.phased ? 1 : 0;
    EXPECT_EQ(phased, 0) << "of " << marbles.size() << " marbles, sat still until let drop";
    EXPECT_EQ(Lost(), 0);
    // A lower bound, because marbles still on their way when time runs out count neither as
    // drained nor as lost.
    EXPECT_GE(Drained(), 15);
}

INSTANTIATE_TEST_SUITE_P(NormalAndMirrored, SplitterRun, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Mirrored" : "Normal";
                         });

struct LoopCase {
    const char* loop;
    const char* feeder;  // the piece the loop is bought after, below the dispenser
    bool mirrored;
};

// Names the case in test names and failure messages.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.loop << " after " << c.feeder << (c.mirrored ? ", mirrored" : "");
}

class LoopRun : public ShopRunTest, public testing::WithParamInterface<LoopCase> {};

// Buys dispenser, feeder, loop and goal in this order, as each purchase is chained after the
// selected piece, and a purchase leaves its own piece selected.
TEST_P(LoopRun, ALoopCarriesEveryMarbleThatEntersIt) {
    const LoopCase& c = GetParam();
    engine::GameObject& dispenser = Buy("ID000");
    if (c.mirrored) Mirror(dispenser);
    Buy(c.feeder);
    Buy(c.loop);
    Buy("ID001");
    // Single marbles, each on its own through the loop.
    DispenserOf(dispenser).maxBalls = 1;
    // Ends as soon as five marbles have drained; the 60 seconds only bound a run in which they do
    // not arrive.
    Play(60, 5);
    EXPECT_EQ(Drained(), 5) << Lost() << " of " << marbles.size() << " fell out";
}

// Two loops after three feeders, each normal and mirrored: twelve cases.
INSTANTIATE_TEST_SUITE_P(
    Loops, LoopRun,
    testing::Values(LoopCase{"ID110", "ID002", false}, LoopCase{"ID110", "ID002", true},
                    LoopCase{"ID110", "ID008", false}, LoopCase{"ID110", "ID008", true},
                    LoopCase{"ID110", "ID017", false}, LoopCase{"ID110", "ID017", true},
                    LoopCase{"ID120", "ID002", false}, LoopCase{"ID120", "ID002", true},
                    LoopCase{"ID120", "ID008", false}, LoopCase{"ID120", "ID008", true},
                    LoopCase{"ID120", "ID017", false}, LoopCase{"ID120", "ID017", true}),
    [](const testing::TestParamInfo<LoopCase>& info) {
        // Gives names such as ID110_AfterID002_Mirrored. The PrintTo text cannot serve here,
        // because its spaces and commas are not allowed in test names.
        return std::string(info.param.loop) + "_After" + info.param.feeder +
               (info.param.mirrored ? "_Mirrored" : "_Normal");
    });

TEST_F(RunsHoldTogether, ARunThatWouldLeaveTheFieldStopsAtTheFloorWithAMessage) {
    // Starts the view 10 units above the lower boundary, so that a few pieces are enough to run
    // out of room.
    camera().gameObject().SetPosition({0, -game->yCamBoundary + 10, -10});
    Frame();
    Buy("ID000");
    std::vector<engine::GameObject*> run;
    // Buys at most four pieces and stops at the one that brings up the message. That piece is
    // already in the list by then, hence the pop_back below before the joins are checked.
    for (int i = 0; i < 4 && Message() != kNoRoom; ++i) run.push_back(&Buy("ID017"));
    ASSERT_EQ(Message(), kNoRoom);
    engine::GameObject& refused = *run.back();
    run.pop_back();
    const Vec3 view = camera().gameObject().position();
    // The tolerance of 1 leaves room for snapping, which the refused piece must agree with as
    // well.
    EXPECT_NEAR(refused.position().x, view.x, 1) << "placed in the middle of the view";
    EXPECT_NEAR(refused.position().y, view.y, 1);
    EXPECT_EQ(refused.position(), Snapped(refused));
    for (size_t i = 1; i < run.size(); ++i) ExpectJoined(*run[i - 1], *run[i]);
    Frame();
    EXPECT_TRUE(Guides().BoundsShown()) << "the field's edges show near them";

    // Drops the selection so that the next piece is not chained to the refused one near the floor.
    Click(ScreenOf(BareField({refused.position()})));
    camera().gameObject().SetPosition({0, 0, -10});
    Buy("ID002");
    Frame();
    EXPECT_FALSE(Guides().BoundsShown()) << "and not in the middle of the field";
}

TEST_F(RunsHoldTogether, ADraggedPieceShowsItsEndsAndWhereTheyJoin) {
    engine::GameObject& dispenser = Buy("ID000");
    engine::GameObject& slide = Buy("ID002");
    (void)dispenser;
    Click(ScreenOf(BareField({slide.position()})));
    EXPECT_FALSE(Guides().EndsShown());

    // Kept in a variable because the piece follows the pointer; the drag later returns to this
    // very point.
    const engine::Vec2 grab = ScreenOf(slide.position());
    MouseDown(grab);
    ASSERT_TRUE(slide.GetComponent<tumblewick::SlideScript>()->following);
    EXPECT_TRUE(Guides().EndsShown());
    // Only the entrance counts, as nothing is attached to the slide's exit.
    EXPECT_EQ(Guides().JoinsShown(), 1) << "its entrance sits on the dispenser's exit";

    MouseMove(ScreenOf(slide.position() + Vec3{3, 2, 0}));
    EXPECT_TRUE(Guides().EndsShown());
    EXPECT_EQ(Guides().JoinsShown(), 0);
    MouseMove(grab);
    EXPECT_EQ(Guides().JoinsShown(), 1) << "back on the dispenser";
    MouseUp(grab);
    EXPECT_FALSE(Guides().EndsShown());
}

}  // namespace
}  // namespace piecetest
