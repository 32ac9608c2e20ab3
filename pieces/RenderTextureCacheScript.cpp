#include "pieces/RenderTextureCacheScript.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Renderer.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "pieces/Catalogue.h"
#include "pieces/SlideScript.h"

namespace tumblewick {

namespace {

constexpr const char* kWheelMesh = "Wheel2x2";
// Where the second wheel of the TubeWave3x6 picture waits, out of every picture.
constexpr engine::Vec3 kSecondWheelRest{6000, 6000, 10};
// The live preview leaves a little room around the selected piece.
constexpr float kSelectedMargin = 0.5f;

// Where the wheel pieces carry their wheels, relative to the piece, and how large the wheels
// are: the same as in their templates.
struct WheelPlacement {
    std::string_view piece;
    engine::Vec2 first;
    engine::Vec2 second;
    float diameter;
    bool twoWheels;
    bool frameOnWheel;
};
constexpr WheelPlacement kWheelPlacements[] = {
    {"TubeWheelHolder4x2", {0, -0.68f}, {}, 0.8f, false, false},
    {"TubeWave3x6", {-0.873f, -0.395f}, {0.83f, 0.779f}, 0.7f, true, false},
    {"TubeWheelHolderSolo1x1", {0, 0}, {}, 0.9f, false, true},
};
// The library's wheel mesh is two units across.
constexpr float kWheelMeshSize = 2;

const WheelPlacement* PlacementFor(std::string_view childName) {
    for (const WheelPlacement& p : kWheelPlacements)
        if (Contains(childName, p.piece)) return &p;
    return nullptr;
}

void PlaceWheel(engine::GameObject& wheel, engine::Vec2 offset, float diameter) {
    const engine::Vec3 studio = RenderTextureCacheScript::kStudio;
    wheel.SetPosition({studio.x + offset.x, studio.y + offset.y, 10});
    float scale = diameter / kWheelMeshSize;
    wheel.SetLocalScale({scale, scale, 1});
}

}  // namespace

float RenderTextureCacheScript::FitSize(float width, float height) {
    if (height <= 0) return width * 0.5f;
    float aspect = width / height;
    return aspect > 1 ? aspect * (height * 0.5f) : height * 0.5f;
}

void RenderTextureCacheScript::RenderPieceToTexture(engine::GameObject& meshParent,
                                                    std::string_view childName,
                                                    engine::GameObject& newUI) {
    engine::GameObject* display = meshParent.FindChild(childName);
    engine::GameObject* wheel = meshParent.FindChild(kWheelMesh);
    if (!display) {
        engine::Log::Error("No display mesh for " + std::string(childName) +
                           " in the mesh library: its shop button has no picture");
        return;
    }
    display->SetParent(nullptr);
    display->SetPosition(kStudio);
    display->SetLayer(kStudioLayer);
    // The wheels turn in front of their holders, as on the field.
    for (engine::GameObject* w : {wheel, anotherWheel.Get()}) {
        if (!w) continue;
        w->SetLayer(kStudioLayer);
        if (auto* r = w->GetComponent<engine::Renderer>()) r->sortingOrder = 1;
    }
    engine::Renderer* framing = display->GetComponentInChildren<engine::Renderer>();

    // Wheel pieces are drawn without their wheels: the library's wheel is put where the piece
    // carries it, at the piece's wheel size, in front of the holder.
    const WheelPlacement* placement = PlacementFor(childName);
    if (wheel && placement) {
        PlaceWheel(*wheel, placement->first, placement->diameter);
        if (placement->twoWheels && anotherWheel)
            PlaceWheel(*anotherWheel, placement->second, placement->diameter);
        if (placement->frameOnWheel) framing = wheel->GetComponentInChildren<engine::Renderer>();
    }

    if (RTCam && framing) {
        RTCam->cullingMask = 1u << kStudioLayer;
        engine::Rect box = framing->bounds();
        RTCam->orthographicSize = FitSize(box.width, box.height);
        RTCam->gameObject().SetPosition({box.x + box.width * 0.5f, box.y + box.height * 0.5f, -10});
        newTex = toTexture2D();
    }
    engine::GameObject* target = newUI.FindChild("Purchaser/RenderedTexture");
    engine::RawImage* image = target ? target->GetComponent<engine::RawImage>() : nullptr;
    if (image && newTex)
        pictures_.push_back({image, newTex, {}});
    else if (!image)
        engine::Log::Error("Shop button " + newUI.name() + " has no Purchaser/RenderedTexture");

    // Out of the next picture at once; the object itself goes at the end of the step.
    display->SetActive(false);
    engine().Destroy(*display);
    if (wheel) wheel->SetPosition(kWheelRest);
    if (placement && placement->twoWheels && anotherWheel)
        anotherWheel->SetPosition(kSecondWheelRest);
}

std::shared_ptr<const engine::Image> RenderTextureCacheScript::toTexture2D() {
    if (!RTCam) return nullptr;
    auto picture = std::make_shared<engine::Image>(RTCam->Render());
    if (picture->Empty()) return nullptr;
    return picture;
}

void RenderTextureCacheScript::RenderSelectedPiece(engine::GameObject& selectedPiece) {
    if (!miniRTCam) return;
    engine::Renderer* framing = selectedPiece.GetComponentInChildren<engine::Renderer>(true);
    if (PieceTypeOf(selectedPiece) == "IDF01") {
        // The solo wheel is the piece: its holder is only a pin.
        engine::GameObject* parent = selectedPiece.FindChild("WheelParent");
        engine::Renderer* wheel = parent && !parent->children().empty()
                                      ? parent->children().front()->GetComponent<engine::Renderer>()
                                      : nullptr;
        if (wheel)
            framing = wheel;
        else
            engine::Log::Warning("No wheel renderer under WheelParent of " + selectedPiece.name() +
                                 "; the preview frames the whole piece");
    }
    if (!framing) return;
    engine::Rect box = framing->bounds();
    miniRTCam->orthographicSize = FitSize(box.width, box.height) + kSelectedMargin;
    engine::Vec3 at = miniRTCam->gameObject().position();
    miniRTCam->gameObject().SetPosition({at.x, at.y, -1});
}

void RenderTextureCacheScript::KillCam() {
    if (RTCam) engine().Destroy(RTCam->gameObject());
}

const engine::Image* RenderTextureCacheScript::PictureOf(const engine::RawImage& image) const {
    for (const Picture& p : pictures_)
        if (p.image == &image) return p.pixels.get();
    return nullptr;
}

void RenderTextureCacheScript::Start() {
    // The live preview draws itself every frame into its own picture for the piece window.
    if (miniRTCam && !miniRTCam->IsOffscreen()) miniRTCam->SetTargetSize(kPreviewSize);
}

void RenderTextureCacheScript::OnEnable() {
    engine().Service<engine::Graphics>().Register(*this);
}

void RenderTextureCacheScript::OnDisable() {
    engine().Service<engine::Graphics>().Unregister(*this);
}

void RenderTextureCacheScript::OnDestroy() {
    if (!device_) return;
    for (Picture& p : pictures_) device_->DestroyTexture(p.texture);
    pictures_.clear();
}

void RenderTextureCacheScript::Draw(engine::DrawContext& context) {
    if (!context.device) return;
    // A texture belongs to the device that made it; on another device they are made again.
    if (context.device != device_) {
        for (Picture& p : pictures_) p.texture = {};
        device_ = context.device;
    }
    std::erase_if(pictures_, [this](const Picture& p) {
        if (p.image) return false;
        device_->DestroyTexture(p.texture);
        return true;
    });
    for (Picture& p : pictures_) {
        if (!p.texture)
            p.texture = device_->CreateTexture(p.pixels->width, p.pixels->height, p.pixels->pixels);
        p.image->texture = p.texture;
    }
    if (pieceWindowImage && miniRTCam) pieceWindowImage->texture = miniRTCam->targetTexture();
}

}  // namespace tumblewick
