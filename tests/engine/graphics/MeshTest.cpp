/*
 * Builds meshes from polygons and raw triangles and tests what is derived from them: the
 * silhouette loops, the bounds and the triangle indices. Edges shared by two polygons vanish from
 * the silhouette, whatever channels the polygons have. Bad input is reported through a warning and
 * a return value, and the version shows whether a refused call left the mesh untouched.
 */
#include "engine/graphics/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/engine/graphics/GraphicsScenes.h"
#include "tests/engine/platform/TestSupport.h"

namespace engine {
namespace {

// Looks for the point anywhere in the loop, so the tests do not depend on which point the outline
// starts at or which way round it runs. The small distance allows for float rounding.
bool HasPoint(const std::vector<Vec2>& loop, Vec2 p) {
    return std::any_of(loop.begin(), loop.end(), [&](Vec2 q) { return (q - p).Length() < 1e-4f; });
}

TEST(Mesh, SilhouetteOfPartsMeetingAlongEdgesIsOneOutline) {
    auto mesh = enginetest::PieceMesh();
    // Stops the test unless there is exactly one loop, since the next line reads the first.
    ASSERT_EQ(mesh->Silhouette().size(), 1u);
    // Points in the middle of a straight side are kept: each side has joints at y -0.5 and 0.5,
    // and these four with the four corners make eight.
    const std::vector<Vec2>& loop = mesh->Silhouette()[0];
    // The four outer corners and the two points where the strips meet the body's sides.
    EXPECT_EQ(loop.size(), 8u);
    for (Vec2 corner : {Vec2{-1, -0.7f}, Vec2{1, -0.7f}, Vec2{1, 0.7f}, Vec2{-1, 0.7f},
                        Vec2{1, 0.5f}, Vec2{-1, -0.5f}})
        EXPECT_TRUE(HasPoint(loop, corner)) << corner.x << ", " << corner.y;
    // The rectangle is a lower left corner and a size: y runs from -0.7 up by 1.4 to 0.7.
    EXPECT_EQ(mesh->Bounds(), (Rect{-1, -0.7f, 2, 1.4f}));
}

TEST(Mesh, SeparatePartsAndHolesGiveOneLoopEach) {
    Mesh mesh;
    // Two boxes apart, and a square frame of four trapezoids sharing their slanted edges.
    mesh.AddPolygon(std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, MeshChannel::Main);
    mesh.AddPolygon(std::vector<Vec2>{{3, 0}, {4, 0}, {4, 1}, {3, 1}}, MeshChannel::Shade);
    // The frame runs from 10 to 13 around a hole from 11 to 12. This trapezoid and the next both
    // contain the edge between (13, 0) and (12, 1), one in each direction, so it is inside the
    // shape and in no outline.
    mesh.AddPolygon(std::vector<Vec2>{{10, 0}, {13, 0}, {12, 1}, {11, 1}}, MeshChannel::Main);
    mesh.AddPolygon(std::vector<Vec2>{{13, 0}, {13, 3}, {12, 2}, {12, 1}}, MeshChannel::Shade);
    mesh.AddPolygon(std::vector<Vec2>{{13, 3}, {10, 3}, {11, 2}, {12, 2}}, MeshChannel::Highlight);
    mesh.AddPolygon(std::vector<Vec2>{{10, 3}, {10, 0}, {11, 1}, {11, 2}}, MeshChannel::Main);
    ASSERT_EQ(mesh.Silhouette().size(), 4u);  // two boxes, the frame's outside and its hole
    for (const std::vector<Vec2>& loop : mesh.Silhouette()) EXPECT_EQ(loop.size(), 4u);
}

TEST(Mesh, BadInputIsRefusedWithAMessageAndLeavesTheMeshAlone) {
    platform_test::LogCapture log;
    Mesh mesh = Mesh::Rectangle({0, 0, 2, 1});
    // Taken after the rectangle is built, so that a change by any of the refused calls below would
    // show.
    uint64_t version = mesh.version();
    // Each call breaks one rule: two indices do not make a triangle, index 3 is past the last of
    // three vertices, a coordinate is not a number, and two points do not make a polygon.
    EXPECT_FALSE(mesh.Set({{{0, 0}}, {{1, 0}}, {{0, 1}}}, {0, 1}));
    EXPECT_FALSE(mesh.Set({{{0, 0}}, {{1, 0}}, {{0, 1}}}, {0, 1, 3}));
    EXPECT_FALSE(mesh.Set({{{0, 0}}, {{1, 0}}, {{0, NAN}}}, {0, 1, 2}));
    EXPECT_FALSE(mesh.AddPolygon(std::vector<Vec2>{{0, 0}, {1, 1}}, MeshChannel::Main));
    EXPECT_EQ(mesh.version(), version);
    // Still the rectangle's two triangles of three indices each.
    EXPECT_EQ(mesh.indices().size(), 6u);
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"index 3"})) << log.Dump();
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"not a whole number of triangles"})) << log.Dump();
}

TEST(Mesh, PolygonsAddedTogetherMakeTheSameMeshAsOneByOne) {
    auto single = enginetest::PieceMesh();
    Mesh together;
    // The same parts in the same order as PieceMesh adds them. The order matters, because vertices
    // and indices are compared position by position.
    const std::vector<MeshPolygon> parts{
        {{{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}}, MeshChannel::Main},
        {{{-1, 0.5f}, {1, 0.5f}, {1, 0.7f}, {-1, 0.7f}}, MeshChannel::Highlight},
        {{{-1, -0.7f}, {1, -0.7f}, {1, -0.5f}, {-1, -0.5f}}, MeshChannel::Shade}};
    // An empty result means that no polygon was refused.
    EXPECT_FALSE(together.AddPolygons(parts).has_value());
    EXPECT_EQ(together.indices(), single->indices());
    ASSERT_EQ(together.vertices().size(), single->vertices().size());
    for (size_t i = 0; i < together.vertices().size(); ++i) {
        EXPECT_EQ(together.vertices()[i].position, single->vertices()[i].position);
        EXPECT_EQ(together.vertices()[i].channel, single->vertices()[i].channel);
    }
    EXPECT_EQ(together.Silhouette(), single->Silhouette());
    EXPECT_EQ(together.Bounds(), single->Bounds());
}

TEST(Mesh, PolygonsAddedTogetherNameTheFirstBadOneAndKeepTheGoodOnes) {
    platform_test::LogCapture log;
    Mesh mesh;
    const std::vector<MeshPolygon> parts{{{{0, 0}, {1, 0}, {1, 1}}, MeshChannel::Main},
                                         {{{0, 0}, {1, 1}}, MeshChannel::Main},
                                         {{{2, 0}, {3, 0}, {3, 1}}, MeshChannel::Main},
                                         {{{5, 0}, {6, 0}}, MeshChannel::Main}};
    // Polygons 1 and 3 are both too short, and the result names only the first. Polygon 2 is still
    // added, so a bad one does not end the call.
    EXPECT_EQ(mesh.AddPolygons(parts), std::optional<size_t>{1});
    EXPECT_EQ(mesh.indices().size(), 6u) << "the two triangles stay";
    // The refused last polygon reaches x 6; a width of 3 shows that its points were left out.
    EXPECT_EQ(mesh.Bounds(), (Rect{0, 0, 3, 1}));
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"at least 3 points"})) << log.Dump();
}

}  // namespace
}  // namespace engine
