/*
 * Feeds shapes to a draw list and inspects what comes out: how many calls, in what order, and
 * where the vertices land. A frame runs Begin, then the Add calls, then Flush, which sorts and
 * batches the items and empties the list but leaves the statistics readable. The shared camera
 * makes expected pixels easy to work out: at scale 1, x is 100 + 10 * world x and y is 50 - 10 *
 * world y. The last test measures heap allocations instead of output.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RecordingDevice.h"
#include "engine/render/DrawList.h"
#include "tests/support/CountingAllocator.h"

namespace engine {
namespace {

using testing_support::RecordingDevice;

OrthoCamera Camera() {
    OrthoCamera camera;
    camera.position = {0, 0, -10};
    camera.orthographicSize = 5;
    camera.viewportWidth = 200;
    camera.viewportHeight = 100;  // 10 pixels per unit
    return camera;
}

// Centre of the vertices of one geometry call, in device pixels.
Vec2 Centroid(const RecordingDevice::Call& call) {
    // Averages the vertices, so the call must hold at least one. For a lone quad the result is its
    // centre.
    Vec2 sum;
    for (const DeviceVertex& v : call.vertices) sum += Vec2{v.x, v.y};
    return sum / static_cast<float>(call.vertices.size());
}

// The circles fill a grid of 40 columns by 25 rows with centres from (-10, -5) to (9.5, 4.6), all
// on the target, so none is dropped. As they share one texture, overlap between neighbours does
// not split the batch.
TEST(DrawList, ThousandCirclesWithOneTextureAreOneCall) {
    RecordingDevice device(200, 100);
    TextureId marble = device.CreateRenderTarget(8, 8);
    DrawList list;
    list.Begin(Camera(), 1);
    DrawParams params;
    params.texture = marble;
    for (int i = 0; i < 1000; ++i)
        list.AddCircle(
            params, {static_cast<float>(i % 40) * 0.5f - 10, static_cast<float>(i / 40) * 0.4f - 5},
            0.3f, colors::kWhite);
    EXPECT_EQ(list.ItemCount(), 1000u);
    list.Flush(device);
    ASSERT_EQ(device.calls.size(), 1u);
    EXPECT_EQ(device.calls[0].texture, marble);
    EXPECT_EQ(list.Stats().geometryCalls, 1);
    EXPECT_EQ(list.Stats().items, 1000);
    EXPECT_EQ(list.Stats().triangles * 3, static_cast<int>(device.calls[0].indices.size()));
    EXPECT_EQ(list.ItemCount(), 0u);
}

TEST(DrawList, TextureChangesSplitBatchesInDrawOrder) {
    RecordingDevice device(200, 100);
    TextureId a = device.CreateRenderTarget(4, 4);
    TextureId b = device.CreateRenderTarget(4, 4);
    DrawList list;
    list.Begin(Camera(), 1);
    DrawParams pa, pb;
    pa.texture = a;
    pb.texture = b;
    // a a b | a : three runs. The layer-1 item sorts after everything on layer 0 and lies
    // over b, so it cannot join the first run.
    DrawParams late = pa;
    late.sortingLayer = 1;
    // Submitted first though it must be drawn last, so the expected calls cannot come from
    // submission order alone.
    list.AddTexturedQuad(late, {2, 0, 1, 1});
    list.AddTexturedQuad(pa, {0, 0, 1, 1});
    list.AddTexturedQuad(pa, {1, 0, 1, 1});
    list.AddTexturedQuad(pb, {2, 0, 1, 1});
    list.Flush(device);
    ASSERT_EQ(device.calls.size(), 3u);
    EXPECT_EQ(device.calls[0].texture, a);
    EXPECT_EQ(device.calls[0].indices.size(), 12u);
    EXPECT_EQ(device.calls[1].texture, b);
    EXPECT_EQ(device.calls[2].texture, a);
}

TEST(DrawList, SortsBySpaceLayerOrderThenSubmission) {
    struct Submitted {
        DrawSpace space;
        int layer;
        int order;
    };
    // Each item gets its own texture so each becomes its own call, and all cover the whole
    // target, so none may move past another: the call order is the draw order.
    const Submitted items[] = {
        {DrawSpace::Screen, -5, 0},  // 5: screen space draws over all world items
        {DrawSpace::World, 2, 0},    // 4
        {DrawSpace::World, 0, 3},    // 2
        {DrawSpace::World, 0, -1},   // 0
        {DrawSpace::World, 0, 3},    // 3: same key as item 2, submitted later
        {DrawSpace::World, 0, 0},    // 1
    };
    // Call index expected for each item, in submission order: the first item is drawn sixth. Its
    // layer of -5 is the lowest in the table, which shows that space is compared before layer.
    const int expectedRank[] = {5, 4, 2, 0, 3, 1};
    RecordingDevice device(200, 100);
    DrawList list;
    list.Begin(Camera(), 1);
    std::vector<TextureId> textures;
    for (const Submitted& s : items) {
        DrawParams p;
        p.space = s.space;
        p.sortingLayer = s.layer;
        p.orderInLayer = s.order;
        p.texture = device.CreateRenderTarget(1, 1);
        textures.push_back(p.texture);
        list.AddTexturedQuad(
            p, s.space == DrawSpace::World ? Rect{-10, -5, 20, 10} : Rect{0, 0, 200, 100});
    }
    list.Flush(device);
    ASSERT_EQ(device.calls.size(), 6u);
    for (size_t i = 0; i < textures.size(); ++i)
        EXPECT_EQ(device.calls[expectedRank[i]].texture, textures[i]) << "item " << i;
}

TEST(DrawList, WorldAndScreenItemsLandOnTheRightPixels) {
    RecordingDevice device(400, 200);
    DrawList list;
    // The camera still works in logical pixels, 200 x 100, while the device has 400 x 200. One
    // world unit therefore covers 20 device pixels.
    list.Begin(Camera(), 2);  // HiDPI: 2 device pixels per logical pixel
    DrawParams world;
    world.texture = device.CreateRenderTarget(1, 1);
    list.AddTexturedQuad(world, {-1, -1, 2, 2});  // the world origin, at the viewport centre
    DrawParams screen;
    screen.space = DrawSpace::Screen;
    list.AddTexturedQuad(screen, {0, 0, 10, 10});  // bottom-left corner of the screen
    list.Flush(device);
    ASSERT_EQ(device.calls.size(), 2u);
    // They do not overlap, so either may be drawn first.
    const bool worldFirst = device.calls[0].texture == world.texture;
    Vec2 w = Centroid(device.calls[worldFirst ? 0 : 1]);
    EXPECT_NEAR(w.x, 200, 1e-3f);
    EXPECT_NEAR(w.y, 100, 1e-3f);
    Vec2 s = Centroid(device.calls[worldFirst ? 1 : 0]);
    // The 10 x 10 logical square becomes 20 x 20 device pixels, so its centre is 10 in from the
    // left and 10 up from the bottom: 200 - 10 = 190.
    EXPECT_NEAR(s.x, 10, 1e-3f);
    EXPECT_NEAR(s.y, 190, 1e-3f);  // y flipped: bottom of the 200-pixel-high target
}

TEST(DrawList, TransformMovesAndScalesShapes) {
    RecordingDevice device(200, 100);
    DrawList list;
    list.Begin(Camera(), 1);
    DrawParams p;
    // Scale comes first, then rotation, then the move: (0.5, 0.5) becomes (1, 1), a quarter turn
    // gives (-1, 1), and adding (3, 2) gives (2, 3).
    p.transform = Transform2D::FromTRS({3, 2, 0}, 90, {2, 2, 1});
    list.AddTexturedQuad(p, {0, 0, 1, 1});  // local centre (0.5, 0.5) -> world (2, 3)
    list.Flush(device);
    ASSERT_EQ(device.calls.size(), 1u);
    Vec2 c = Centroid(device.calls[0]);
    EXPECT_NEAR(c.x, 100 + 2 * 10, 1e-3f);
    EXPECT_NEAR(c.y, 50 - 3 * 10, 1e-3f);
}

TEST(DrawList, CircleSegmentsFollowSizeOnScreen) {
    RecordingDevice device(200, 100);
    DrawList list;
    list.Begin(Camera(), 1);
    list.AddCircle({}, {0, 0}, 0.2f, colors::kWhite);  // 2 pixels across
    list.Flush(device);
    size_t small = device.calls.at(0).vertices.size();
    list.Begin(Camera(), 1);
    list.AddCircle({}, {0, 0}, 4, colors::kWhite);  // 80 pixels across
    list.Flush(device);
    // The device keeps the call from the first flush, so the second circle is call 1.
    size_t large = device.calls.at(1).vertices.size();
    EXPECT_GE(small, 16u);  // at least 8 segments, two vertices each (fill and fringe)
    EXPECT_GT(large, 3 * small);
}

TEST(DrawList, FringeFadesOutsideTheOutline) {
    RecordingDevice device(200, 100);
    DrawList list;
    list.Begin(Camera(), 1);
    DrawParams p;
    p.space = DrawSpace::Screen;
    list.AddConvexPolygon(p, std::vector<Vec2>{{10, 10}, {50, 10}, {50, 50}, {10, 50}},
                          {1, 0, 0, 1});
    list.Flush(device);
    ASSERT_EQ(device.calls.size(), 1u);
    int opaque = 0, clear = 0;
    for (const DeviceVertex& v : device.calls[0].vertices) {
        // The larger of the two axis distances from the centre is constant along a square outline,
        // here 20. Screen y 30 becomes pixel row 100 - 30 = 70.
        float d = std::max(std::fabs(v.x - 30), std::fabs(v.y - 70));
        if (v.color.a == 255) {
            ++opaque;
            EXPECT_NEAR(d, 19.5f, 1e-3f);  // half a pixel inside
        } else {
            ++clear;
            EXPECT_EQ(v.color.a, 0);
            EXPECT_NEAR(d, 20.5f, 1e-3f);  // half a pixel outside
        }
    }
    // Each corner yields one inner and one outer vertex, so alpha falls from 255 to 0 across one
    // pixel centred on the edge.
    EXPECT_EQ(opaque, 4);
    EXPECT_EQ(clear, 4);
}

TEST(DrawList, RejectsBadTrianglesAndEmptyShapes) {
    RecordingDevice device(200, 100);
    DrawList list;
    list.Begin(Camera(), 1);
    std::vector<DrawVertex> v{
        {{0, 0}, colors::kWhite, {}}, {{1, 0}, colors::kWhite, {}}, {{0, 1}, colors::kWhite, {}}};
    // Three vertices allow indices 0 to 2. These calls try an index past the end, a count that is
    // not a multiple of three, and a negative index.
    EXPECT_FALSE(list.AddTriangles({}, v, std::vector<int>{0, 1, 3}));
    EXPECT_FALSE(list.AddTriangles({}, v, std::vector<int>{0, 1}));
    EXPECT_FALSE(list.AddTriangles({}, v, std::vector<int>{0, -1, 2}));
    EXPECT_TRUE(list.AddTriangles({}, v, std::vector<int>{0, 1, 2}));
    // Rejection of these shapes is seen through the final item count: zero or NaN size, an empty
    // rectangle, a single point, two equal points, a negative width, and a polygon whose points
    // lie on one line.
    list.AddCircle({}, {0, 0}, 0, colors::kWhite);
    // NaN fails every ordered comparison, so a check for size <= 0 alone would not catch it.
    list.AddCircle({}, {0, 0}, std::nanf(""), colors::kWhite);
    list.AddRoundedRect({}, {0, 0, 0, 5}, 1, colors::kWhite);
    list.AddPolyline({}, std::vector<Vec2>{{0, 0}}, 1, colors::kWhite);
    list.AddPolyline({}, std::vector<Vec2>{{0, 0}, {0, 0}}, 1, colors::kWhite);
    list.AddPolyline({}, std::vector<Vec2>{{0, 0}, {1, 0}}, -1, colors::kWhite);
    list.AddConvexPolygon({}, std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}, colors::kWhite);
    EXPECT_FALSE(list.AddPolygon({}, std::vector<Vec2>{{0, 0}, {1, 1}}, colors::kWhite));
    EXPECT_EQ(list.ItemCount(), 1u);
}

TEST(DrawList, PolylineCoversItsWidthWithoutHoles) {
    // Triangles of a thick zig-zag must cover its centre line: probe points along it.
    RecordingDevice device(200, 100);
    DrawList list;
    list.Begin(Camera(), 1);
    std::vector<Vec2> zigzag{{-8, 0}, {-4, 3}, {0, -3}, {4, 3}, {8, 0}};
    for (bool round : {false, true})
        list.AddPolyline({}, zigzag, 0.8f, colors::kWhite, {.closed = false, .roundCaps = round});
    list.Flush(device);
    ASSERT_EQ(device.calls.size(), 1u);
    const auto& call = device.calls[0];
    // A point is covered when it lies on the same side of all three edges. Accepting all-positive
    // and all-negative signs makes the winding irrelevant, and zero lets points on an edge count.
    auto covered = [&](Vec2 p) {
        for (size_t t = 0; t < call.indices.size(); t += 3) {
            const DeviceVertex& a = call.vertices[call.indices[t]];
            const DeviceVertex& b = call.vertices[call.indices[t + 1]];
            const DeviceVertex& c = call.vertices[call.indices[t + 2]];
            // Triangles with three transparent corners paint nothing, so they must not count as
            // cover.
            if (a.color.a == 0 && b.color.a == 0 && c.color.a == 0) continue;
            float d1 = Cross({b.x - a.x, b.y - a.y}, {p.x - a.x, p.y - a.y});
            float d2 = Cross({c.x - b.x, c.y - b.y}, {p.x - b.x, p.y - b.y});
            float d3 = Cross({a.x - c.x, a.y - c.y}, {p.x - c.x, p.y - c.y});
            if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
        }
        return false;
    };
    // Recorded vertices are in device pixels, so the probes need the same mapping. The camera's
    // own transform fits because the list began with scale 1.
    Transform2D toPixel = Camera().WorldToPixel();
    // Steps of 0.05 give about 20 probes per segment, including its start, where a badly built
    // joint would leave a gap.
    for (size_t s = 0; s + 1 < zigzag.size(); ++s)
        for (float t = 0; t <= 1.0f; t += 0.05f) {
            Vec2 w = zigzag[s] + (zigzag[s + 1] - zigzag[s]) * t;
            Vec3 p = toPixel.Apply(w);
            EXPECT_TRUE(covered({p.x, p.y})) << "segment " << s << " t " << t;
        }
    // Far off the line nothing is drawn.
    Vec3 off = toPixel.Apply({0, 2.5f});
    // The nearest part of the zig-zag is about 3 units away, against a half width of 0.4. This
    // also shows that the cover test can fail.
    EXPECT_FALSE(covered({off.x, off.y}));
}

TEST(DrawList, WarmedUpFrameDoesNotAllocate) {
    // A recording device would grow its list of calls and spoil the allocation count.
    NullRenderDevice device(200, 100);
    DrawList list;
    std::vector<Vec2> path{{-5, 0}, {-2, 2}, {1, -1}, {4, 1}};
    std::vector<Vec2> star{{0, 3},     {0.7f, 1},      {3, 1},         {1.2f, -0.4f}, {1.9f, -2.5f},
                           {0, -1.2f}, {-1.9f, -2.5f}, {-1.2f, -0.4f}, {-3, 1},       {-0.7f, 1}};
    // The paths are built outside the lambda, so their own allocations stay out of the measured
    // frame.
    auto frame = [&] {
        list.Begin(Camera(), 1);
        for (int i = 0; i < 50; ++i) {
            DrawParams p;
            p.sortingLayer = 50 - i;  // reverse order forces a sort
            list.AddCircle(p, {static_cast<float>(i) * 0.2f - 5, 0}, 0.4f, colors::kWhite);
            list.AddPolyline(p, path, 0.3f, colors::kBlack, {.roundCaps = true});
            list.AddPolygon(p, star, colors::kWhite);
            list.AddRoundedRect(p, {0, 0, 3, 2}, 0.5f, colors::kWhite);
            list.AddGradientRect(p, {-5, -5, 10, 10}, colors::kWhite, colors::kBlack);
        }
        list.Flush(device);
    };
    // The first two frames let the list grow its storage. The counter is created after them, so it
    // sees just a repeat of the same work.
    frame();
    frame();
    testsupport::AllocationCounter allocations;
    frame();
    EXPECT_EQ(allocations.count(), 0);
}

}  // namespace
}  // namespace engine
