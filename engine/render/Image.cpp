/*
 * Moves images between files and tightly packed RGBA byte arrays, with SDL surfaces as the
 * go-between. Loading decodes a file, converts it to one byte layout and copies it into an image
 * made by Filled; saving wraps the existing pixels in a surface and encodes that. Both report
 * failure through the log and the return value, and both free the surfaces they obtained.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/platform/Log.h"

namespace engine {

Image Image::Filled(int width, int height, Color32 fill) {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    // Widening width first makes the whole product size_t, not int. A 3 x 2 image gets 24 bytes.
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = fill.r;
        image.pixels[i + 1] = fill.g;
        image.pixels[i + 2] = fill.b;
        image.pixels[i + 3] = fill.a;
    }
    return image;
}

Color32 Image::At(int x, int y) const {
    // Rows follow each other without gaps: in an image 10 wide, (3, 2) starts at byte (2 * 10 + 3)
    // * 4 = 92.
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Color32 c) {
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

std::optional<Image> LoadImageFile(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Warning("Cannot load image '" + path + "': " + IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 names the byte order in memory, so red comes first on little- and big-endian machines
    // alike.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Warning("Cannot convert image '" + path + "' to RGBA: " + SDL_GetError());
        return std::nullopt;
    }
    Image image = Image::Filled(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Row by row, because a surface's pitch may include padding beyond width * 4 bytes while Image
    // rows have none.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            &image.pixels[static_cast<size_t>(y) * rgba->w * 4],
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool SavePng(const Image& image, const std::string& path) {
    if (image.Empty() ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Log::Warning("Cannot save '" + path + "': the image has no valid pixels");
        return false;
    }
    // IMG_SavePNG only reads the pixels; the surface merely borrows them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning("Cannot save '" + path + "': " + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Warning("Cannot save '" + path + "': " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
