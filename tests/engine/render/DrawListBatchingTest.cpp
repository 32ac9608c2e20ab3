// Batching may draw an item before others only where that cannot change a pixel: these tests
// check that every pair of overlapping items keeps its order, and that the rest merges.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "RecordingDevice.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

using testing_support::RecordingDevice;

// A 200 x 100 pixel target with its origin at the top left: one unit is one pixel.
OrthoCamera PixelCamera() {
    // orthographicSize is half the visible height, so 50 gives 100 units over 100 pixels. Centred
    // on (100, 50), the view spans x 0..200 and y 0..100.
    OrthoCamera camera;
    camera.position = {100, 50, -10};
    camera.orthographicSize = 50;
    camera.viewportWidth = 200;
    camera.viewportHeight = 100;
    return camera;
}

struct Quad {
    Rect rect;
    int texture;  // index into the test's textures; -1 for none
};

// Each quad gets its own colour, so the calls tell which quad was drawn when.
Color Tag(size_t i) {
    // The index is split into two base-256 digits, each stored as n / 255 so that it becomes byte
    // n in the vertex colour. Quad 300 gets red 44 and green 1. Indices stay distinct below 65536.
    return {static_cast<float>(i % 256) / 255, static_cast<float>(i / 256) / 255, 0, 1};
}

// Undoes Tag from the colour bytes: red 44 and green 1 give 44 + 256 = 300.
size_t TagOf(const DeviceVertex& v) {
    return v.color.r + 256u * v.color.g;
}

struct Drawn {
    std::vector<size_t> sequence;  // quads in the order they were drawn
    std::vector<TextureId> textureOf;
};

// Submits the quads in index order, quad i on layer i % layers, and rebuilds the draw order from
// the recorded calls. This relies on each call storing its quads in draw order with four vertices
// apiece, so the first vertex of each group identifies the quad.
Drawn Draw(const std::vector<Quad>& quads, int layers = 1) {
    RecordingDevice device(200, 100);
    std::vector<TextureId> textures;
    for (int i = 0; i < 3; ++i) textures.push_back(device.CreateRenderTarget(2, 2));
    DrawList list;
    list.Begin(PixelCamera(), 1);
    for (size_t i = 0; i < quads.size(); ++i) {
        DrawParams p;
        p.sortingLayer = static_cast<int>(i) % layers;
        if (quads[i].texture >= 0) p.texture = textures[quads[i].texture];
        list.AddTexturedQuad(p, quads[i].rect, {}, Tag(i));
    }
    list.Flush(device);
    Drawn drawn;
    drawn.textureOf.resize(quads.size());
    for (const RecordingDevice::Call& call : device.calls)
        for (size_t v = 0; v < call.vertices.size(); v += 4) {
            size_t quad = TagOf(call.vertices[v]);
            drawn.sequence.push_back(quad);
            drawn.textureOf[quad] = call.texture;
        }
    EXPECT_EQ(list.Stats().geometryCalls, static_cast<int>(device.calls.size()));
    return drawn;
}

// Edges that only touch count as overlap, so the order check also covers quads that share a
// border.
bool Overlap(Rect a, Rect b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
           b.y <= a.y + a.height;
}

// Any index from 0 up maps to the same texture here, so a scene has just two kinds of quad,
// textured and plain.
int CallsFor(const std::vector<Quad>& quads) {
    RecordingDevice device(200, 100);
    TextureId a = device.CreateRenderTarget(2, 2);
    DrawList list;
    list.Begin(PixelCamera(), 1);
    for (const Quad& q : quads) {
        DrawParams p;
        if (q.texture >= 0) p.texture = a;
        list.AddTexturedQuad(p, q.rect);
    }
    list.Flush(device);
    return static_cast<int>(device.calls.size());
}

TEST(DrawListBatching, DrawsThatDoNotOverlapShareCallsAcrossTextureChanges) {
    struct Case {
        const char* what;
        std::vector<Quad> quads;
        int calls;
    };
    // The counts follow from which quads may move past others. In the spaced row the textured
    // quads share one call and the plain ones another. Stacked, every quad overlaps the one before
    // it, so the alternation forces 4. A label only has to follow its own panel, so all panels can
    // go first and all labels second. In the last case the gaps are just 0.5 units.
    const Case cases[] = {
        {"a row of alternating textures, apart",
         {{{0, 0, 10, 10}, 0}, {{20, 0, 10, 10}, -1}, {{40, 0, 10, 10}, 0}, {{60, 0, 10, 10}, -1}},
         2},
        {"the same row stacked on one spot",
         {{{0, 0, 10, 10}, 0}, {{2, 2, 10, 10}, -1}, {{4, 4, 10, 10}, 0}, {{6, 6, 10, 10}, -1}},
         4},
        {"a label on each of three panels",
         {{{0, 0, 30, 20}, -1},
          {{5, 5, 20, 10}, 0},
          {{40, 0, 30, 20}, -1},
          {{45, 5, 20, 10}, 0},
          {{80, 0, 30, 20}, -1},
          {{85, 5, 20, 10}, 0}},
         2},
        {"one pixel apart still counts as touching",
         {{{0, 0, 10, 10}, 0}, {{10.5f, 0, 10, 10}, -1}, {{21, 0, 10, 10}, 0}},
         3},
    };
    for (const Case& c : cases) EXPECT_EQ(CallsFor(c.quads), c.calls) << c.what;
}

