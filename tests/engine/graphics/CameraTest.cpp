/*
 * Tests an orthographic camera's conversions between screen pixels, viewport fractions and world
 * units, and the choice of the main camera. The fixture sets the screen size and adds a tagged
 * main camera before each test, and the tests then change the screen, the object or the camera and
 * convert again. In screen and viewport points, z is the distance in front of the camera, so a
 * camera at z -10 needs z 10 to reach the world plane z = 0.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Graphics.h"
#include "tests/engine/graphics/GraphicsScenes.h"
#include "tests/engine/platform/TestSupport.h"

namespace engine {
namespace {

using enginetest::AddMainCamera;

// Compares each component on its own. The default tolerance leaves room for float rounding: near
// 5000, where the preview camera stands, neighbouring floats are already about 0.0005 apart.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraFixture : public testing::Test {
protected:
    void SetUp() override {
        e.Service<Graphics>().SetScreen({1280, 720}, 1);
        // The visible height is twice the size, 10 units over 720 pixels, which gives the 72. The
        // engine owns the camera; the fixture only points to it.
        camera = &AddMainCamera(e, {3, -2}, 5);  // at (3, -2, -10): 72 pixels per unit
    }
    Engine e;
    Camera* camera = nullptr;
};

TEST_F(CameraFixture, ScreenPointsMapToTheVisibleWorld) {
    struct Case {
        Vec3 screen;
        Vec3 world;
    };
    // Half the height times the aspect ratio: 5 * 1280 / 720 is about 8.89 units.
    const float halfWidth = 5.0f * 1280 / 720;
    // The last case moves 72 pixels right and 144 down from the centre, which is 1 and 2 units:
    // (3, -2) becomes (4, -4).
    for (const Case& c : {
             Case{{640, 360, 10}, {3, -2, 0}},              // centre, 10 in front: z = 0
             Case{{0, 0, 10}, {3 - halfWidth, -7, 0}},      // bottom left
             Case{{1280, 720, 10}, {3 + halfWidth, 3, 0}},  // top right
             Case{{640 + 72, 360 - 144, 0}, {4, -4, -10}},  // z 0 stays on the camera's plane
         }) {
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    }
}

TEST_F(CameraFixture, ScreenWorldRoundTripAndViewport) {
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{-12.5f, 7.25f, 1}, Vec3{100, -60, 0}}) {
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
        ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world);
    }
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 10}), {3, -2, 0});
    // World y 3 is 5 units above the camera, exactly its half height, so it lands on the top edge,
    // viewport y 1.
    ExpectNear(camera->WorldToViewportPoint({3, 3, 0}), {0.5f, 1, 10});
}

TEST_F(CameraFixture, FollowsTheScreenSizeAndItsObject) {
    e.Service<Graphics>().SetScreen({640, 720}, 2);  // narrower: same height in world units
    // The height still decides the scale, 72 pixels per unit, so the left edge moves in to 3 -
    // 4.44 while the top stays at -2 + 5 = 3.
    ExpectNear(camera->ScreenToWorldPoint({0, 720, 10}), {3 - 5.0f * 640 / 720, 3, 0});
    camera->gameObject().SetPosition({0, 0, -10});
    ExpectNear(camera->ScreenToWorldPoint({320, 360, 10}), {0, 0, 0});
    // Doubling the size halves the scale to 36 pixels per unit: 360 pixels above the centre is now
    // 10 units.
    camera->orthographicSize = 10;
    ExpectNear(camera->ScreenToWorldPoint({320, 720, 10}), {0, 10, 0});
}

TEST_F(CameraFixture, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    GameObject& other = e.CreateObject("Shop camera");
    auto& shop = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(e), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(e), nullptr);  // the untagged camera never stands in
    other.SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(e), &shop);
    camera->SetEnabled(true);
    // The shop camera keeps its default depth, which has to be below 1 for it to win here.
    camera->depth = 1;
    EXPECT_EQ(Camera::Main(e), &shop);  // lower depth wins among several
    // Deactivating the object is enough to rule its camera out, though the component itself was
    // not disabled.
    other.SetActive(false);
    EXPECT_EQ(Camera::Main(e), camera);
}

TEST_F(CameraFixture, AnOffscreenCameraConvertsInItsTargetsPixels) {
    GameObject& o = e.CreateObject("Preview");
    o.SetPosition({5000, 5000, -10});
    auto& preview = o.AddComponent<Camera>();
    preview.orthographicSize = 2;
    preview.SetTargetSize({512, 512});
    EXPECT_TRUE(preview.IsOffscreen());
    // 512 pixels show 4 units, so the corner lies 2 units from the centre on both axes; the 1280 x
    // 720 screen plays no part.
    ExpectNear(preview.ScreenToWorldPoint({512, 512, 10}), {5002, 5002, 0});
    platform_test::LogCapture log;
    // A bad size is refused with a warning and the old one stays, whereas 0 x 0 below is a valid
    // request to go back to the screen.
    preview.SetTargetSize({0, -3});
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"0 x -3", "Preview"})) << log.Dump();
    EXPECT_EQ(preview.targetSize(), (PixelSize{512, 512}));
    preview.SetTargetSize({0, 0});
    EXPECT_FALSE(preview.IsOffscreen());
}

}  // namespace
}  // namespace engine
