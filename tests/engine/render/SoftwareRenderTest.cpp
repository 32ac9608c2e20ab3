/*
 * Renders real pixels through SDL and compares them with expected colours. The fixture supplies a
 * 320 x 240 off-screen device, a frame renderer bound to it and a matching camera. A typical test
 * clears the target, opens a frame, adds shapes or text to the draw list, ends the frame and then
 * reads the pixels back, in that order. Sample points sit well inside or outside a shape, so
 * smoothed edges do not affect exact comparisons. The last tests build their own devices for a
 * pixel scale of 2, a window and rejected arguments.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/sdl/SdlRenderDevice.h"
#include "tests/engine/platform/TestSupport.h"

#include <SDL.h>

namespace engine {
namespace {

constexpr Color kBackground{0.9f, 0.9f, 0.8f, 1};
// The same colour as bytes, rounded to nearest: 0.9 * 255 = 229.5 becomes 230, and 0.8 * 255 =
// 204.
constexpr Color32 kBackground32{230, 230, 204, 255};

// Draws through SDL's software renderer into an off-screen surface, as a headless screenshot does.
class SoftwareRender : public testing::Test {
protected:
    // The device has to exist before the renderer, which is built on a reference to it. A failed
    // assertion here makes googletest skip the test body, so tests may use both pointers
    // unchecked.
    void SetUp() override {
        device = SdlRenderDevice::CreateOffscreen(320, 240);
        ASSERT_NE(device, nullptr);
        renderer = std::make_unique<FrameRenderer>(*device);
        // Half the visible height: 12 units over 240 pixels gives 20 pixels per unit, and the view
        // is 16 units wide.
        camera.orthographicSize = 6;
        camera.viewportWidth = 320;
        camera.viewportHeight = 240;  // 20 pixels per unit
        dir = folder.path();
    }

    // The device pixel (top-left origin) showing a world point.
    Color32 PixelAtWorld(const Image& image, Vec2 world) const {
        // World y points up and pixel y points down, so the transform includes the flip. World (3,
        // 1.3) lands at about pixel (220, 94), since 160 + 3 * 20 = 220 and 120 - 1.3 * 20 = 94.
        Vec3 p = camera.WorldToPixel().Apply(world);
        return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Members are destroyed in reverse order, so the renderer goes before the device it refers to.
    // Keep this declaration order.
    std::unique_ptr<SdlRenderDevice> device;
    std::unique_ptr<FrameRenderer> renderer;
    OrthoCamera camera;
    platform_test::TempFolder folder;  // unique per test, even across parallel runs
    std::filesystem::path dir;
};

TEST_F(SoftwareRender, SceneOfShapesAndTextSurvivesAPngRoundTrip) {
    device->Clear(kBackground);
    renderer->BeginFrame(camera, 0);
    DrawList& draw = renderer->Draw();
    // A 2 x 2 unit square centred on (-4, 0), which covers pixels 60 to 100 across and 100 to 140
    // down.
    draw.AddConvexPolygon({}, std::vector<Vec2>{{-5, -1}, {-3, -1}, {-3, 1}, {-5, 1}},
                          {1, 0, 0, 1});
    draw.AddCircle({}, {3, 0}, 1.5f, {0, 0, 1, 1});
    TextStyle style{&Font::Default(), 32, colors::kBlack};
    DrawParams ui;
    ui.space = DrawSpace::Screen;
    // Screen space has its origin at the bottom left, so y 230 is 240 - 230 = 10 pixels below the
    // top edge.
    renderer->Text().Draw(draw, ui, style, "Marbles", {10, 230});  // top-left at (10, 230)
    Vec2 textSize = renderer->Text().Measure(style, "Marbles");
    const RenderStats& stats = renderer->EndFrame();
    EXPECT_EQ(stats.textTexturesRendered, 1);
    EXPECT_EQ(stats.items, 3);

    std::string path = (dir / "scene.png").string();
    ASSERT_TRUE(SavePng(device->ReadPixels(), path));
    std::optional<Image> image = LoadImageFile(path);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 320);
    ASSERT_EQ(image->height, 240);

    EXPECT_EQ(PixelAtWorld(*image, {-4, 0}), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(PixelAtWorld(*image, {3, 0}), (Color32{0, 0, 255, 255}));
    // The circle's radius is 1.5, so 1.3 is inside and 1.7 outside, each 0.2 units or 4 pixels
    // from the edge.
    EXPECT_EQ(PixelAtWorld(*image, {3, 1.3f}), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(PixelAtWorld(*image, {3, 1.7f}), kBackground32);
    EXPECT_EQ(PixelAtWorld(*image, {0, 0}), kBackground32);
    EXPECT_EQ(PixelAtWorld(*image, {-4, 1.5f}), kBackground32);

    // The text box: from pixel (10, 10) down and right by its measured size.
    ASSERT_GT(textSize.x, 60);
    ASSERT_GT(textSize.y, 20);
    // Glyph edges blend into the background, so pixels are counted by a threshold: the
    // background's red is 230, and below 100 a pixel is mostly text colour.
    int dark = 0;
    for (int y = 10; y < 10 + static_cast<int>(textSize.y); ++y)
        for (int x = 10; x < 10 + static_cast<int>(textSize.x); ++x)
            if (image->At(x, y).r < 100) ++dark;
    EXPECT_GT(dark, 100);
    // Row 60 lies between the text and the shapes, whose highest point is the circle's top at 120
    // - 30 = row 90. Anything drawn here has spilled out of its place.
    for (int x = 0; x < 320; ++x) EXPECT_EQ(image->At(x, 60), kBackground32) << "x " << x;
}

TEST_F(SoftwareRender, LaterLayersAndOrdersDrawOnTop) {
    // Both shapes cover the world origin and the rectangle is submitted first each time, so the
    // colour found there tells which one was painted last.
    struct Case {
        int firstLayer, firstOrder, secondLayer, secondOrder;
        bool secondOnTop;
    };
    const Case cases[] = {
        {1, 0, 0, 0, false},                        // the first is on a higher layer
        {0, 0, 1, 0, true},   {0, 5, 0, 2, false},  // same layer, higher order wins
        {0, 2, 0, 2, true},                         // same key: submission order
        {3, -9, 2, 9, false},                       // layer beats order
    };
    for (const Case& c : cases) {
        // Without a fresh clear, the previous case's shapes would still be in the target and could
        // hide a shape that failed to draw.
        device->Clear(kBackground);
        renderer->BeginFrame(camera, 0);
        DrawParams first, second;
        first.sortingLayer = c.firstLayer;
        first.orderInLayer = c.firstOrder;
        second.sortingLayer = c.secondLayer;
        second.orderInLayer = c.secondOrder;
        renderer->Draw().AddRoundedRect(first, {-2, -2, 4, 4}, 0.5f, {0, 1, 0, 1});
        renderer->Draw().AddCircle(second, {0, 0}, 1, {1, 0, 1, 1});
        renderer->EndFrame();
        // Magenta belongs to the circle, submitted second, and green to the rectangle, submitted
        // first.
        Color32 expected = c.secondOnTop ? Color32{255, 0, 255, 255} : Color32{0, 255, 0, 255};
        EXPECT_EQ(PixelAtWorld(device->ReadPixels(), {0, 0}), expected)
            << c.firstLayer << "/" << c.firstOrder << " vs " << c.secondLayer << "/"
            << c.secondOrder;
    }
}

TEST_F(SoftwareRender, RenderTargetReadsBackAs512Square) {
    TextureId preview = device->CreateRenderTarget(512, 512);
    ASSERT_TRUE(preview);
    // Clear, drawing and ReadPixels act on the current target, so the switch has to come before
    // all of them.
    ASSERT_TRUE(device->SetRenderTarget(preview));
    EXPECT_EQ(device->TargetSize(), (PixelSize{512, 512}));
    EXPECT_EQ(device->PixelScale(), 1);
    OrthoCamera previewCamera;
    previewCamera.position = {5000, 5000, -10};
    // Four units over 512 pixels gives 128 pixels per unit. The circle of radius 1 therefore fills
    // the middle and leaves the corners transparent.
    previewCamera.orthographicSize = 2;
    previewCamera.viewportWidth = 512;
    previewCamera.viewportHeight = 512;
    device->Clear(colors::kTransparent);
    renderer->BeginFrame(previewCamera, 0);
    renderer->Draw().AddCircle({}, {5000, 5000}, 1, {1, 0.5f, 0, 1});
    renderer->EndFrame();
    // Read before switching back to the screen; afterwards ReadPixels returns the 320 x 240 screen
    // instead.
    Image picture = device->ReadPixels();
    ASSERT_EQ(picture.width, 512);
    ASSERT_EQ(picture.height, 512);
    // Green 0.5 * 255 = 127.5 rounds to 128.
    EXPECT_EQ(picture.At(256, 256), (Color32{255, 128, 0, 255}));
    EXPECT_EQ(picture.At(5, 5).a, 0);

    // Back on the screen, the picture can be drawn like any texture (a shop button's preview).
    ASSERT_TRUE(device->SetRenderTarget({}));
    EXPECT_EQ(device->TargetSize(), (PixelSize{320, 240}));
    device->Clear(kBackground);
    renderer->BeginFrame(camera, 0);
    DrawParams button;
    button.space = DrawSpace::Screen;
    button.texture = preview;
    // The quad spans x 100 to 228 and y 50 to 178 from the bottom left. Its centre is (164, 114),
    // which the check below flips to row 240 - 114 = 126.
    renderer->Draw().AddTexturedQuad(button, {100, 50, 128, 128});
    renderer->EndFrame();
    Image screen = device->ReadPixels();
    EXPECT_EQ(screen.At(164, 240 - 114), (Color32{255, 128, 0, 255}));
    EXPECT_EQ(screen.At(102, 240 - 176), kBackground32);  // a transparent corner of the picture
}

TEST_F(SoftwareRender, TexturesComeFromPixelsAndPngFiles) {
    // White on the diagonal from the top left, black in the other two texels.
    Image checker = Image::Filled(2, 2, {255, 255, 255, 255});
    checker.Set(1, 0, {0, 0, 0, 255});
    checker.Set(0, 1, {0, 0, 0, 255});
    std::string path = (dir / "checker.png").string();
    ASSERT_TRUE(SavePng(checker, path));
    TextureId fromFile = device->LoadTexture(path);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(device->TextureSize(fromFile), (PixelSize{2, 2}));

    Image red = Image::Filled(4, 4, {255, 0, 0, 255});
    TextureId fromPixels = device->CreateTexture(4, 4, red.pixels);
    ASSERT_TRUE(fromPixels);
    Image green = Image::Filled(4, 4, {0, 255, 0, 255});
    // The texture was created red, so finding green on screen shows that the update replaced the
    // pixels under the same id.
    ASSERT_TRUE(device->UpdateTexture(fromPixels, green.pixels));

    device->Clear(kBackground);
    renderer->BeginFrame(camera, 0);
    DrawParams sprite;
    sprite.texture = fromPixels;
    renderer->Draw().AddTexturedQuad(sprite, {-6, -2, 4, 4});
    sprite.texture = fromFile;
    // Only the image's top-left quarter: a white texel.
    renderer->Draw().AddTexturedQuad(sprite, {2, -2, 4, 4}, {0, 0, 0.5f, 0.5f}, {1, 1, 0, 1});
    renderer->EndFrame();
    Image screen = device->ReadPixels();
    EXPECT_EQ(PixelAtWorld(screen, {-4, 0}), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(PixelAtWorld(screen, {4, 0}), (Color32{255, 255, 0, 255}));  // white tinted yellow

    // Failures come back as an empty id or false. A 4 x 4 RGBA texture needs 4 * 4 * 4 = 64 bytes,
    // so a buffer of 10 is refused for both creation and update.
    EXPECT_FALSE(device->LoadTexture((dir / "missing.png").string()));
    EXPECT_FALSE(device->CreateTexture(4, 4, std::vector<uint8_t>(10)));
    EXPECT_FALSE(device->UpdateTexture(fromPixels, std::vector<uint8_t>(10)));
    EXPECT_FALSE(device->SetRenderTarget({12345}));
    device->DestroyTexture(fromPixels);
    // A destroyed id can still be queried and reports a size of 0 x 0.
    EXPECT_EQ(device->TextureSize(fromPixels), (PixelSize{0, 0}));
}

TEST_F(SoftwareRender, GradientShadesFromTopToBottom) {
    device->Clear(kBackground);
    renderer->BeginFrame(camera, 0);
    DrawParams background;
    background.space = DrawSpace::Screen;
    // The first colour is the top one, although the rectangle itself is given from the bottom
    // left.
    renderer->Draw().AddGradientRect(background, {0, 0, 320, 240}, {0, 0, 1, 1}, {1, 0, 0, 1});
    renderer->EndFrame();
    Image screen = device->ReadPixels();
    Color32 top = screen.At(160, 2), middle = screen.At(160, 120), bottom = screen.At(160, 237);
    // Row 2 is about one percent of the way down, so blue has dropped by only about 3 from 255.
    // The limits leave room for rounding.
    EXPECT_GT(top.b, 245);
    EXPECT_LT(top.r, 10);
    EXPECT_GT(bottom.r, 245);
    EXPECT_NEAR(middle.r, 128, 6);
    EXPECT_NEAR(middle.b, 128, 6);
}

TEST(SoftwareRenderHiDpi, TextIsRasterisedAtDevicePixels) {
    // 640 x 480 device pixels at scale 2 make a logical area of 320 x 240, which is what the
    // camera is given.
    auto device = SdlRenderDevice::CreateOffscreen(640, 480, 2);
    ASSERT_NE(device, nullptr);
    FrameRenderer renderer(*device);
    OrthoCamera camera;
    camera.viewportWidth = 320;
    camera.viewportHeight = 240;
    renderer.BeginFrame(camera, 0);
    TextStyle style{&Font::Default(), 20, colors::kBlack};
    TextImage image = renderer.Text().Get(style, "Crisp");
    ASSERT_TRUE(image.texture);
    PixelSize pixels = device->TextureSize(image.texture);
    // The image's size is in logical units while the texture holds device pixels, hence the factor
    // of 2. A size 20 font is rasterised at 40 pixels, not stretched from 20.
    EXPECT_EQ(pixels.width, static_cast<int>(image.size.x * 2));
    EXPECT_EQ(pixels.height, static_cast<int>(image.size.y * 2));
    EXPECT_EQ(pixels.height, Font::Default().LineHeight(40));
}

TEST(SdlRenderDevice, DrawsIntoAWindowWithTheDummyVideoDriver) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The inner scope destroys the renderer and then the device while the window still exists;
        // the window must outlive both.
        auto device = SdlRenderDevice::CreateForWindow(window, false);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->TargetSize(), (PixelSize{64, 48}));
        EXPECT_EQ(device->PixelScale(), 1);
        device->Clear({0, 0, 1, 1});
        FrameRenderer renderer(*device);
        OrthoCamera camera;
        camera.viewportWidth = 64;
        camera.viewportHeight = 48;
        renderer.BeginFrame(camera, 0);
        renderer.Draw().AddCircle({}, {0, 0}, 1, {1, 1, 0, 1});
        renderer.EndFrame();
        // Read before Present, because SDL does not guarantee the back buffer's contents after
        // presenting.
        Image screen = device->ReadPixels();
        EXPECT_EQ(screen.At(32, 24), (Color32{255, 255, 0, 255}));
        EXPECT_EQ(screen.At(1, 1), (Color32{0, 0, 255, 255}));
        device->Present();
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SdlRenderDevice, BadArgumentsGiveNoDevice) {
    // Creation reports a null window, a zero width or a zero scale by returning null, so callers
    // have to check the pointer.
    EXPECT_EQ(SdlRenderDevice::CreateForWindow(nullptr), nullptr);
    EXPECT_EQ(SdlRenderDevice::CreateOffscreen(0, 10), nullptr);
    EXPECT_EQ(SdlRenderDevice::CreateOffscreen(10, 10, 0), nullptr);
}

}  // namespace
}  // namespace engine