TEST(DrawListBatching, OverlappingDrawsKeepTheirOrderInRandomScenes) {
    // The fixed seed repeats the same scenes from run to run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-20, 200), y(-20, 100), size(1, 40);
    std::uniform_int_distribution<int> texture(-1, 2);
    for (int scene = 0; scene < 40; ++scene) {
        std::vector<Quad> quads(300);
        for (Quad& q : quads)
            q = {{x(random), y(random), size(random), size(random)}, texture(random)};
        // Cycles through one, two and three layers. With two, quad 1 must come after quad 298,
        // since odd indices sit on layer 1.
        const int layers = 1 + scene % 3;
        Drawn drawn = Draw(quads, layers);
        // The order the list must keep: by layer, then submission.
        auto before = [layers](size_t a, size_t b) {
            int la = static_cast<int>(a) % layers, lb = static_cast<int>(b) % layers;
            return la != lb ? la < lb : a < b;
        };
        std::vector<int> drawnAt(quads.size(), -1);
        for (size_t k = 0; k < drawn.sequence.size(); ++k)
            drawnAt[drawn.sequence[k]] = static_cast<int>(k);
        for (size_t a = 0; a < quads.size(); ++a) {
            // Undrawn quads have no position to compare; whether they should have been drawn is
            // checked further down.
            if (drawnAt[a] < 0) continue;
            for (size_t b = 0; b < quads.size(); ++b) {
                if (drawnAt[b] < 0 || !before(a, b) || !Overlap(quads[a].rect, quads[b].rect))
                    continue;
                ASSERT_LT(drawnAt[a], drawnAt[b])
                    << "scene " << scene << ": quad " << a << " must stay under quad " << b;
            }
        }
        // Every quad on the target was drawn exactly once.
        for (size_t i = 0; i < quads.size(); ++i) {
            const Rect& r = quads[i].rect;
            bool onTarget = r.x + r.width >= 0 && r.x <= 200 && r.y + r.height >= 0 && r.y <= 100;
            EXPECT_EQ(drawnAt[i] >= 0, onTarget) << "scene " << scene << ", quad " << i;
        }
        // drawnAt keeps just the last position of a quad, so a repeat shows up here: the sequence
        // would be longer than the number of quads drawn.
        EXPECT_EQ(std::count_if(drawnAt.begin(), drawnAt.end(), [](int k) { return k >= 0; }),
                  static_cast<long>(drawn.sequence.size()));
    }
}

TEST(DrawListBatching, ItemsOffTheTargetAreNotDrawn) {
    RecordingDevice device(200, 100);
    DrawList list;
    list.Begin(PixelCamera(), 1);
    list.AddTexturedQuad({}, {-50, 10, 20, 20});  // left of the target
    list.AddTexturedQuad({}, {10, 150, 20, 20});  // below it
    list.AddTexturedQuad({}, {190, 90, 20, 20});  // reaching into its corner
    list.Flush(device);
    // The item count includes the two quads that were dropped, while the triangle count covers
    // what was sent: two for the remaining quad.
    EXPECT_EQ(list.Stats().items, 3);
    EXPECT_EQ(list.Stats().triangles, 2);
    ASSERT_EQ(device.calls.size(), 1u);
    // The corner quad reaches past the edge to (210, 110) but is still sent whole.
    EXPECT_EQ(device.calls[0].vertices.size(), 4u);
}

TEST(DrawListBatching, PackedTexturesDrawFromTheirPageInOneCall) {
    RecordingDevice device(200, 100);
    const std::vector<uint8_t> pixels(8 * 4 * 4, 255);
    TextureId first = device.CreateTexture(8, 4, pixels);
    TextureId second = device.CreateTexture(8, 4, pixels);
    const TextureRegion region = device.RegionOf(second);
    ASSERT_NE(region.texture, second) << "small textures are packed";
    DrawList list;
    list.Begin(PixelCamera(), 1);
    DrawParams a, b;
    a.texture = first;
    b.texture = second;
    // Stacked on one spot, with a plain quad between them: still only the page and none.
    list.AddTexturedQuad(a, {0, 0, 10, 10});
    list.AddTexturedQuad({}, {0, 0, 10, 10});
    // Starts at x 40, clear of the plain quad that ends at 10, so it may be drawn before that quad
    // and join the first call.
    list.AddTexturedQuad(b, {40, 0, 10, 10});
    list.Flush(device);
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(device.calls[0].texture, region.texture);
    ASSERT_EQ(device.calls[0].vertices.size(), 8u);
    // The second quad's corners span exactly its region of the page.
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    // Vertices 0 to 3 belong to the first quad. Taking the minimum and maximum over 4 to 7 makes
    // the check independent of corner order.
    for (size_t v = 4; v < 8; ++v) {
        const DeviceVertex& dv = device.calls[0].vertices[v];
        u0 = std::min(u0, dv.u);
        v0 = std::min(v0, dv.v);
        u1 = std::max(u1, dv.u);
        v1 = std::max(v1, dv.v);
    }
    EXPECT_FLOAT_EQ(u0, region.u0);
    EXPECT_FLOAT_EQ(v0, region.v0);
    EXPECT_FLOAT_EQ(u1, region.u1);
    EXPECT_FLOAT_EQ(v1, region.v1);
}

}  // namespace
}  // namespace engine
