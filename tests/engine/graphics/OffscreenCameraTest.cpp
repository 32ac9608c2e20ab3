// Piece previews: a camera far from the field framed on one object and drawn on demand.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/graphics/Graphics.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/null/NullRenderDevice.h"
#include "tests/engine/graphics/GraphicsScenes.h"

namespace engine {
namespace {

using enginetest::AddPiece;
using enginetest::PieceMaterial;
using enginetest::PieceMesh;

// Frames the larger side of bounds so it just fills a square picture.
float FitSize(Rect bounds) {
    float w = bounds.width, h = bounds.height;
    return w / h > 1 ? (w / h) * (h * 0.5f) : h * 0.5f;
}

TEST(OffscreenCamera, RendersOneObjectFarFromTheFieldInto512Square) {
    Engine e;
    enginetest::AddMainCamera(e);
    // Something on the field that must not appear in the picture.
    e.CreateObject("Field marble").AddComponent<SpriteRenderer>(Sprite::Disc(3));
    auto& piece = AddPiece(e, {5000, 5000}, PieceMesh(), PieceMaterial());

    GameObject& eye = e.CreateObject("RTCam");
    auto& camera = eye.AddComponent<Camera>();
    camera.backgroundColor = colors::kTransparent;
    camera.SetEnabled(false);  // rendered only on demand
    Rect bounds = piece.bounds();
    camera.orthographicSize = FitSize(bounds);
    eye.SetPosition({bounds.Center(), -10});

    Image picture = camera.Render();
    ASSERT_EQ(picture.width, 512);
    ASSERT_EQ(picture.height, 512);
    // The 2 x 1.4 piece fills the width: the middle row is covered edge to edge, the top and
    // bottom rows (outside the piece's 1.4 of the 2 visible units) are transparent.
    for (int x : {2, 256, 509}) EXPECT_EQ(picture.At(x, 256), ToColor32(enginetest::kMain)) << x;
    EXPECT_EQ(picture.At(256, 10).a, 0);
    EXPECT_EQ(picture.At(256, 500).a, 0);
    // Highlight on top, shade below, as on the field.
    EXPECT_EQ(picture.At(256, 256 - 154), ToColor32(enginetest::kHighlight));
    EXPECT_EQ(picture.At(256, 256 + 154), ToColor32(enginetest::kShade));

    // The picture is the camera's own: moving it away shows only background.
    eye.SetPosition({-5000, -5000, -10});
    Image empty = camera.Render();
    EXPECT_TRUE(
        std::all_of(empty.pixels.begin(), empty.pixels.end(), [](uint8_t b) { return b == 0; }));
}

TEST(OffscreenCamera, KeepsItsTextureAndFreesItWhenDestroyed) {
    Engine e;
    NullRenderDevice device;
    FrameRenderer frame(device);
    e.Service<Graphics>().AttachWindowRenderer(&frame);
    GameObject& eye = e.CreateObject("Preview");
    auto& camera = eye.AddComponent<Camera>();
    camera.SetTargetSize({128, 64});
    EXPECT_FALSE(camera.targetTexture());  // nothing drawn yet
    EXPECT_EQ(camera.Render().width, 128);
    TextureId texture = camera.targetTexture();
    EXPECT_EQ(device.TextureSize(texture), (PixelSize{128, 64}));
    camera.Render();
    EXPECT_EQ(camera.targetTexture(), texture);  // reused, not made again
    size_t textures = device.TextureCount();
    camera.SetTargetSize({256, 256});  // a new size needs a new texture
    camera.Render();
    EXPECT_EQ(device.TextureCount(), textures);
    e.Destroy(eye);
    e.RunFrame(0);
    EXPECT_EQ(device.TextureCount(), textures - 1);
    e.Service<Graphics>().AttachWindowRenderer(nullptr);
}

}  // namespace
}  // namespace engine
