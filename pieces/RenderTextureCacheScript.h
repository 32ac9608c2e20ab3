#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Drawable.h"
#include "engine/math/Vec.h"
#include "engine/render/Image.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"

namespace engine {
class Camera;
class RawImage;
}  // namespace engine

namespace tumblewick {

/// Pictures of pieces: while the shop is built, each piece's display mesh from the mesh library
/// is photographed far from the field (wheels composed in) into its button; for the selected
/// piece, the live preview camera is framed on it.
///
/// The pictures are kept as images and turned into textures on whatever device draws the
/// frame, again whenever that device changes.
class RenderTextureCacheScript final : public engine::Component, public engine::Drawable {
public:
    /// Where display meshes are photographed, far from the field.
    static constexpr engine::Vec3 kStudio{5000, 5000, 0};
    /// The object layer only the shop's camera sees, so nothing else (the background) gets into
    /// the pictures.
    static constexpr int kStudioLayer = 30;
    /// Where the wheel mesh waits between pictures (the mesh library's place).
    static constexpr engine::Vec3 kWheelRest{-5000, -5000, 0};

    /// The shop's preview camera; destroyed by KillCam.
    engine::Ref<engine::Camera> RTCam;
    /// The live preview camera of the selected piece.
    engine::Ref<engine::Camera> miniRTCam;
    /// The last picture made.
    std::shared_ptr<const engine::Image> newTex;
    /// The second wheel of the TubeWave3x6 picture.
    engine::Ref<engine::GameObject> anotherWheel;
    /// The piece window's picture, which shows what miniRTCam sees.
    engine::Ref<engine::RawImage> pieceWindowImage;
    /// Size of the live preview's picture.
    static constexpr engine::PixelSize kPreviewSize{256, 256};

    /// Photographs the display mesh childName of the mesh library meshParent into the shop
    /// button newUI's "Purchaser/RenderedTexture"; the display mesh is used up.
    void RenderPieceToTexture(engine::GameObject& meshParent, std::string_view childName,
                              engine::GameObject& newUI);
    /// Renders RTCam once and returns the picture.
    std::shared_ptr<const engine::Image> toTexture2D();
    /// Frames the live preview camera on a selected piece.
    void RenderSelectedPiece(engine::GameObject& selectedPiece);
    /// Destroys the shop's preview camera once the shop is built.
    void KillCam();

    /// Half the visible height that fits a box of that size: the larger side fills the picture.
    static float FitSize(float width, float height);
    /// The picture shown by a raw image, or nullptr.
    const engine::Image* PictureOf(const engine::RawImage& image) const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Makes the textures of the pictures on the device that draws this frame.
    void Draw(engine::DrawContext& context) override;

private:
    struct Picture {
        engine::Ref<engine::RawImage> image;
        std::shared_ptr<const engine::Image> pixels;
        engine::TextureId texture;
    };

    std::vector<Picture> pictures_;
    engine::RenderDevice* device_ = nullptr;
};

}  // namespace tumblewick
