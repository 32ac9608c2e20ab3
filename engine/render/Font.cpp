/*
 * Measures and rasterises UTF-8 text through SDL_ttf, opening a face for each pixel size and
 * weight when it is first needed. The constructor reads the font files into memory, and FaceFor
 * opens faces over those bytes and keeps them until the destructor closes them. Empty
 * regularBytes_ marks an unusable font: FaceFor then returns null, measuring falls back to
 * estimates and Rasterize returns an empty image. Measuring and drawing both change faces_ and
 * scratch_, so one font must not be used from two threads at once.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/platform/Log.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

// Rough DejaVu Sans metrics, used only when no font file could be read.
constexpr float kEstimatedAdvance = 0.6f;
constexpr float kEstimatedLineHeight = 1.17f;

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts once.
int CountCodepoints(std::string_view text) {
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

Font::Font(const std::string& regularPath, const std::string& boldPath) : name_(regularPath) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Cannot start SDL_ttf: ") + TTF_GetError() + "; text is estimated");
        return;
    }
    // Lets the destructor match only a successful TTF_Init with TTF_Quit.
    ttfStarted_ = true;
    regularBytes_ = ReadFile(regularPath);
    if (regularBytes_.empty()) {
        Log::Error("Cannot read font '" + regularPath +
                   "'; text is measured by estimate and not drawn");
        return;
    }
    if (!boldPath.empty()) {
        boldBytes_ = ReadFile(boldPath);
        if (boldBytes_.empty())
            Log::Warning("Cannot read bold font '" + boldPath +
                         "'; bold text is emboldened instead");
    }
    // Opening one size proves the bytes really are a font. Clearing them on failure makes IsLoaded
    // false and stops later calls from trying again.
    if (!FaceFor(16, false)) regularBytes_.clear();
}

Font::~Font() {
    // Faces must close before TTF_Quit and while the byte vectors they read from still exist.
    for (Face& face : faces_) TTF_CloseFont(face.font);
    if (ttfStarted_) TTF_Quit();
}

Font& Font::Default() {
    static Font font(TUMBLEWICK_CONTENT_DIR "/Fonts/DejaVuSans.ttf",
                     TUMBLEWICK_CONTENT_DIR "/Fonts/DejaVuSans-Bold.ttf");
    return font;
}

TTF_Font* Font::FaceFor(int pixelSize, bool bold) {
    if (regularBytes_.empty()) return nullptr;
    pixelSize = std::max(pixelSize, 1);
    for (const Face& face : faces_)
        if (face.pixelSize == pixelSize && face.bold == bold) return face.font;
    // Without a bold file the regular bytes are opened a second time and styled, so the plain face
    // of that size stays unstyled.
    bool ownBold = bold && !boldBytes_.empty();
    const std::vector<uint8_t>& bytes = ownBold ? boldBytes_ : regularBytes_;
    // The bytes outlive every face opened from them; SDL_ttf reads glyphs from them lazily.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands rw over to SDL_ttf, which also frees it when opening fails.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
        Log::Error("Cannot open font '" + name_ + "' at " + std::to_string(pixelSize) +
                   " px: " + TTF_GetError());
        return nullptr;
    }
    if (bold && !ownBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    faces_.push_back({pixelSize, bold, font});
    return font;
}

const char* Font::Terminated(std::string_view text) {
    // The pointer is valid only until the next call, which overwrites scratch_.
    scratch_.assign(text);
    return scratch_.c_str();
}

int Font::TextWidth(std::string_view text, int pixelSize, bool bold) {
    if (text.empty()) return 0;
    TTF_Font* face = FaceFor(pixelSize, bold);
    int width = 0;
    if (face && TTF_SizeUTF8(face, Terminated(text), &width, nullptr) == 0) return width;
    // Three characters at 16 pixels give 3 * 16 * 0.6 = 28.8, rounded up to 29.
    return static_cast<int>(std::ceil(CountCodepoints(text) * pixelSize * kEstimatedAdvance));
}

int Font::LineHeight(int pixelSize) {
    if (TTF_Font* face = FaceFor(pixelSize, false)) return TTF_FontLineSkip(face);
    return static_cast<int>(std::ceil(std::max(pixelSize, 1) * kEstimatedLineHeight));
}

Image Font::Rasterize(const TextLayout& layout, int pixelSize) {
    // Needed even for all-bold text, since its ascent sets the baseline below.
    TTF_Font* regular = FaceFor(pixelSize, false);
    if (!regular || layout.width <= 0 || layout.height <= 0) return {};
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) return {};
    for (const TextFragment& fragment : layout.fragments) {
        TTF_Font* face = FaceFor(pixelSize, fragment.bold);
        if (!face) continue;
        Color32 c = ToColor32(fragment.color);
        SDL_Surface* glyphs =
            TTF_RenderUTF8_Blended(face, Terminated(fragment.text), SDL_Color{c.r, c.g, c.b, c.a});
        if (!glyphs) continue;
        // Pieces do not overlap, so copying (not blending) keeps their edges' true colour.
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        // Lines up baselines: a bold face with an ascent of 16 beside a regular one of 15 moves up
        // one pixel.
        SDL_Rect at{fragment.x, fragment.y + TTF_FontAscent(regular) - TTF_FontAscent(face), 0, 0};
        SDL_BlitSurface(glyphs, nullptr, target, &at);
        SDL_FreeSurface(glyphs);
    }
    Image image = Image::Filled(layout.width, layout.height);
    // Copied row by row because the surface's pitch may exceed width * 4, while the image's rows
    // are packed.
    for (int y = 0; y < target->h; ++y)
        std::memcpy(
            &image.pixels[static_cast<size_t>(y) * target->w * 4],
            static_cast<const uint8_t*>(target->pixels) + static_cast<size_t>(y) * target->pitch,
            static_cast<size_t>(target->w) * 4);
    SDL_FreeSurface(target);
    return image;
}

}  // namespace engine
