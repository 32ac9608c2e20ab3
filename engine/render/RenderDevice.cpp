/*
 * Decodes an image file and uploads its pixels, turning a failed load into the empty texture id.
 */
#include "engine/render/RenderDevice.h"

namespace engine {

TextureId RenderDevice::LoadTexture(const std::string& path) {
    std::optional<Image> image = LoadImageFile(path);
    if (!image) return {};
    return CreateTexture(image->width, image->height, image->pixels);
}

}  // namespace engine
