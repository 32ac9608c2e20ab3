/*
 * Checks how small textures are packed together on shared pages. Each slot is surrounded by a
 * gutter of repeated edge pixels, and a region gives the slot's place on the page as texture
 * coordinates. The first tests use the atlas alone, with ids chosen by the test and page textures
 * set by hand. They cover overlap, reuse of freed room, refusals and coordinate mapping. The last
 * test goes through an SDL device and looks at the pixels that reach the screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/sdl/SdlRenderDevice.h"

namespace engine {
namespace {

constexpr int kPage = TextureAtlas::kPageSize;
constexpr int kGutter = TextureAtlas::kGutter;

// The slot with its gutter, as a rectangle on its page.
struct Footprint {
    // x1 and y1 are exclusive: with a gutter of 1, a slot 10 wide at x 1 spans 0 to 12.
    int page, x0, y0, x1, y1;
};

Footprint Of(const AtlasSlot& s) {
    return {s.page, s.x - kGutter, s.y - kGutter, s.x + s.width + kGutter,
            s.y + s.height + kGutter};
}

bool Collide(const Footprint& a, const Footprint& b) {
    // Strict comparisons let neighbours touch: spans 0 to 12 and 12 to 20 do not collide, because
    // 12 < 12 is false. Gutters count as part of each footprint, so they may not overlap either.
    return a.page == b.page && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

TEST(TextureAtlas, SlotsStayOnTheirPageAndNeverShareAPixel) {
    TextureAtlas atlas;
    // A fixed seed repeats the same sequence of sizes on each run, so a failure can be reproduced.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> width(1, 300), height(1, 60);
    std::vector<Footprint> placed;
    for (uint32_t id = 1; id <= 400; ++id) {
        std::optional<AtlasSlot> slot = atlas.Add({id}, width(random), height(random));
        ASSERT_TRUE(slot);
        Footprint f = Of(*slot);
        ASSERT_TRUE(f.x0 >= 0 && f.y0 >= 0 && f.x1 <= kPage && f.y1 <= kPage) << "texture " << id;
        for (const Footprint& other : placed) ASSERT_FALSE(Collide(f, other)) << "texture " << id;
        placed.push_back(f);
    }
    EXPECT_EQ(atlas.Count(), 400u);
}

TEST(TextureAtlas, ComingAndGoingTexturesReuseTheRoom) {
    // Strings that live a few frames each, as floating labels do: a page keeps serving them.
    TextureAtlas atlas;
    std::mt19937 random(5);
    std::uniform_int_distribution<int> width(4, 120), height(5, 30);
    std::vector<uint32_t> alive;
    uint32_t next = 1;
    for (int frame = 0; frame < 20000; ++frame) {
        ASSERT_TRUE(atlas.Add({next}, width(random), height(random)));
        alive.push_back(next++);
        // From here on one random texture leaves for each one added, so about 300 stay alive. The
        // average size is 62 x 17.5 pixels: some 325,000 pixels are in use at a time, while about
        // 21.7 million pass through in total. Freed room has to be found again in whatever order
        // it appears.
        if (alive.size() > 300) {
            size_t victim = random() % alive.size();
            atlas.Remove({alive[victim]});
            alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(victim));
        }
    }
    EXPECT_EQ(atlas.PageCount(), 1);
}

TEST(TextureAtlas, AnEmptiedPageGivesItsTextureBack) {
    TextureAtlas atlas;
    ASSERT_TRUE(atlas.Add({1}, 10, 10));
    atlas.SetPageTexture(0, {99});
    ASSERT_TRUE(atlas.Add({2}, 10, 10));
    // Remove returns an empty id while the page still holds something. Removing the last slot
    // hands back the page's texture, so the caller can destroy it.
    EXPECT_EQ(atlas.Remove({1}), TextureId{});
    EXPECT_EQ(atlas.Remove({2}), TextureId{99});
    EXPECT_EQ(atlas.PageCount(), 0);
    EXPECT_EQ(atlas.Remove({2}), TextureId{}) << "removing twice is ignored";
    // The page starts over and needs a texture again.
    std::optional<AtlasSlot> again = atlas.Add({3}, 10, 10);
    ASSERT_TRUE(again);
    // The reused page must not remember texture 99, which its owner may already have destroyed.
    EXPECT_EQ(atlas.PageTexture(again->page), TextureId{});
}

TEST(TextureAtlas, RefusesWhatItDoesNotPack) {
    struct Case {
        int width, height;
        bool packed;
    };
    // The limits are inclusive: 1024 wide and 512 high are packed, and one pixel more in either
    // direction is not. Accepts and Add have to agree on each case.
    const Case cases[] = {{512, 512, true}, {1024, 8, true}, {1025, 8, false},
                          {8, 513, false},  {0, 8, false},   {8, -1, false}};
    for (const Case& c : cases) {
        TextureAtlas atlas;
        EXPECT_EQ(TextureAtlas::Accepts(c.width, c.height), c.packed) << c.width << "x" << c.height;
        EXPECT_EQ(atlas.Add({1}, c.width, c.height).has_value(), c.packed);
    }
    TextureAtlas atlas;
    ASSERT_TRUE(atlas.Add({1}, 8, 8));
    EXPECT_FALSE(atlas.Add({1}, 8, 8)) << "an id is packed once";
    EXPECT_FALSE(atlas.Add({}, 8, 8)) << "\"no texture\" is never packed";
}

TEST(TextureAtlas, RegionIsTheSlotInPageCoordinates) {
    TextureAtlas atlas;
    ASSERT_TRUE(atlas.Add({1}, 30, 10));
    std::optional<AtlasSlot> slot = atlas.Add({2}, 20, 10);
    ASSERT_TRUE(slot);
    atlas.SetPageTexture(slot->page, {7});
    TextureRegion r = atlas.RegionOf({2});
    EXPECT_EQ(r.texture, TextureId{7});
    // Multiplying by the page size turns the coordinates back into pixels. They enclose the 20 x
    // 10 image itself, without its gutter.
    EXPECT_FLOAT_EQ(r.u0 * kPage, static_cast<float>(slot->x));
    EXPECT_FLOAT_EQ(r.v0 * kPage, static_cast<float>(slot->y));
    EXPECT_FLOAT_EQ(r.u1 * kPage, static_cast<float>(slot->x + 20));
    EXPECT_FLOAT_EQ(r.v1 * kPage, static_cast<float>(slot->y + 10));
    // An id that was never packed maps to itself with its full coordinate range, so callers can
    // treat packed and separate textures alike.
    TextureRegion own = atlas.RegionOf({5});
    EXPECT_EQ(own.texture, TextureId{5});
    EXPECT_EQ(own.u1, 1);
}

// SDL's software renderer truncates texture coordinates to texels: on the page it must pick
// the texel it picks in a texture of its own, even for coordinates a hair below a texel's edge
// (where clipping cuts a quad).
TEST(TextureAtlas, MappedCoordinatesPickTheTexelsOfATextureOfItsOwn) {
    TextureAtlas atlas;
    ASSERT_TRUE(atlas.Add({1}, 514, 20));
    std::optional<AtlasSlot> slot = atlas.Add({2}, 28, 28);
    ASSERT_TRUE(slot);
    const TextureRegion region = atlas.RegionOf({2});
    for (int k = 0; k <= 28; ++k) {
        float edge = static_cast<float>(k) / 28;
        // Tests each texel edge and the nearest floats on either side. For k = 14 the edge is 0.5
        // and picks texel 14, while the float just below it picks 13. A tiny rounding error in the
        // mapping would move one of them to the wrong texel.
        for (float v : {std::nextafter(edge, 0.0f), edge, std::nextafter(edge, 1.0f)}) {
            if (v < 0 || v > 1) continue;
            DeviceVertex vertex;
            vertex.u = v;
            vertex.v = v;
            MapIntoRegion(region, vertex);
            // At v = 1 this is 28, one past the last texel, which on the page is the first gutter
            // pixel.
            const int own = static_cast<int>(v * 28);
            EXPECT_EQ(static_cast<int>(vertex.u * kPage), slot->x + own) << "u " << v;
            EXPECT_EQ(static_cast<int>(vertex.v * kPage), slot->y + own) << "v " << v;
        }
    }
}

TEST(TextureAtlas, GutterRepeatsTheEdgePixels) {
    // 2 x 2: red green / blue white.
    const std::vector<uint8_t> rgba{255, 0, 0,   255, 0,   255, 0,   255,
                                    0,   0, 255, 255, 255, 255, 255, 255};
    ASSERT_GE(kGutter, 1) << "linear filtering reads up to one texel past a texture's edge";
    std::vector<uint8_t> out;
    GutteredPixels(2, 2, rgba, out);
    const int w = 2 + 2 * kGutter;
    ASSERT_EQ(out.size(), static_cast<size_t>(w * w * 4));
    // Packs a pixel's red and blue bytes into one number: red is 255, blue 65280 and white 65535.
    // Green reads as 0 and is not checked.
    auto at = [&](int x, int y) {
        return out[(static_cast<size_t>(y) * w + x) * 4 + 0] +
               256 * out[(static_cast<size_t>(y) * w + x) * 4 + 2];
    };
    const int red = 255, blue = 256 * 255, white = 255 + 256 * 255;
    EXPECT_EQ(at(0, 0), red);  // corner copies the corner
    EXPECT_EQ(at(0, w - 1), blue);
    EXPECT_EQ(at(w - 1, w - 1), white);
    EXPECT_EQ(at(kGutter, kGutter), red);  // the image itself, inside
    // The right gutter beside the bottom row repeats that row's last pixel.
    EXPECT_EQ(at(w - 1, kGutter + 1), white);
}

// Drawn through SDL's software renderer, a packed texture shows its own pixels and none of its
// neighbours', and an update reaches the screen.
TEST(TextureAtlas, PackedTexturesDrawLikeTexturesOfTheirOwn) {
    auto device = SdlRenderDevice::CreateOffscreen(64, 32);
    ASSERT_TRUE(device);
    // Builds 4 x 4 opaque RGBA pixels of one colour, 64 bytes in all.
    auto solid = [](uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> px;
        for (int i = 0; i < 4 * 4; ++i) px.insert(px.end(), {r, g, b, 255});
        return px;
    };
    TextureId red = device->CreateTexture(4, 4, solid(255, 0, 0));
    TextureId green = device->CreateTexture(4, 4, solid(0, 255, 0));
    // The test means something only if both textures share a page; otherwise red could not bleed
    // into green.
    ASSERT_EQ(device->RegionOf(red).texture, device->RegionOf(green).texture);
    EXPECT_EQ(device->TextureSize(green), (PixelSize{4, 4}));

    OrthoCamera camera;
    camera.position = {32, 16, -10};
    // Half of 32 units over 32 pixels, so one unit is one pixel and, with the camera at (32, 16),
    // world (0, 0) is the target's bottom-left corner.
    camera.orthographicSize = 16;
    camera.viewportWidth = 64;
    camera.viewportHeight = 32;
    auto draw = [&] {
        DrawList list;
        list.Begin(camera, 1);
        DrawParams p;
        p.texture = green;
        list.AddTexturedQuad(p, {0, 0, 64, 32});  // magnified 16 times, filling the target
        device->Clear(colors::kBlack);
        list.Flush(*device);
        return device->ReadPixels();
    };
    Image shown = draw();
    ASSERT_FALSE(shown.Empty());
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const uint8_t* p = &shown.pixels[(static_cast<size_t>(y) * shown.width + x) * 4];
            // Exact green is required up to the quad's border, where sampling comes closest to the
            // neighbouring slot.
            ASSERT_TRUE(p[0] == 0 && p[1] == 255 && p[2] == 0) << "pixel " << x << ", " << y;
        }
    ASSERT_TRUE(device->UpdateTexture(green, solid(0, 0, 255)));
    Image updated = draw();
    // Indices 2 and 1 are the blue and green bytes of the first pixel, so the new colour has
    // replaced the old one on the shared page.
    EXPECT_EQ(updated.pixels[2], 255);
    EXPECT_EQ(updated.pixels[1], 0);
    device->DestroyTexture(red);
    device->DestroyTexture(green);
    EXPECT_EQ(device->TextureSize(green), (PixelSize{0, 0}));
}

}  // namespace
}  // namespace engine
