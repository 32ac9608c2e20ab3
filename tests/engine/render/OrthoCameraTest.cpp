/*
 * Checks an orthographic camera's conversions between world units, screen points with a
 * bottom-left origin and pixels with a top-left origin. The tests start from one shared camera
 * setup with round numbers, so expected values can be worked out by hand. Conversions are checked
 * against fixed points, against their own inverse and against each other, and the last test feeds
 * in zero sizes.
 */
#include <gtest/gtest.h>

#include "engine/render/OrthoCamera.h"

namespace engine {
namespace {

OrthoCamera MakeCamera() {
    OrthoCamera camera;
    camera.position = {3, -2, -10};
    camera.orthographicSize = 5;  // 10 units tall
    camera.viewportWidth = 800;
    camera.viewportHeight = 400;  // so 40 pixels per unit
    return camera;
}

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(OrthoCamera, ScreenOriginIsTheBottomLeftCorner) {
    OrthoCamera camera = MakeCamera();
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 40);
    ExpectNear(camera.ScreenToWorld({0, 0, 0}), {3 - 10, -2 - 5, -10});
    ExpectNear(camera.ScreenToWorld({800, 400, 0}), {3 + 10, -2 + 5, -10});
    // Screen z is a distance from the camera plane: -10 + 10 gives world z 0, while z 0 above
    // stays at -10.
    ExpectNear(camera.ScreenToWorld({400, 200, 10}), {3, -2, 0});
    // Moving up on screen moves up in the world.
    EXPECT_GT(camera.ScreenToWorld({0, 300, 0}).y, camera.ScreenToWorld({0, 100, 0}).y);
}

TEST(OrthoCamera, WorldToScreenInvertsScreenToWorld) {
    OrthoCamera camera = MakeCamera();
    // Two of these points lie outside the visible area; the conversion must not clamp them.
    for (Vec3 world : {Vec3{3, -2, 0}, Vec3{-7.5f, 12, 4}, Vec3{100, -60, -3}}) {
        Vec3 screen = camera.WorldToScreen(world);
        ExpectNear(camera.ScreenToWorld(screen), world);
    }
    for (Vec3 screen : {Vec3{0, 0, 10}, Vec3{17, 399, 1}, Vec3{800, 0, 0}})
        ExpectNear(camera.WorldToScreen(camera.ScreenToWorld(screen)), screen);
    ExpectNear(camera.WorldToScreen({3, -2, 0}), {400, 200, 10});
}

TEST(OrthoCamera, PixelTransformsFlipToTheTopLeftOrigin) {
    OrthoCamera camera = MakeCamera();
    Transform2D toPixel = camera.WorldToPixel();
    Vec3 topLeft = toPixel.Apply({3 - 10, -2 + 5, 0});
    EXPECT_NEAR(topLeft.x, 0, 1e-3f);
    EXPECT_NEAR(topLeft.y, 0, 1e-3f);
    Vec3 bottomRight = toPixel.Apply({3 + 10, -2 - 5, 0});
    EXPECT_NEAR(bottomRight.x, 800, 1e-3f);
    EXPECT_NEAR(bottomRight.y, 400, 1e-3f);

    Transform2D screenToPixel = camera.ScreenToPixel();
    // The flip is 400 - 30 = 370, and x is unchanged.
    Vec3 p = screenToPixel.Apply({10, 30, 0});
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.y, 370, 1e-4f);
    // Both routes from a world point to a pixel agree.
    Vec3 world{5.5f, 1.25f, 0};
    Vec3 viaScreen = screenToPixel.Apply(camera.WorldToScreen(world));
    Vec3 direct = toPixel.Apply(world);
    EXPECT_NEAR(viaScreen.x, direct.x, 1e-3f);
    EXPECT_NEAR(viaScreen.y, direct.y, 1e-3f);
}

TEST(OrthoCamera, VisibleRectFollowsSizeAndAspect) {
    OrthoCamera camera = MakeCamera();
    Rect r = camera.VisibleWorldRect();
    // The left edge is 3 - 10 and the bottom edge is -2 - 5. The width of 20 comes from the height
    // of 10 times the aspect 800 / 400.
    EXPECT_FLOAT_EQ(r.x, -7);
    EXPECT_FLOAT_EQ(r.y, -7);
    EXPECT_FLOAT_EQ(r.width, 20);
    EXPECT_FLOAT_EQ(r.height, 10);
}

TEST(OrthoCamera, DegenerateViewportOrSizeStaysFinite) {
    OrthoCamera camera = MakeCamera();
    // With both at zero, a plain height / (2 * size) would be 0 / 0, and the result would spread
    // to each coordinate.
    camera.viewportHeight = 0;
    camera.orthographicSize = 0;
    Vec3 w = camera.ScreenToWorld({10, 10, 0});
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
    Vec3 s = camera.WorldToScreen({1, 1, 0});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

}  // namespace
}  // namespace engine
