#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

/// An RGBA image in memory: 4 bytes per pixel, rows from the top down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    /// A width x height image filled with one colour.
    static Image Filled(int width, int height, Color32 fill = {0, 0, 0, 0});

    /// True when the image has no pixels.
    bool Empty() const { return width <= 0 || height <= 0; }
    /// The pixel at column x, row y counted from the top.
    /// @warning x and y must lie inside the image.
    Color32 At(int x, int y) const;
    /// Overwrites the pixel at column x, row y counted from the top.
    /// @warning x and y must lie inside the image.
    void Set(int x, int y, Color32 c);
};

/// Loads a PNG (or any format SDL_image reads) as RGBA; nullopt with a logged reason on failure.
std::optional<Image> LoadImageFile(const std::string& path);
/// Writes the image as a PNG; false with a logged reason on failure.
bool SavePng(const Image& image, const std::string& path);

}  // namespace engine
