#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectSlots.h"
#include "engine/scene/Routine.h"
#include "pieces/Catalogue.h"

namespace engine {
class Camera;
class RectTransform;
struct Template;
}  // namespace engine

namespace tumblewick {

class OrientationCheck;
class RenderTextureCacheScript;

/// Builds the shop when the game scene starts: one button per catalogue entry, base page
/// first, one every 0.01 s behind a loading bar, each with a picture of its piece; then hands
/// over to the game, which loads the save.
class UIBuilder final : public engine::Component {
public:
    /// Content path of the shop button template.
    static constexpr const char* kButtonTemplate = "UI Assets/ShopButton";
    /// Content path of the mesh library.
    static constexpr const char* kMeshLibrary = "Meshes/QuorlMeshes";
    /// Seconds between two buttons.
    static constexpr float kButtonInterval = 0.01f;
    /// How far the fun page waits below its place in view, in layout units.
    static constexpr float kFunPageOffset = 5000;

    engine::Ref<engine::Camera> mainCam;
    /// The loading bar; its right anchor grows from 0 to 1.
    engine::Ref<engine::RectTransform> loadBar;
    /// The loading screen, hidden when the build ends.
    engine::Ref<engine::GameObject> loadingCanvas;
    /// The picture maker.
    engine::Ref<RenderTextureCacheScript> rtScript;
    /// Layout switching, told when the shop exists.
    engine::Ref<OrientationCheck> orientationHandler;
    /// The containers of the base page and fun page buttons.
    engine::Ref<engine::GameObject> baseContent;
    engine::Ref<engine::GameObject> funContent;
    /// The instance of the mesh library, far from the field.
    engine::Ref<engine::GameObject> allMeshes;
    /// The button being built.
    engine::Ref<engine::GameObject> newUI;
    /// Every piece template.
    std::vector<const engine::Template*> allPieces;
    /// The type code found for the button being built.
    std::string IDNum;
    /// The catalogue pages (the demo's in a demo scene).
    std::span<const CatalogueEntry> buttonPieces;
    std::span<const CatalogueEntry> funPieces;

    /// The build routine.
    engine::Routine RT();
    /// Builds the i-th button of the base page and moves the loading bar.
    void BaseLogic(size_t i);
    /// Builds the i-th button of the fun page.
    void FunLogic(size_t i);
    /// Ends the build and hands over to the game.
    void Finished();
    /// Whether every button has been built.
    bool finished() const { return finished_; }

    void Start() override;

private:
    engine::GameObject* BuildButton(engine::GameObject& content, const CatalogueEntry& entry,
                                    size_t index);

    bool finished_ = false;
};

}  // namespace tumblewick
