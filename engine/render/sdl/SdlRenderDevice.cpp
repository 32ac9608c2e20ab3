/*
 * Maps texture ids to SDL textures and draws through one SDL_Renderer. An id leads either to an
 * SDL texture of its own in textures_ or to a slot in atlas_, whose page is itself registered in
 * textures_; both kinds of id come from nextId_. Creating, updating, drawing and destroying
 * therefore first settle which kind an id is, and packed ones are redirected to their page.
 * target_ mirrors the renderer's current target and decides size and pixel scale.
 */
#include "engine/render/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <cstddef>
#include <string>

#include "engine/platform/Log.h"

namespace engine {

// DrawGeometry hands our vertices to SDL without copying them.
static_assert(sizeof(DeviceVertex) == sizeof(SDL_Vertex));
// Equal size alone would not catch swapped members, so the offsets are checked as well; a mismatch
// would make SDL read colours as coordinates.
static_assert(offsetof(DeviceVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DeviceVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

std::string SizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateForWindow(SDL_Window* window, bool vsync) {
    if (!window) {
        Log::Error("Cannot create a renderer: no window");
        return nullptr;
    }
    // Target texture support is asked for because CreateRenderTarget depends on it.
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // Index -1 lets SDL pick the first driver that supports the flags.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(window, renderer, nullptr, 1));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOffscreen(int width, int height,
                                                                  float pixelScale) {
    // Written as a negated comparison so that a NaN scale is refused too.
    if (width <= 0 || height <= 0 || !(pixelScale > 0)) {
        Log::Error("Cannot create an off-screen renderer of " + SizeText(width, height) +
                   " at scale " + std::to_string(pixelScale));
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::Error(std::string("Cannot create an off-screen renderer: ") + SDL_GetError());
        // SDL_FreeSurface accepts null, so this also covers the case where the surface itself
        // could not be made.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(
        new SdlRenderDevice(nullptr, renderer, surface, pixelScale));
}

SdlRenderDevice::SdlRenderDevice(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface,
                                 float pixelScale)
    : window_(window), renderer_(renderer), surface_(surface), offscreenScale_(pixelScale) {
    // Untextured geometry uses the draw blend mode; textures get theirs when created.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The order matters: destroying the renderer frees its textures, so they must go before it, and a
// software renderer draws into the surface, so that goes last. The window is not owned and stays.
SdlRenderDevice::~SdlRenderDevice() {
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

// Compares the window's width in screen units with the output's in pixels: 800 against 1600 gives
// 2. A render target always counts as 1, and so does a window that reports no width.
float SdlRenderDevice::PixelScale() const {
    if (target_) return 1;
    if (!window_) return offscreenScale_;
    int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    return windowW > 0 && outputW > 0 ? static_cast<float>(outputW) / windowW : 1;
}

PixelSize SdlRenderDevice::TargetSize() const {
    if (target_) return TextureSize(target_);
    PixelSize size;
    SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
    return size;
}

SDL_Texture* SdlRenderDevice::Find(TextureId texture) const {
    auto it = textures_.find(texture.value);
    return it == textures_.end() ? nullptr : it->second;
}

// Takes over a texture made by the caller; from here DestroyTexture or the destructor frees it.
// Pages pass through here as well, so packed textures get the same blending and linear filtering
// as separate ones.
TextureId SdlRenderDevice::Register(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    TextureId id{nextId_++};
    textures_[id.value] = texture;
    return id;
}

bool SdlRenderDevice::Upload(const AtlasSlot& slot, std::span<const uint8_t> rgba) {
    SDL_Texture* page = Find(atlas_.PageTexture(slot.page));
    if (!page) return false;
    // The gutter is rewritten with every upload; otherwise filtering at the edges would mix in
    // pixels of the previous contents.
    GutteredPixels(slot.width, slot.height, rgba, upload_);
    constexpr int g = TextureAtlas::kGutter;
    // A 30 x 20 slot at (1, 1) fills the rectangle from (0, 0) of 32 x 22 pixels, with 32 * 4 =
    // 128 bytes per row.
    SDL_Rect area{slot.x - g, slot.y - g, slot.width + 2 * g, slot.height + 2 * g};
    return SDL_UpdateTexture(page, &area, upload_.data(), area.w * 4) == 0;
}

// Returns no id on failure, with the slot given back, so that CreateTexture can go on to make a
// separate texture.
TextureId SdlRenderDevice::Pack(int width, int height, std::span<const uint8_t> rgba) {
    TextureId id{nextId_++};
    std::optional<AtlasSlot> slot = atlas_.Add(id, width, height);
    if (!slot) return {};
    // A page without a texture is new or was emptied before, so this texture is the only one on
    // it.
    if (!atlas_.PageTexture(slot->page)) {
        SDL_Texture* page =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              TextureAtlas::kPageSize, TextureAtlas::kPageSize);
        if (!page) {
            // This empties the page again; it has no texture yet, so there is nothing for Remove
            // to hand back.
            atlas_.Remove(id);
            return {};
        }
        atlas_.SetPageTexture(slot->page, Register(page));
    }
    if (!Upload(*slot, rgba)) {
        // Gives back the slot, and destroys the page too if nothing else is on it.
        DestroyTexture(id);
        return {};
    }
    return id;
}

TextureId SdlRenderDevice::CreateTexture(int width, int height, std::span<const uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Warning("Cannot create a " + SizeText(width, height) + " texture from " +
                     std::to_string(rgba.size()) + " bytes (needs width x height x 4)");
        return {};
    }
    if (TextureAtlas::Accepts(width, height))
        if (TextureId packed = Pack(width, height, rgba)) return packed;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        Log::Warning("Cannot create a " + SizeText(width, height) + " texture: " + SDL_GetError());
        return {};
    }
    // The row pitch is in bytes, four per pixel.
    SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4);
    return Register(texture);
}

bool SdlRenderDevice::UpdateTexture(TextureId texture, std::span<const uint8_t> rgba) {
    SDL_Texture* t = Find(texture);
    PixelSize size = TextureSize(texture);
    const AtlasSlot* slot = atlas_.Find(texture);
    // Packed ids are not in textures_, so t is null for them and slot tells them apart from
    // unknown ids.
    if ((!t && !slot) || rgba.size() != static_cast<size_t>(size.width) * size.height * 4) {
        Log::Warning("Cannot update texture " + std::to_string(texture.value) + " with " +
                     std::to_string(rgba.size()) + " bytes: unknown texture or wrong size");
        return false;
    }
    if (slot) return Upload(*slot, rgba);
    return SDL_UpdateTexture(t, nullptr, rgba.data(), size.width * 4) == 0;
}

TextureId SdlRenderDevice::CreateRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Cannot create a " + SizeText(width, height) + " render target");
        return {};
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        Log::Warning("Cannot create a " + SizeText(width, height) +
                     " render target: " + SDL_GetError());
        return {};
    }
    TextureId id = Register(texture);
    // SDL clears only the current target, so the new texture is made current for a moment to start
    // out transparent instead of with undefined contents. The previous target is put back and
    // target_ never changes.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, texture);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
    return id;
}

