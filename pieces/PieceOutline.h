#pragma once

#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace tumblewick {

/// Shows (draw true, in colour) or hides the selection outline of a piece material; nothing
/// without a material.
void ShowOutline(engine::Material* material, bool draw, engine::Color colour);
/// Shows the outline with its marching ants in colour.
void ShowOutline(engine::Material* material, engine::Color colour);
/// Puts the preview camera over the centre of the first renderer of the piece.
void CentrePreview(engine::GameObject& previewCamera, const engine::GameObject& piece);

}  // namespace tumblewick
