#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Font;

/// Everything that decides how a string looks.
struct TextStyle {
    /// The font; nullptr draws nothing and measures as empty.
    Font* font = nullptr;
    /// Em size in logical pixels.
    float size = 16;
    /// Colour of text outside <color> tags.
    Color color = colors::kWhite;
    /// Lines wrap before passing this many logical pixels; 0 disables wrapping.
    float wrapWidth = 0;
    /// Alignment of the lines within the text box.
    TextAlign align = TextAlign::Left;
    /// Interprets <b> and <color=#..> tags; off shows them literally (player-typed names).
    bool richText = true;
};

/// A rasterised string: its texture and its box in logical pixels.
struct TextImage {
    TextureId texture;
    Vec2 size;
};

/// Keeps rasterised strings as textures, so a label that does not change costs one lookup per
/// frame. A string is rendered again only when its text or style changes (a new entry); entries
/// not used for evictAfterSeconds are freed. Text is rasterised at device pixels (HiDPI).
class TextCache {
public:
    /// A cache creating its textures on device.
    explicit TextCache(RenderDevice& device, double evictAfterSeconds = 3);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Starts a frame at nowSeconds with pixelScale device pixels per logical pixel: frees
    /// entries unused for the eviction time and resets the per-frame counters.
    void BeginFrame(double nowSeconds, float pixelScale);
    /// The text box in logical pixels, without rasterising.
    Vec2 Measure(const TextStyle& style, std::string_view text);
    /// The rasterised string, from the cache when unchanged. No texture for empty text or an
    /// unloaded font.
    TextImage Get(const TextStyle& style, std::string_view text);
    /// Adds the string as a textured quad: its box, scaled by unitsPerPixel into params' space,
    /// is placed so that its point pivot ((0, 0) bottom left, (1, 1) top right) lies at position.
    /// The quad is multiplied by tint: text of one colour rasterised in white and tinted reuses
    /// one texture however its colour changes.
    void Draw(DrawList& list, const DrawParams& params, const TextStyle& style,
              std::string_view text, Vec2 position, Vec2 pivot = {0, 1}, float unitsPerPixel = 1,
              Color tint = colors::kWhite);

    /// Strings rasterised since BeginFrame.
    int RendersThisFrame() const { return renders_; }
    /// Get calls since BeginFrame answered without rasterising.
    int HitsThisFrame() const { return hits_; }
    /// Strings currently kept.
    size_t EntryCount() const { return entries_.size(); }

private:
    struct KeyView {
        std::string_view text;
        const Font* font;
        int pixelSize;
        Color32 color;
        int wrapWidth;
        TextAlign align;
        bool richText;
    };
    struct Key {
        std::string text;
        const Font* font;
        int pixelSize;
        Color32 color;
        int wrapWidth;
        TextAlign align;
        bool richText;
        operator KeyView() const {
            return {text, font, pixelSize, color, wrapWidth, align, richText};
        }
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const KeyView& a, const KeyView& b) const;
    };
    struct Entry {
        TextureId texture;
        int pixelWidth = 0;
        int pixelHeight = 0;
        bool rasterised = false;
        double lastUsed = 0;
    };

    Entry* Find(const TextStyle& style, std::string_view text);
    void Lay(const TextStyle& style, std::string_view text, int pixelSize);
    Vec2 LogicalSize(const Entry& entry) const;

    RenderDevice& device_;
    double evictAfter_;
    double now_ = 0;
    float pixelScale_ = 1;
    int renders_ = 0;
    int hits_ = 0;
    std::unordered_map<Key, Entry, KeyHash, KeyEqual> entries_;
    std::vector<TextRun> runs_;
    TextLayout layout_;
};

}  // namespace engine
