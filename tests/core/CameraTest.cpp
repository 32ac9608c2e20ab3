/*
 * Drives the game scene with injected mouse, wheel, axis, key and touch input and checks how the
 * camera answers. A zoom shows in two values: newCamSize on the camera rig holds the target at
 * once, while ViewSize eases towards it, so tests wait before reading a final size. Panning,
 * bounds and following are read from the camera's position, the marble cam from its toggle, the
 * spawner's flag and the help message. The expected numbers rest on a view that starts at the
 * origin with size 10.
 */
#include <gtest/gtest.h>

#include "core/MarbleManager.h"
#include "core/PlatformSwitch.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "marbles/BallSpawnerScript.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/core/InputSceneFixture.h"

namespace input_test {
namespace {

using engine::TouchPhase;

class CameraTest : public InputSceneTest {
protected:
    using InputSceneTest::InputSceneTest;

    // Over the bare field, clear of every panel.
    engine::Vec2 FieldPoint() { return ScreenOf(BareField()); }
    // Puts the pointer over bare field in the same frame, because the wheel is ignored over the
    // interface.
    void Wheel(float notches) {
        Frame([&](engine::InputState& in) {
            in.InjectMouseMove(FieldPoint().x, FieldPoint().y);
            in.InjectWheel(notches);
        });
    }
    // Holds the axis for one frame and returns it to 0 in the next, so that the zoom is asked for
    // once.
    void ZoomAxis(float value) {
        Frame([&](engine::InputState& in) { in.InjectAxis("ZoomV", value); });
        Frame([](engine::InputState& in) { in.InjectAxis("ZoomV", 0); });
    }
};

// The target follows from the size and the notches: three notches in from 10 give 10 × 0.9 × 0.9 ×
// 0.9 = 7.29, and one notch out from 9 gives 9 / 0.9 = 10. The limits cut the rest: 4.2 × 0.9 =
// 3.78 is held at 4, and 59 / 0.9, about 65.6, at 60.
struct ZoomCase {
    float startSize;
    float wheelNotches;
    float target;
};

// Names the case in test names and failure messages.
void PrintTo(const ZoomCase& c, std::ostream* os) {
    *os << "size " << c.startSize << ", " << c.wheelNotches << " notches";
}
class WheelZoom : public CameraTest, public testing::WithParamInterface<ZoomCase> {};

TEST_P(WheelZoom, EasesToTheClampedTarget) {
    camera().orthographicSize = GetParam().startSize;
    Wheel(GetParam().wheelNotches);
    EXPECT_TRUE(game->cameraRig.camResize);
    EXPECT_FLOAT_EQ(game->cameraRig.newCamSize, GetParam().target);
    float first = ViewSize();
    EXPECT_NE(first, GetParam().target) << "a smoothed zoom takes more than one frame";
    Wait(0.2);
    EXPECT_FLOAT_EQ(ViewSize(), GetParam().target);
    Wait(0.5);
    EXPECT_FALSE(game->cameraRig.camResize) << "settled half a second after the last input";
}

// Each notch takes the view size to 90 % (in) or back by the same factor (out), within the limits.
INSTANTIATE_TEST_SUITE_P(Targets, WheelZoom,
                         testing::Values(ZoomCase{10, 1, 9}, ZoomCase{10, 3, 7.29f},
                                         ZoomCase{4.2f, 1, 4}, ZoomCase{9, -1, 10},
                                         ZoomCase{59, -1, 60}));

SHARED_SCENE_TEST_F(CameraTest, TheWheelZoomsAboutThePointerInFineSteps) {
    // Off the centre, so a zoom about the centre would move the field under the pointer.
    engine::Vec3 spot = BareField({{0, 0, 0}}, 5);
    ASSERT_GT(std::abs(spot.x) + std::abs(spot.y), 2);
    engine::Vec2 pointer = ScreenOf(spot);
    auto underPointer = [&] { return camera().ScreenToWorldPoint({pointer.x, pointer.y, 0}); };
    camera().orthographicSize = 12;
    // Read after the size becomes 12: the pointer was worked out at the earlier size, so the field
    // point under it is no longer spot.
    const engine::Vec3 field = underPointer();
    int notches = 0;
    // From 12, ten notches of 90 % leave about 4.18 and the eleventh is held at 4, which ends the
    // loop. The cap of 40 stops it if the view never gets down to 4.
    while (ViewSize() > 4 && notches < 40) {
        Frame([&](engine::InputState& in) {
            in.InjectMouseMove(pointer.x, pointer.y);
            in.InjectWheel(1);
        });
        ++notches;
        Wait(0.15);
        engine::Vec3 now = underPointer();
        ASSERT_NEAR(now.x, field.x, 1e-3) << "notch " << notches;
        ASSERT_NEAR(now.y, field.y, 1e-3) << "notch " << notches;
    }
    EXPECT_GE(notches, 10) << "from size 12 to 4";
    EXPECT_FALSE(CameraAt().x == 0 && CameraAt().y == 0) << "the camera kept still";
}

SHARED_SCENE_TEST_F(CameraTest, TheZoomAxisZoomsOutForPositiveValuesUpToTheDesktopLimit) {
    EXPECT_FLOAT_EQ(game->cameraRig.orthoZoomOutLimit,
                    tumblewick::PlatformSwitch::kDesktopZoomOutLimit);
    // The axis adds its value times a speed of 20: 10 + 0.1 × 20 = 12. From 59, a value of 0.5
    // would give 69, which the limit holds at 60.
    ZoomAxis(0.1f);
    EXPECT_FLOAT_EQ(game->cameraRig.newCamSize, 12);
    camera().orthographicSize = 59;
    ZoomAxis(0.5f);
    EXPECT_FLOAT_EQ(game->cameraRig.newCamSize, 60);
    Wait(0.3);
    EXPECT_FLOAT_EQ(ViewSize(), 60);
    float size = ViewSize();
    ZoomAxis(0.04f);
    Wait(0.3);
    EXPECT_FLOAT_EQ(ViewSize(), size) << "axis drift below 0.05 does nothing";
}

SHARED_SCENE_TEST_F(CameraTest, TheWheelIsIgnoredOverTheInterfaceButTheAxisStillZooms) {
    engine::Vec2 overPoints = Get<engine::RectTransform>("UI Canvas/Points Panel").ScreenCenter();
    Frame([&](engine::InputState& in) {
        in.InjectMouseMove(overPoints.x, overPoints.y);
        in.InjectWheel(1);
    });
    Wait(0.2);
    // A counted notch would have given 9. The pointer stays over the panel for the axis zoom that
    // follows.
    EXPECT_FLOAT_EQ(ViewSize(), 10);
    ZoomAxis(0.1f);
    Wait(0.2);
    EXPECT_FLOAT_EQ(ViewSize(), 12);
}

SHARED_SCENE_TEST_F(CameraTest, APinchSetsTheZoomSpeedTheNextAxisZoomUses) {
    // Two fingers 200 pixels apart spread to 300: zoom in.
    Frame([](engine::InputState& in) {
        in.InjectTouch(1, TouchPhase::Began, 400, 300);
        in.InjectTouch(2, TouchPhase::Began, 600, 300);
    });
    float before = ViewSize();
    Frame([](engine::InputState& in) {
        in.InjectTouch(1, TouchPhase::Moved, 350, 300);
        in.InjectTouch(2, TouchPhase::Moved, 650, 300);
    });
    // h is 0 at size 4 and 1 at size 60, so the speed falls from 50 to 10. At size 10, h is 6 /
    // 56, about 0.107, and the speed about 45.7; the fingers spread by 100 pixels, so the view
    // shrinks by 100 / 45.7, about 2.19.
    float h = (before - 4) / (60 - 4);
    float speed = 50 - 40 * h;
    EXPECT_FLOAT_EQ(game->cameraRig.camZoomSpeed, speed);
    EXPECT_NEAR(ViewSize(), before - 100 / speed, 1e-4);
    EXPECT_TRUE(game->cameraRig.pinchGraphic->gameObject().activeSelf());
    Frame([](engine::InputState& in) {
        in.InjectTouch(1, TouchPhase::Ended, 350, 300);
        in.InjectTouch(2, TouchPhase::Ended, 650, 300);
    });
    Wait(0.1);
    // The lifting frame still saw two touches and recomputed the speed from its size.
    float kept = game->cameraRig.camZoomSpeed;
    // At the size left by the pinch, about 7.81, the formula gives about 47.3, so the next axis
    // zoom of 0.1 adds about 4.7 rather than 2.
    EXPECT_GT(kept, 40);
    EXPECT_LT(kept, 50);
    float size = ViewSize();
    Frame([](engine::InputState& in) { in.InjectAxis("ZoomV", 0.1f); });
    Frame([](engine::InputState& in) { in.InjectAxis("ZoomV", 0); });
    EXPECT_NEAR(game->cameraRig.newCamSize, size + 0.1f * kept, 1e-4)
        << "the pinch's speed, not 20";
    Wait(2.2);
    EXPECT_FALSE(game->cameraRig.pinchGraphic->gameObject().activeSelf())
        << "the indicator hides after 2 s";
}

SHARED_SCENE_TEST_F(CameraTest, TheGridKeepsItsApparentWidth) {
    camera().orthographicSize = 30;  // the grid is shown from the start
    Wheel(1);
    Wait(0.7);
    auto* grid = Object("Main Camera/Quad").GetComponent<engine::Renderer>();
    ASSERT_NE(grid, nullptr);
    // One notch takes 30 to 27. The thickness is the view size over 300, here 0.09; growing with
    // the view is what keeps the lines equally wide on screen.
    EXPECT_FLOAT_EQ(grid->activeMaterial().GetFloat(engine::Material::kGridThickness), 27.0f / 300);
}

SHARED_SCENE_TEST_F(CameraTest, DraggingTheBareFieldKeepsTheFieldPointUnderThePointer) {
    engine::Vec2 start = FieldPoint() - engine::Vec2{32, 0};
    MouseDown(start);
    EXPECT_TRUE(game->cameraRig.cameraMovement);
    MouseMove(start + engine::Vec2{64, 0});  // 64 px is 64 / 36 world units at view size 10
    // At size 10 the view is 20 units high, so 36 pixels per unit fill 720. The field follows the
    // pointer to the right, which means the camera goes left by about 1.78.
    EXPECT_NEAR(CameraAt().x, -64.0f / 36, 1e-3);
    EXPECT_FLOAT_EQ(CameraAt().z, -10);
    MouseUp(start + engine::Vec2{64, 0});
    EXPECT_FALSE(game->cameraRig.cameraMovement);
}

struct BoundCase {
    engine::Vec3 placed;
    engine::Vec3 bounded;
};

// Names the case in test names and failure messages.
void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << "placed at "
        << "(" << c.placed.x << ", " << c.placed.y << ", " << c.placed.z << ")";
}
class CameraBounds : public CameraTest, public testing::WithParamInterface<BoundCase> {};

// The next frame brings the camera back, x to at most 100 and y to at most 60 either way, each on
// its own: (-101, 70) becomes (-100, 60), while an x of 5 stays. Whatever z it was placed at, it
// ends at -10.
TEST_P(CameraBounds, HoldTheCameraInsideWithZAtMinusTen) {
    camera().gameObject().SetPosition(GetParam().placed);
    Frame();
    EXPECT_EQ(CameraAt(), GetParam().bounded);
}

INSTANTIATE_TEST_SUITE_P(Corners, CameraBounds,
                         testing::Values(BoundCase{{130, 0, -3}, {100, 0, -10}},
                                         BoundCase{{-101, 70, -10}, {-100, 60, -10}},
                                         BoundCase{{5, -61, 2}, {5, -60, -10}}));

SHARED_SCENE_TEST_F(CameraTest, DraggingPastTheBoundStopsThere) {
    engine::Vec2 start = FieldPoint();
    // The start point was found before this move, since ScreenOf depends on where the camera is.
    // The drag of 100 pixels is about 2.78 units and would end near 102.3, past the bound of 100.
    camera().gameObject().SetPosition({99.5f, 0, -10});
    MouseDown(start);
    MouseMove(start - engine::Vec2{100, 0});
    EXPECT_FLOAT_EQ(CameraAt().x, 100);
    EXPECT_FLOAT_EQ(CameraAt().z, -10);
}

SHARED_SCENE_TEST_F(CameraTest, ThePanFreezesAfterOneOfTwoFingersLiftsUntilANewTouch) {
    Frame([](engine::InputState& in) {
        in.InjectTouch(1, TouchPhase::Began, 400, 300);
        in.InjectTouch(2, TouchPhase::Began, 600, 300);
    });
    EXPECT_TRUE(game->cameraRig.cameraMovement);
    Frame([](engine::InputState& in) {
        in.InjectTouch(1, TouchPhase::Moved, 450, 300);
        in.InjectTouch(2, TouchPhase::Moved, 650, 300);
    });
    float panned = CameraAt().x;
    EXPECT_LT(panned, 0) << "both fingers moved right: the field follows";
    Frame([](engine::InputState& in) { in.InjectTouch(2, TouchPhase::Ended, 650, 300); });
    EXPECT_TRUE(game->cameraRig.touchDecrease);
    // The remaining finger goes from 450 to 200 while the camera holds its place; the pan stays
    // frozen until another touch begins, here one with id 3.
    Frame([](engine::InputState& in) { in.InjectTouch(1, TouchPhase::Moved, 300, 300); });
    Frame([](engine::InputState& in) { in.InjectTouch(1, TouchPhase::Moved, 200, 300); });
    EXPECT_FLOAT_EQ(CameraAt().x, panned) << "no jump to the remaining finger";
    Frame([](engine::InputState& in) { in.InjectTouch(3, TouchPhase::Began, 700, 300); });
    EXPECT_FALSE(game->cameraRig.touchDecrease);
}

SHARED_SCENE_TEST_F(CameraTest, TheFollowKeyFollowsTheMarbleUnderThePointerUntilAnyPress) {
    engine::Vec3 spot = BareField();
    engine::GameObject& marble = SpawnMarble(spot);
    engine::Vec2 at = ScreenOf(spot);
    Frame([&](engine::InputState& in) {
        in.InjectMouseMove(at.x, at.y);
        in.InjectKey("F", true);
    });
    Frame([](engine::InputState& in) { in.InjectKey("F", false); });
    auto& manager = Get<tumblewick::MarbleManager>("Main Camera");
    ASSERT_TRUE(manager.followingBall);
    EXPECT_EQ(manager.followedBall.Get(), &marble);
    marble.SetPosition({-20, 10, 0});
    Frame();
    EXPECT_FLOAT_EQ(CameraAt().x, -20);
    EXPECT_FLOAT_EQ(CameraAt().y, 10);
    // The press ends the follow, so the camera stays at -20 although the marble goes on to -30.
    MouseDown({5, 5});
    EXPECT_FALSE(manager.followingBall);
    marble.SetPosition({-30, 10, 0});
    Frame();
    EXPECT_FLOAT_EQ(CameraAt().x, -20);
}

SHARED_SCENE_TEST_F(CameraTest, TheMarbleCamNeedsADispenser) {
    auto& toggle = Get<engine::Toggle>("UI Canvas/Marble Cam Toggle");
    // No frame is run here: the toggle has to refuse and switch itself back within SetIsOn.
    toggle.SetIsOn(true);
    EXPECT_EQ(Message(), "Place Marble Dispenser For Marble Cam");
    EXPECT_FALSE(toggle.isOn());
}

SHARED_SCENE_TEST_F(CameraTest, TheMarbleCamArmsTheFirstDispenserAndEndsWithAPressOnTheSwitch) {
    engine::Vec3 spot = BareField();
    tumblewick::SlideScript& dispenser = SpawnPiece("ID000_TubeTeleporterExit1x1", spot);
    auto* spawner = dispenser.gameObject().GetComponentInChildren<tumblewick::BallSpawnerScript>();
    ASSERT_NE(spawner, nullptr);
    auto& toggle = Get<engine::Toggle>("UI Canvas/Marble Cam Toggle");
    engine::Vec2 onSwitch =
        Get<engine::RectTransform>("UI Canvas/Marble Cam Toggle").ScreenCenter();
    // The spawner's ballCam has to go along with the switch through all three clicks: on, off and
    // on again.
    Click(onSwitch);
    ASSERT_TRUE(toggle.isOn());
    EXPECT_EQ(Message(), "Marble Cam On");
    EXPECT_TRUE(spawner->ballCam);
    EXPECT_EQ(game->lastSpawnSelected.Get(), &dispenser.gameObject());
    // A press and release on the switch while it is on ends the marble cam.
    Click(onSwitch);
    Frame();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(spawner->ballCam);
    EXPECT_EQ(Message(), "Marble Cam Off");
    // Known dispenser from now on: the second switch-on says how to leave.
    Click(onSwitch);
    EXPECT_EQ(Message(), "Marble Cam On. Double-Tap To Disable.");
    EXPECT_TRUE(spawner->ballCam);
}

}  // namespace
}  // namespace input_test