void SdlRenderDevice::DestroyTexture(TextureId texture) {
    if (atlas_.Find(texture)) {
        // The page's id is in textures_ and not in the atlas, so the nested call takes the path
        // below and goes no deeper.
        if (TextureId emptyPage = atlas_.Remove(texture)) DestroyTexture(emptyPage);
        return;
    }
    auto it = textures_.find(texture.value);
    if (it == textures_.end()) return;
    // Drawing returns to the screen before the texture is freed, so neither SDL nor target_ is
    // left pointing at it.
    if (target_ == texture) SetRenderTarget({});
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

PixelSize SdlRenderDevice::TextureSize(TextureId texture) const {
    if (const AtlasSlot* slot = atlas_.Find(texture)) return {slot->width, slot->height};
    PixelSize size;
    if (SDL_Texture* t = Find(texture))
        SDL_QueryTexture(t, nullptr, nullptr, &size.width, &size.height);
    return size;
}

TextureRegion SdlRenderDevice::RegionOf(TextureId texture) const {
    return atlas_.RegionOf(texture);
}

bool SdlRenderDevice::SetRenderTarget(TextureId target) {
    SDL_Texture* t = nullptr;
    if (target) {
        // Packed textures are not found here and so cannot be targets; drawing into one would
        // reach its whole page.
        t = Find(target);
        if (!t) {
            Log::Warning("Cannot draw into unknown texture " + std::to_string(target.value));
            return false;
        }
    }
    // A null texture selects the window or the off-screen surface.
    if (SDL_SetRenderTarget(renderer_, t) != 0) {
        Log::Warning("Cannot draw into texture " + std::to_string(target.value) + ": " +
                     SDL_GetError());
        return false;
    }
    // Set only once SDL has accepted the change, so after a failure target_ still names the
    // earlier target.
    target_ = target;
    return true;
}

void SdlRenderDevice::Clear(Color color) {
    Color32 c = ToColor32(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::DrawGeometry(TextureId texture, std::span<const DeviceVertex> vertices,
                                   std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    if (atlas_.Find(texture)) {
        // A packed texture is drawn from its page.
        TextureRegion region = atlas_.RegionOf(texture);
        // The caller's vertices are read-only, so their coordinates are moved onto the page in a
        // copy, whose memory is reused between draws.
        mapped_.assign(vertices.begin(), vertices.end());
        for (DeviceVertex& v : mapped_) MapIntoRegion(region, v);
        // The page is not a packed texture itself, so this call goes straight to SDL and leaves
        // mapped_ alone while it is being read.
        DrawGeometry(region.texture, mapped_, indices);
        return;
    }
    SDL_Texture* t = nullptr;
    if (texture) {
        t = Find(texture);
        // Drawing may repeat every frame, so one warning per device keeps the log readable; t
        // stays null and the shapes appear in their vertex colours.
        if (!t && !warnedUnknownTexture_) {
            Log::Warning("Drawing with unknown texture " + std::to_string(texture.value) +
                         ": drawn untextured (warned once)");
            warnedUnknownTexture_ = true;
        }
    }
    SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Reads the current target. For a window, call it before Present, since SDL leaves the back buffer
// undefined afterwards. A failed read gives an empty image.
Image SdlRenderDevice::ReadPixels() {
    PixelSize size = TargetSize();
    Image image = Image::Filled(size.width, size.height);
    if (image.Empty()) return image;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             size.width * 4) != 0) {
        Log::Warning(std::string("Cannot read back pixels: ") + SDL_GetError());
        return {};
    }
    return image;
}

void SdlRenderDevice::Present() {
    if (window_)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_);
}

}  // namespace engine
