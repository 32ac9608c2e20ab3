/*
 * Finds room for a texture in shelves close to its height, then in emptied shelves, then in a new
 * shelf, adding a page only when the existing ones fail. Slots refer to pages by index, so a page
 * that empties is reset in place, not erased, and later textures refill it. The live counts tell
 * when a shelf can be reused whole and when a page can be given up. After Add the caller must
 * check PageTexture, since a fresh or reset page has none until SetPageTexture.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Shelf heights are rounded up to this, so that strings of nearby sizes share shelves.
constexpr int kShelfStep = 8;

// A shelf takes textures up to this much shorter than itself; shorter ones open a shelf of
// their own rather than wasting a tall row.
bool FitsHeight(int shelfHeight, int height) {
    // A texture that needs 22 rows can use shelves from 22 up to 22 + 11 + 8 = 41 rows high.
    return shelfHeight >= height && shelfHeight <= height + height / 2 + kShelfStep;
}

}  // namespace

bool TextureAtlas::Accepts(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxWidth && height <= kMaxHeight;
}

std::optional<AtlasSlot> TextureAtlas::Place(int page, int shelf, int width, int height) {
    Shelf& s = pages_[page].shelves[shelf];
    // The gutter on both sides counts as room: a 30 pixel wide texture takes 32 from the first
    // span wide enough, and its slot starts one pixel in.
    const int room = width + 2 * kGutter;
    for (size_t i = 0; i < s.free.size(); ++i) {
        Span& span = s.free[i];
        if (span.width < room) continue;
        AtlasSlot slot{page, shelf, span.x + kGutter, s.y + kGutter, width, height};
        span.x += room;
        span.width -= room;
        if (span.width == 0) s.free.erase(s.free.begin() + static_cast<std::ptrdiff_t>(i));
        ++s.live;
        ++pages_[page].live;
        return slot;
    }
    return std::nullopt;
}

std::optional<AtlasSlot> TextureAtlas::Add(TextureId id, int width, int height) {
    if (!Accepts(width, height) || !id || slots_.contains(id.value)) return std::nullopt;
    const int rows = height + 2 * kGutter;
    std::optional<AtlasSlot> slot;
    // A shelf of about the right height first, then an empty shelf of any height above it.
    for (int p = 0; p < static_cast<int>(pages_.size()) && !slot; ++p)
        for (int s = 0; s < static_cast<int>(pages_[p].shelves.size()) && !slot; ++s)
            if (FitsHeight(pages_[p].shelves[s].height, rows)) slot = Place(p, s, width, height);
    // A shelf with no live texture has its spans merged back into one full row, so an accepted
    // width always fits in it.
    for (int p = 0; p < static_cast<int>(pages_.size()) && !slot; ++p)
        for (int s = 0; s < static_cast<int>(pages_[p].shelves.size()) && !slot; ++s) {
            const Shelf& shelf = pages_[p].shelves[s];
            if (shelf.live == 0 && shelf.height >= rows) slot = Place(p, s, width, height);
        }
    // 22 rows, for example, round up to a shelf of 24.
    const int shelfHeight = std::min((rows + kShelfStep - 1) / kShelfStep * kShelfStep, kPageSize);
    // The range goes one past the last page: getting there appends a page, which has room for the
    // largest accepted texture (514 rows, a shelf of 520). So slot is set when the loop ends and
    // can be dereferenced below.
    for (int p = 0; p <= static_cast<int>(pages_.size()) && !slot; ++p) {
        if (p == static_cast<int>(pages_.size())) pages_.emplace_back();
        Page& page = pages_[p];
        if (page.top + shelfHeight > kPageSize) continue;
        page.shelves.push_back({page.top, shelfHeight, 0, {{0, kPageSize}}});
        page.top += shelfHeight;
        slot = Place(p, static_cast<int>(page.shelves.size()) - 1, width, height);
    }
    slots_.emplace(id.value, *slot);
    return slot;
}

TextureId TextureAtlas::Remove(TextureId id) {
    auto it = slots_.find(id.value);
    if (it == slots_.end()) return {};
    const AtlasSlot slot = it->second;
    slots_.erase(it);
    Page& page = pages_[slot.page];
    // The shelf's own count needs no update in this case, as all shelves go with the page.
    if (--page.live == 0) {
        // Nothing left on the page: it starts over, and its texture goes.
        TextureId texture = page.texture;
        page = Page{};
        return texture;
    }
    Shelf& shelf = page.shelves[slot.shelf];
    --shelf.live;
    // Rebuilds the span that Place handed out: a slot at x = 1 of width 30 gives back columns 0 to
    // 31.
    Span back{slot.x - kGutter, slot.width + 2 * kGutter};
    auto at = std::lower_bound(shelf.free.begin(), shelf.free.end(), back.x,
                               [](const Span& s, int x) { return s.x < x; });
    at = shelf.free.insert(at, back);
    // Join the span with the free ones it touches.
    if (at + 1 != shelf.free.end() && at->x + at->width == (at + 1)->x) {
        // The right neighbour is joined first, because erasing it leaves at valid for the check on
        // the left.
        at->width += (at + 1)->width;
        shelf.free.erase(at + 1);
    }
    if (at != shelf.free.begin() && (at - 1)->x + (at - 1)->width == at->x) {
        (at - 1)->width += at->width;
        shelf.free.erase(at);
    }
    return {};
}

const AtlasSlot* TextureAtlas::Find(TextureId id) const {
    auto it = slots_.find(id.value);
    return it == slots_.end() ? nullptr : &it->second;
}

TextureRegion TextureAtlas::RegionOf(TextureId id) const {
    const AtlasSlot* slot = Find(id);
    if (!slot) return {id};
    // A slot at x = 1 of width 30 runs from 1/2048 to 31/2048, which leaves its gutter outside the
    // region.
    constexpr float kTexel = 1.0f / kPageSize;
    return {pages_[slot->page].texture,
            slot->x * kTexel,
            slot->y * kTexel,
            (slot->x + slot->width) * kTexel,
            (slot->y + slot->height) * kTexel,
            kPageSize,
            kPageSize};
}

TextureId TextureAtlas::PageTexture(int page) const {
    return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[page].texture : TextureId{};
}

void TextureAtlas::SetPageTexture(int page, TextureId texture) {
    if (page >= 0 && page < static_cast<int>(pages_.size())) pages_[page].texture = texture;
}

// Emptied pages stay in the vector, so its size may be larger than this count.
int TextureAtlas::PageCount() const {
    return static_cast<int>(
        std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.live > 0; }));
}

void GutteredPixels(int width, int height, std::span<const uint8_t> rgba,
                    std::vector<uint8_t>& out) {
    constexpr int g = TextureAtlas::kGutter;
    const int outWidth = width + 2 * g;
    out.resize(static_cast<size_t>(outWidth) * (height + 2 * g) * 4);
    for (int y = -g; y < height + g; ++y) {
        // Border rows clamp to the first or last image row, which fills the corners too. This
        // needs a width and height of at least 1.
        const uint8_t* row =
            rgba.data() + static_cast<size_t>(std::clamp(y, 0, height - 1)) * width * 4;
        uint8_t* dst = out.data() + static_cast<size_t>(y + g) * outWidth * 4;
        for (int x = 0; x < g; ++x) {
            std::memcpy(dst + x * 4, row, 4);
            std::memcpy(dst + (g + width + x) * 4, row + (width - 1) * 4, 4);
        }
        std::memcpy(dst + g * 4, row, static_cast<size_t>(width) * 4);
    }
}

}  // namespace engine
