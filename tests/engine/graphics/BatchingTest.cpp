#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/TextRenderer.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/null/NullRenderDevice.h"
#include "engine/render/sdl/SdlRenderDevice.h"
#include "tests/engine/graphics/GraphicsScenes.h"
#include "tests/engine/render/RecordingDevice.h"

namespace engine {
namespace {

using testing_support::RecordingDevice;

TEST(Batching, AThousandMarblesAreAHandfulOfGeometryCalls) {
    Engine e;
    NullRenderDevice device(1280, 720);
    FrameRenderer frame(device);
    enginetest::AddMainCamera(e);
    enginetest::AddMarbleField(e, 1000);
    enginetest::AddPieceField(e, 300);
    e.RunFrame(1.0 / 60);
    const RenderStats& stats = e.Service<Graphics>().RenderFrame(frame);
    EXPECT_EQ(e.Service<Graphics>().RendererCount(), 2300u);
    EXPECT_GE(stats.items, 2300);       // every body, face and piece was drawn...
    EXPECT_LE(stats.geometryCalls, 3);  // ...in a few calls
}

TEST(Batching, OnlyWhatTheCameraSeesIsSubmitted) {
    Engine e;
    NullRenderDevice device(1280, 720);
    FrameRenderer frame(device);
    enginetest::AddMainCamera(e);
    enginetest::AddMarble(e, {0, 0});
    enginetest::AddMarble(e, {5000, 5000});  // a preview far from the field
    const RenderStats& stats = e.Service<Graphics>().RenderFrame(frame);
    // One marble: its body disc and two eyes with pupils.
    EXPECT_EQ(stats.items, 1 + 4);
}

TEST(Batching, PiecesOfEveryMaterialShareOneCall) {
    Engine e;
    RecordingDevice device(640, 360);
    FrameRenderer frame(device);
    engine::Camera& camera = enginetest::AddMainCamera(e);
    auto mesh = enginetest::PieceMesh();
    auto red = enginetest::PieceMaterial();
    red->SetColor(Material::kColorMain, {1, 0, 0, 1});
    auto blue = enginetest::PieceMaterial();
    blue->SetColor(Material::kColorMain, {0, 0, 1, 1});
    for (int i = 0; i < 40; ++i) {
        // Overlapping neighbours, alternating materials and orders in layer.
        auto& piece = enginetest::AddPiece(e, {-4 + i * 0.2f, (i % 5) * 0.3f - 0.6f}, mesh,
                                           i % 2 ? red : blue);
        piece.sortingOrder = i % 3;
    }
    const RenderStats& stats = e.Service<Graphics>().RenderFrame(frame);
    EXPECT_EQ(stats.items, 2 * 40) << "each piece and its shadow";
    EXPECT_EQ(stats.geometryCalls, 1);
    ASSERT_EQ(device.calls.size(), 1u);
    EXPECT_EQ(device.calls[0].texture, TextureId{});
    // Zoomed so far out that a shadow would lie within a pixel of its piece: none is drawn.
    camera.orthographicSize = 60;
    device.calls.clear();
    EXPECT_EQ(e.Service<Graphics>().RenderFrame(frame).items, 40);
}

// A textured sprite between pieces splits their batch only where it lies over the one below and
// under the one above.
TEST(Batching, ATextureSplitsTheBatchOnlyWhereDrawsOverlap) {
    struct Case {
        const char* what;
        Vec2 upperPiece;
        std::vector<bool> textured;  // the calls, in order: textured or not
    };
    const Case cases[] = {
        {"the upper piece covers the sprite", {0.5f, 0}, {false, true, false}},
        {"the upper piece is away from it", {3, 0}, {false, true}},
    };
    for (const Case& c : cases) {
        Engine e;
        RecordingDevice device(640, 360);
        FrameRenderer frame(device);
        enginetest::AddMainCamera(e);
        auto material = enginetest::PieceMaterial();
        enginetest::AddPiece(e, {0, 0}, enginetest::PieceMesh(), material, "Lower");
        GameObject& picture = e.CreateObject("Picture");
        TextureId texture = device.CreateRenderTarget(8, 8);
        auto& sprite = picture.AddComponent<SpriteRenderer>(
            Sprite::FromTexture(texture, {8, 8}, 8));  // one unit across
        sprite.sortingOrder = 1;
        auto& upper =
            enginetest::AddPiece(e, c.upperPiece, enginetest::PieceMesh(), material, "Upper");
        upper.sortingOrder = 2;
        e.Service<Graphics>().RenderFrame(frame);
        ASSERT_EQ(device.calls.size(), c.textured.size()) << c.what;
        for (size_t i = 0; i < c.textured.size(); ++i)
            EXPECT_EQ(static_cast<bool>(device.calls[i].texture), c.textured[i])
                << c.what << ", call " << i;
    }
}

// Labels over pieces: every string is its own small texture, packed on one page, so all the
// labels are one call over the pieces' one call.
TEST(Batching, LabelsOverPiecesAreTwoCalls) {
    Engine e;
    NullRenderDevice device(640, 360);
    FrameRenderer frame(device);
    enginetest::AddMainCamera(e);
    auto mesh = enginetest::PieceMesh();
    auto material = enginetest::PieceMaterial();
    for (int i = 0; i < 12; ++i) {
        Vec2 at{-4.5f + (i % 4) * 3, -3 + (i / 4) * 3.0f};
        enginetest::AddPiece(e, at, mesh, material);
        GameObject& tag = e.CreateObject("Tag");
        tag.SetPosition({at, 0});
        auto& label = tag.AddComponent<TextRenderer>();
        label.text = std::to_string(100 * i + 7);
        label.sortingOrder = 5;
    }
    const RenderStats& stats = e.Service<Graphics>().RenderFrame(frame);
    EXPECT_GE(stats.items, 12 * 3);  // pieces, labels and their shadows
    EXPECT_EQ(stats.geometryCalls, 2);
}

// A label fading out, as score pop-ups do, keeps its one texture: the letters and their shadow
// are both tinted copies of it.
TEST(Batching, AFadingLabelIsRasterisedOnce) {
    Engine e;
    NullRenderDevice device(640, 360);
    FrameRenderer frame(device);
    enginetest::AddMainCamera(e);
    auto& label = e.CreateObject("Pop-up").AddComponent<TextRenderer>();
    label.text = "+$25";
    EXPECT_EQ(e.Service<Graphics>().RenderFrame(frame).textTexturesRendered, 1);
    for (float alpha = 0.9f; alpha > 0; alpha -= 0.1f) {
        label.color.a = alpha;
        const RenderStats& stats = e.Service<Graphics>().RenderFrame(frame);
        EXPECT_EQ(stats.textTexturesRendered, 0) << "at alpha " << alpha;
        EXPECT_EQ(stats.items, 2);          // the letters and their shadow...
        EXPECT_EQ(stats.geometryCalls, 1);  // ...from one texture
    }
}

// The order as seen on screen survives batching: red under the picture, the picture under
// green, with pieces of one batch on either side of it.
TEST(Batching, ThePictureKeepsItsPlaceBetweenPiecesOfOneBatch) {
    Engine e;
    e.Service<Graphics>().SetScreen({640, 360}, 1);  // 36 pixels per unit
    auto device = SdlRenderDevice::CreateOffscreen(640, 360);
    ASSERT_TRUE(device);
    FrameRenderer frame(*device);
    enginetest::AddMainCamera(e);
    auto colour = [](Color c) {
        auto m = enginetest::PieceMaterial();
        m->SetColor(Material::kColorMain, c);
        return m;
    };
    enginetest::AddPiece(e, {-0.5f, 0}, enginetest::PieceMesh(), colour({1, 0, 0, 1}), "Red");
    std::vector<uint8_t> bluePixels;
    for (int i = 0; i < 16; ++i) bluePixels.insert(bluePixels.end(), {0, 0, 255, 255});
    TextureId blue = device->CreateTexture(4, 4, bluePixels);
    GameObject& picture = e.CreateObject("Picture");
    auto& sprite = picture.AddComponent<SpriteRenderer>(Sprite::FromTexture(blue, {4, 4}, 4));
    sprite.sortingOrder = 1;
    auto& green =
        enginetest::AddPiece(e, {1, 0}, enginetest::PieceMesh(), colour({0, 1, 0, 1}), "Green");
    green.sortingOrder = 2;
    // Far from the picture: drawn with the red piece, in the same call.
    enginetest::AddPiece(e, {-4, 0}, enginetest::PieceMesh(), colour({1, 1, 0, 1}), "Far")
        .sortingOrder = 3;
    e.Service<Graphics>().RenderFrame(frame);
    EXPECT_EQ(e.Service<Graphics>().lastFrameStats().geometryCalls, 3);
    Image shot = device->ReadPixels();
    auto at = [&](Vec2 world) {
        int x = static_cast<int>(320 + world.x * 36), y = static_cast<int>(180 - world.y * 36);
        const uint8_t* p = &shot.pixels[(static_cast<size_t>(y) * shot.width + x) * 4];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at({-1.2f, 0}), (std::vector<int>{255, 0, 0}));     // red alone
    EXPECT_EQ(at({-0.3f, 0.3f}), (std::vector<int>{0, 0, 255}));  // the picture over red
    EXPECT_EQ(at({0.2f, 0.3f}), (std::vector<int>{0, 255, 0}));   // green over the picture
    EXPECT_EQ(at({-4, 0}), (std::vector<int>{255, 255, 0}));      // the far piece
}

}  // namespace
}  // namespace engine
