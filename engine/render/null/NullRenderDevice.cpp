/*
 * Keeps the ids, sizes and atlas slots of textures while the drawing calls do nothing. A packed
 * texture is known only to the atlas; pages, render targets and larger textures have an entry in
 * sizes_. Lookups therefore ask the atlas first, and pages_ lets TextureCount leave the pages out.
 */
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
    // The product is taken in size_t, so large dimensions do not overflow an int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        return {};
    TextureId id{nextId_++};
    if (std::optional<AtlasSlot> slot = atlas_.Add(id, width, height)) {
        if (!atlas_.PageTexture(slot->page)) {
            // Pages take ids from the same counter as textures: the first small texture gets 1,
            // its page 2 and the next small one on that page 3.
            TextureId page{nextId_++};
            sizes_[page.value] = {TextureAtlas::kPageSize, TextureAtlas::kPageSize};
            ++pages_;
            atlas_.SetPageTexture(slot->page, page);
        }
        return id;
    }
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
    if (atlas_.Find(texture)) {
        // Removing the last texture of a page hands back the page's id; its size entry and the
        // count must go together, or TextureCount would be off.
        if (TextureId emptyPage = atlas_.Remove(texture)) {
            sizes_.erase(emptyPage.value);
            --pages_;
        }
        return;
    }
    // Falls back to the screen, so that TargetSize does not look up a forgotten id.
    if (target_ == texture) target_ = {};
    sizes_.erase(texture.value);
}

PixelSize NullRenderDevice::TextureSize(TextureId texture) const {
    if (const AtlasSlot* slot = atlas_.Find(texture)) return {slot->width, slot->height};
    auto it = sizes_.find(texture.value);
    return it == sizes_.end() ? PixelSize{} : it->second;
}

TextureRegion NullRenderDevice::RegionOf(TextureId texture) const {
    return atlas_.RegionOf(texture);
}

bool NullRenderDevice::SetRenderTarget(TextureId target) {
    // A packed texture has no entry in sizes_, so it is refused as a target.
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
