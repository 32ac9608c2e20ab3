/*
 * Drives a piece's selection outline through material properties and aims the preview camera at a
 * piece.
 */
#include "pieces/PieceOutline.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"

namespace tumblewick {

void ShowOutline(engine::Material* material, bool draw, engine::Color colour) {
    if (!material) return;
    // Hiding only zeroes the visibility: the colour argument is ignored and the stored colour
    // stays.
    material->SetFloat(engine::Material::kHighlightVisibility, draw ? 1.0f : 0.0f);
    if (draw) material->SetColor(engine::Material::kSelectionHighlightColor, colour);
}

void ShowOutline(engine::Material* material, engine::Color colour) {
    if (!material) return;
    material->SetColor(engine::Material::kSelectionHighlightColor, colour);
    material->SetFloat(engine::Material::kHighlightVisibility, 1);
    material->SetColor(engine::Material::kMarchingAntsColor, colour);
}

void CentrePreview(engine::GameObject& previewCamera, const engine::GameObject& piece) {
    // A piece without a renderer has no bounds to centre on, so the camera stays where it is.
    auto* renderer = piece.GetComponentInChildren<engine::Renderer>(true);
    if (!renderer) return;
    const engine::Vec2 centre = renderer->bounds().Center();
    previewCamera.SetPosition({centre.x, centre.y, -1});
}

}  // namespace tumblewick
