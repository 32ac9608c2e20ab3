/*
 * Maps a string plus its pixel-level style to a measured box and, once drawn, a texture. Measuring
 * and drawing share one lookup that lays the text out on a miss; rasterising waits until an image
 * is requested. BeginFrame sets the clock and scale the other calls depend on and frees stale
 * textures, so it must precede the frame's text calls. The run list and layout are scratch buffers
 * shared by all strings.
 */
#include "engine/render/TextCache.h"

#include <cmath>
#include <functional>

#include "engine/render/Font.h"

namespace engine {

namespace {

int ToPixels(float logical, float scale) {
    return static_cast<int>(std::lround(logical * scale));
}

}  // namespace

// Works on the view type for stored keys and lookups alike, so both hash equally and a hit needs
// no std::string. A field added to the key must also be compared in KeyEqual.
size_t TextCache::KeyHash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<const void*>{}(k.font));
    mix(static_cast<size_t>(k.pixelSize));
    mix(static_cast<size_t>(k.color.r) | k.color.g << 8 | k.color.b << 16 |
        static_cast<size_t>(k.color.a) << 24);
    mix(static_cast<size_t>(k.wrapWidth));
    mix(static_cast<size_t>(k.align) * 2 + (k.richText ? 1 : 0));
    return h;
}

bool TextCache::KeyEqual::operator()(const KeyView& a, const KeyView& b) const {
    return a.text == b.text && a.font == b.font && a.pixelSize == b.pixelSize &&
           a.color == b.color && a.wrapWidth == b.wrapWidth && a.align == b.align &&
           a.richText == b.richText;
}

TextCache::TextCache(RenderDevice& device, double evictAfterSeconds)
    : device_(device), evictAfter_(evictAfterSeconds) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) device_.DestroyTexture(entry.texture);
}

void TextCache::BeginFrame(double nowSeconds, float pixelScale) {
    now_ = nowSeconds;
    pixelScale_ = pixelScale > 0 ? pixelScale : 1;
    renders_ = 0;
    hits_ = 0;
    // The limit is inclusive: with 3 seconds, an entry last used at 10 survives at 13 and goes at
    // the first later frame. A texture id obtained from Get can therefore stop being valid here.
    std::erase_if(entries_, [this](auto& item) {
        if (now_ - item.second.lastUsed <= evictAfter_) return false;
        device_.DestroyTexture(item.second.texture);
        return true;
    });
}

// Fills runs_ and layout_, which view text rather than own it. The result is usable only until the
// next Lay and while the caller's string lives.
void TextCache::Lay(const TextStyle& style, std::string_view text, int pixelSize) {
    if (style.richText)
        ParseRichText(text, style.color, runs_);
    else
        runs_.assign(1, TextRun{text, false, style.color});
    LayoutText(*style.font, runs_, pixelSize, ToPixels(style.wrapWidth, pixelScale_), style.align,
               layout_);
}

TextCache::Entry* TextCache::Find(const TextStyle& style, std::string_view text) {
    if (!style.font) return nullptr;
    int pixelSize = std::max(ToPixels(style.size, pixelScale_), 1);
    // Sizes are keyed in device pixels, so 16 and 16.2 at scale 1 share an entry, while a changed
    // pixel scale leads to new ones and lets the old age out.
    KeyView view{text,
                 style.font,
                 pixelSize,
                 ToColor32(style.color),
                 ToPixels(style.wrapWidth, pixelScale_),
                 style.align,
                 style.richText};
    auto it = entries_.find(view);
    if (it == entries_.end()) {
        Lay(style, text, pixelSize);
        // The stored key needs its own copy of the text, because the view ends with the caller's
        // string.
        Key key{std::string(text), view.font,  view.pixelSize, view.color,
                view.wrapWidth,    view.align, view.richText};
        Entry entry;
        entry.pixelWidth = layout_.width;
        entry.pixelHeight = layout_.height;
        it = entries_.emplace(std::move(key), entry).first;
    }
    // Measuring counts as use too, so text that is only measured stays cached.
    it->second.lastUsed = now_;
    return &it->second;
}

Vec2 TextCache::LogicalSize(const Entry& entry) const {
    return {entry.pixelWidth / pixelScale_, entry.pixelHeight / pixelScale_};
}

Vec2 TextCache::Measure(const TextStyle& style, std::string_view text) {
    Entry* entry = Find(style, text);
    return entry ? LogicalSize(*entry) : Vec2{};
}

TextImage TextCache::Get(const TextStyle& style, std::string_view text) {
    Entry* entry = Find(style, text);
    if (!entry) return {};
    if (entry->rasterised) {
        ++hits_;
    } else {
        // Laid out again because a found entry keeps only its box; layout_ may hold another string
        // by now. The pixel size must be computed as in Find to match that box.
        int pixelSize = std::max(ToPixels(style.size, pixelScale_), 1);
        Lay(style, text, pixelSize);
        Image image = style.font->Rasterize(layout_, pixelSize);
        if (!image.Empty())
            entry->texture = device_.CreateTexture(image.width, image.height, image.pixels);
        // Set even when no texture was made, so text without visible pixels is not rasterised
        // again on each call.
        entry->rasterised = true;
        ++renders_;
    }
    return {entry->texture, LogicalSize(*entry)};
}

void TextCache::Draw(DrawList& list, const DrawParams& params, const TextStyle& style,
                     std::string_view text, Vec2 position, Vec2 pivot, float unitsPerPixel,
                     Color tint) {
    TextImage image = Get(style, text);
    if (!image.texture) return;
    Vec2 size = image.size * unitsPerPixel;
    // With pivot (0, 1), a 40 x 10 box at (100, 50) gets its bottom-left corner at (100, 40).
    Vec2 origin{position.x - pivot.x * size.x, position.y - pivot.y * size.y};
    if (params.space == DrawSpace::Screen) {
        // Text textures hold device pixels; landing them on whole pixels keeps glyphs crisp.
        float pixel = list.PixelSize(DrawSpace::Screen);
        origin = {std::round(origin.x / pixel) * pixel, std::round(origin.y / pixel) * pixel};
    }
    DrawParams textured = params;
    textured.texture = image.texture;
    list.AddTexturedQuad(textured, {origin.x, origin.y, size.x, size.y}, {}, tint);
}

}  // namespace engine
