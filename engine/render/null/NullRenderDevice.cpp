#include "engine/render/null/NullRenderDevice.h"

namespace engine {

NullRenderDevice::NullRenderDevice(int width, int height, float pixelScale)
    : screen_{width > 0 ? width : 1, height > 0 ? height : 1},
      pixelScale_(pixelScale > 0 ? pixelScale : 1) {}

float NullRenderDevice::PixelScale() const {
    return target_ ? 1 : pixelScale_;
}

PixelSize NullRenderDevice::TargetSize() const {
    return target_ ? TextureSize(target_) : screen_;
}

TextureId NullRenderDevice::CreateTexture(int width, int height, std::span<const uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        return {};
    TextureId id{nextId_++};
    sizes_[id.value] = {width, height};
    return id;
}

bool NullRenderDevice::UpdateTexture(TextureId texture, std::span<const uint8_t> rgba) {
    PixelSize size = TextureSize(texture);
    return size.width > 0 && rgba.size() == static_cast<size_t>(size.width) * size.height * 4;
}

TextureId NullRenderDevice::CreateRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    TextureId id{nextId_++};
    sizes_[id.value] = {width, height};
    return id;
}

void NullRenderDevice::DestroyTexture(TextureId texture) {
    if (target_ == texture) target_ = {};
    sizes_.erase(texture.value);
}

PixelSize NullRenderDevice::TextureSize(TextureId texture) const {
    auto it = sizes_.find(texture.value);
    return it == sizes_.end() ? PixelSize{} : it->second;
}

bool NullRenderDevice::SetRenderTarget(TextureId target) {
    if (target && !sizes_.contains(target.value)) return false;
    target_ = target;
    return true;
}

void NullRenderDevice::Clear(Color) {}

void NullRenderDevice::DrawGeometry(TextureId, std::span<const DeviceVertex>,
                                    std::span<const int>) {}

Image NullRenderDevice::ReadPixels() {
    PixelSize size = TargetSize();
    return Image::Filled(size.width, size.height);
}

void NullRenderDevice::Present() {}

}  // namespace engine
