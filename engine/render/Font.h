#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextLayout;

/// A TrueType font family (regular and bold faces) usable at any pixel size, for measuring and
/// rasterising text. Needs no renderer. A font whose file cannot be read stays usable: it logs
/// the failure once and measures with an estimate, and rasterises nothing.
class Font {
public:
    /// Reads the regular face from regularPath and the bold one from boldPath; without a bold
    /// file, bold text is emboldened from the regular face.
    explicit Font(const std::string& regularPath, const std::string& boldPath = {});
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The game's default font (DejaVu Sans) from the content folder.
    static Font& Default();

    /// True when the regular face was read; false means measurements are estimates.
    bool IsLoaded() const { return !regularBytes_.empty(); }
    /// Advance width in pixels of one line of UTF-8 text.
    int TextWidth(std::string_view text, int pixelSize, bool bold);
    /// Distance in pixels between the tops of two lines.
    int LineHeight(int pixelSize);
    /// Draws a layout made with this font at pixelSize into an RGBA image of the layout's size,
    /// transparent where there is no text; an empty image for an unloaded font or empty layout.
    Image Rasterize(const TextLayout& layout, int pixelSize);

private:
    struct Face {
        int pixelSize;
        bool bold;
        TTF_Font* font;
    };

    TTF_Font* FaceFor(int pixelSize, bool bold);
    const char* Terminated(std::string_view text);

    std::string name_;
    std::vector<uint8_t> regularBytes_;
    std::vector<uint8_t> boldBytes_;
    std::vector<Face> faces_;
    std::string scratch_;  // SDL_ttf wants zero-terminated strings
    bool ttfStarted_ = false;
};

}  // namespace engine
