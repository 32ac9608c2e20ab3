// The race pegs on the field: picked up and dragged like a placed piece, snapped and kept inside
// the field, selected with their sub-panel, and refunded by nothing.

#include <gtest/gtest.h>

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "races/RaceMarbleStarter.h"
#include "tests/races/RaceFixture.h"

namespace race_test {
namespace {

using engine::Vec3;

class RacePegs : public RaceTest {
protected:
    // Presses the pegs' grab area, moves the pointer by `by` world units and lets go.
    void Drag(engine::GameObject& pegs, Vec3 by) {
        // Worked out once, before the pointer moves: the pegs follow the drag, so taking their
        // position again later would count the movement twice.
        const Vec3 grab = pegs.position() + Vec3{0, 3, 0};
        MouseDown(ScreenOf(grab));
        MouseMove(ScreenOf(grab + by));
        MouseUp(ScreenOf(grab + by));
        Frame();
    }
    void CameraTo(Vec3 at) { camera().gameObject().SetPosition({at.x, at.y, -10}); }
};

TEST_F(RacePegs, PickingThePegsUpSelectsThemWithTheRaceSubPanel) {
    engine::GameObject& pegs = MakePegs();
    // Clears the selection first, so that the sub-panel can only have been opened by the drag that
    // follows.
    game->DeSelectSlide(false);
    Frame();
    EXPECT_FALSE(game->selection.rightTopRaceStarterSubPanel->activeSelf());
    // A drag by nothing is a plain press and release, which must be enough to select the pegs.
    Drag(pegs, {0, 0, 0});
    EXPECT_TRUE(game->selection.rightTopRaceStarterSubPanel->activeSelf());
    EXPECT_FALSE(game->selection.pieceWindow->activeSelf());
    EXPECT_EQ(game->GetSelectedSlide(), nullptr);
    auto* starter = pegs.GetComponent<tumblewick::RaceMarbleStarter>();
    ASSERT_NE(starter->material(), nullptr);
    EXPECT_EQ(starter->material()->GetFloat(engine::Material::kHighlightVisibility), 1);
    EXPECT_EQ(starter->material()->GetColor(engine::Material::kSelectionHighlightColor),
              tumblewick::RaceMarbleStarter::kOutlineColor);
}

TEST_F(RacePegs, DraggedPegsSnapToTheGridWithHalvesToEvenAndCarryTheirMarbles) {
    engine::GameObject& pegs = MakePegs();
    Type("RaceNumberInput", "4");
    const Vec3 marbleBefore = race->newBall->position();
    // Each drag starts where the last one ended: 0 + 2.5 snaps to 2, 2 + 1.5 = 3.5 snaps to 4, and
    // 4 - 1 gives 3. Rounding halves upwards would put the first at 3.
    const struct {
        float dx;
        float x;
    } cases[] = {{2.5f, 2}, {1.5f, 4}, {-1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        Drag(pegs, {c.dx, 0, 0});
        EXPECT_EQ(pegs.position(), (Vec3{c.x, 0, 0}));
    }
    // The three drags add up to 3 units, and the marbles hanging on the pegs must have moved by
    // the same amount.
    EXPECT_EQ(race->newBall->position(), (marbleBefore + Vec3{3, 0, 0}));
    EXPECT_EQ(RaceState()["waiting"], 4);
}

TEST_F(RacePegs, ThePegsStayInsideTheFieldTheirTopFiveUnitsLowerThanAPiece) {
    const float top = game->GetYCamBoundary();
    const float side = game->GetXCamBoundary();
    // Each drag aims past an edge. The first would end at top - 2 and is held at top - 5, the
    // second at -top - 4 and is held at -top, the third at side + 4 and is held at side.
    const struct {
        Vec3 from;
        Vec3 by;
        Vec3 to;
    } cases[] = {
        {{0, top - 8, 0}, {0, 6, 0}, {0, top - 5, 0}},
        {{0, -top + 2, 0}, {0, -6, 0}, {0, -top, 0}},
        {{side - 2, 0, 0}, {6, 0, 0}, {side, 0, 0}},
    };
    engine::GameObject& pegs = MakePegs();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << ", " << c.to.y);
        pegs.SetPosition(c.from);
        // The camera follows to the starting point so that the grab area is in view when the
        // pointer presses it.
        CameraTo(c.from);
        Frame();
        Drag(pegs, c.by);
        EXPECT_EQ(pegs.position(), c.to);
    }
}

}  // namespace
}  // namespace race_test
