#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Renderer.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/sdl/SdlRenderDevice.h"
#include "engine/ui/RawImage.h"
#include "pieces/RenderTextureCacheScript.h"
#include "tests/core/CasesFromOneSetUp.h"
#include "tests/pieces/ShopFixture.h"

namespace {

using shop_test::ShopTest;
using tumblewick::RenderTextureCacheScript;

TEST(PreviewFraming, TheLargerSideFillsThePicture) {
    EXPECT_EQ(RenderTextureCacheScript::FitSize(4, 2), 2);
    EXPECT_EQ(RenderTextureCacheScript::FitSize(2, 4), 2);
    EXPECT_EQ(RenderTextureCacheScript::FitSize(3, 3), 1.5f);
    EXPECT_EQ(RenderTextureCacheScript::FitSize(1, 0), 0.5f);
}

// How much of a picture differs from its corner colour, the background.
double CoveredFraction(const engine::Image& picture) {
    engine::Color32 background = picture.At(0, 0);
    int covered = 0;
    for (int y = 0; y < picture.height; y += 4)
        for (int x = 0; x < picture.width; x += 4)
            if (!(picture.At(x, y) == background)) ++covered;
    return covered / double((picture.width / 4) * (picture.height / 4));
}

const engine::Image& PictureOf(RenderTextureCacheScript& cache, engine::GameObject& button) {
    auto* image = button.FindChild("Purchaser/RenderedTexture")->GetComponent<engine::RawImage>();
    const engine::Image* picture = cache.PictureOf(*image);
    if (!picture) throw std::runtime_error("no picture on " + button.name());
    return *picture;
}

SHARED_SCENE_TEST_F(ShopTest, EveryPictureShowsItsPieceLargeEnoughToRecognise) {
    for (engine::GameObject* button : engine.FindGameObjectsWithTag("buttonTag")) {
        double covered = CoveredFraction(PictureOf(*builder->rtScript, *button));
        // Framed on its larger side, a piece fills a good part of the square and never all.
        EXPECT_GT(covered, 0.08) << button->name();
        EXPECT_LT(covered, 0.98) << button->name();
    }
}

SHARED_SCENE_TEST_F(ShopTest, WheelPiecesShowTheirWheels) {
    // The wheel is drawn over the holder: the pictures differ from a bare holder's mesh only
    // by it, so a wheel piece's picture has more covered area than the same mesh alone would.
    const engine::Image& solo = PictureOf(*builder->rtScript, *game->GetButton("IDF01"));
    // Framed on the wheel alone, the wheel fills the picture's height.
    EXPECT_GT(CoveredFraction(solo), 0.4);
}

SHARED_SCENE_TEST_F(ShopTest, TheLivePreviewFramesTheSelectedPiece) {
    wallet->totalPoints = 1e10;
    Buy("ID003");
    auto& cache = *builder->rtScript;
    ASSERT_TRUE(cache.miniRTCam);
    engine::GameObject& piece = Pieces("ID003").front()->gameObject();
    cache.RenderSelectedPiece(piece);
    engine::Rect box = piece.GetComponentInChildren<engine::Renderer>()->bounds();
    EXPECT_FLOAT_EQ(cache.miniRTCam->orthographicSize,
                    RenderTextureCacheScript::FitSize(box.width, box.height) + 0.5f);
    EXPECT_EQ(cache.miniRTCam->gameObject().position().z, -1);
    EXPECT_TRUE(cache.miniRTCam->IsOffscreen());
}

SHARED_SCENE_TEST_F(ShopTest, ThePieceWindowShowsThePreviewCamerasPicture) {
    wallet->totalPoints = 1e10;
    Buy("ID003");
    auto& cache = *builder->rtScript;
    ASSERT_TRUE(cache.pieceWindowImage) << "the scene gives the piece window no picture";
    EXPECT_TRUE(cache.pieceWindowImage->gameObject().IsDescendantOf(
        Object("UI Canvas/RightPanel/RightDomPanel/Right Top Panel/Piece Window")));

    auto device = engine::SdlRenderDevice::CreateOffscreen(1280, 720);
    ASSERT_NE(device, nullptr);
    engine::FrameRenderer frame(*device);
    engine.Service<engine::Graphics>().RenderFrame(frame);
    EXPECT_TRUE(cache.pieceWindowImage->texture);
    EXPECT_EQ(cache.pieceWindowImage->texture, cache.miniRTCam->targetTexture());
    engine.Shutdown();  // the pictures' textures go back to the device while it still exists
}

SHARED_SCENE_TEST_F(ShopTest, TheLivePreviewOfTheSoloWheelFramesItsWheel) {
    wallet->totalPoints = 1e10;
    Buy("IDF01");
    auto& cache = *builder->rtScript;
    engine::GameObject& piece = Pieces("IDF01").front()->gameObject();
    engine::GameObject* wheel = piece.FindChild("WheelParent")->children().front();
    cache.RenderSelectedPiece(piece);
    engine::Rect box = wheel->GetComponent<engine::Renderer>()->bounds();
    EXPECT_FLOAT_EQ(cache.miniRTCam->orthographicSize,
                    RenderTextureCacheScript::FitSize(box.width, box.height) + 0.5f);
}

}  // namespace
