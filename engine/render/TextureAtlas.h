#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

/// Where a packed texture's pixels sit in its atlas page (the gutter around them excluded).
struct AtlasSlot {
    /// Index of the page.
    int page = -1;
    /// Index of the shelf within the page.
    int shelf = -1;
    /// Top-left pixel of the texture on the page.
    int x = 0;
    int y = 0;
    /// The texture's size in pixels.
    int width = 0;
    int height = 0;
};

/// Packs small textures into a few large pages, so that draws with different small textures
/// (text strings, shop pictures) share a page and can go in one geometry call.
///
/// A page is cut into shelves, rows of one height handed out from left to right; a removed
/// texture gives its span back to its shelf, so strings that come and go reuse the room, and a
/// page that holds nothing any more is released. Only bookkeeping: the device that uses it
/// makes the page textures and copies the pixels (see GutteredPixels).
class TextureAtlas {
public:
    /// Width and height of a page, in pixels. A power of two, so that texel positions turn
    /// into page texture coordinates without rounding.
    static constexpr int kPageSize = 2048;
    /// Copies of the edge pixels around each texture: filtering at a texture's edge reads
    /// these instead of a neighbour, as it would clamp at the edge of a texture of its own.
    static constexpr int kGutter = 1;
    /// Largest texture packed; bigger ones get a texture of their own.
    static constexpr int kMaxWidth = 1024;
    static constexpr int kMaxHeight = 512;

    /// Whether a texture of this size is packed.
    static bool Accepts(int width, int height);

    /// Packs texture id of width x height pixels (a new page when no page has room); nullopt
    /// when the size is not accepted or the id is already packed.
    /// @warning A new page has no texture yet: the caller makes one and calls SetPageTexture.
    std::optional<AtlasSlot> Add(TextureId id, int width, int height);
    /// Forgets a packed texture. Returns the page's texture when the page became empty (the
    /// caller destroys it), else none.
    TextureId Remove(TextureId id);
    /// The slot of a packed texture, or nullptr.
    const AtlasSlot* Find(TextureId id) const;
    /// The page texture and the texture coordinates of a packed texture; the texture itself
    /// and the whole of it for any other id.
    TextureRegion RegionOf(TextureId id) const;

    /// The texture of a page, or none.
    TextureId PageTexture(int page) const;
    /// Sets the texture of a page made by Add.
    void SetPageTexture(int page, TextureId texture);
    /// Pages in use.
    int PageCount() const;
    /// Textures packed.
    size_t Count() const { return slots_.size(); }

private:
    struct Span {
        int x;
        int width;
    };
    struct Shelf {
        int y;
        int height;
        int live;
        std::vector<Span> free;  // by x, never touching each other
    };
    struct Page {
        TextureId texture;
        int top = 0;  // first row not in a shelf
        int live = 0;
        std::vector<Shelf> shelves;
    };

    std::optional<AtlasSlot> Place(int page, int shelf, int width, int height);

    std::vector<Page> pages_;
    std::unordered_map<uint32_t, AtlasSlot> slots_;
};

/// The pixels of a width x height RGBA image with a TextureAtlas::kGutter wide border of
/// copied edge pixels around it, written into out (reused to avoid allocating).
void GutteredPixels(int width, int height, std::span<const uint8_t> rgba,
                    std::vector<uint8_t>& out);

}  // namespace engine
