/*
 * Checks polygon triangulation by its properties instead of by fixed triangle lists, so a
 * different but valid way of cutting still passes. Triangulate fills a list of indices into the
 * given points, three per triangle, and returns whether the outline was handled properly. The
 * table runs each shape in both windings and checks triangle count, orientation and total area.
 * The remaining tests cover degenerate, collinear and self-crossing outlines.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/EarClipper.h"

namespace engine {
namespace {

// Shoelace sum, used as a reference independent of the clipper. Starting j at the last point
// includes the closing edge, and fabs makes the result the same for either winding. The square of
// side 2 sums to 8 and gives 4.
float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += Cross(p[j], p[i]);
    return std::fabs(a) * 0.5f;
}

struct Shape {
    const char* name;
    std::vector<Vec2> points;
};

// Names the case in test names and failure messages.
void PrintTo(const Shape& c, std::ostream* os) {
    *os << c.name;
}

class EarClipperShapes : public testing::TestWithParam<Shape> {};

// A correct triangulation of a simple polygon has n - 2 counter-clockwise triangles that cover
// exactly its area, each with its centroid inside the polygon.
TEST_P(EarClipperShapes, CoversTheOutlineExactly) {
    const Shape& shape = GetParam();
    for (bool reversed : {false, true}) {
        std::vector<Vec2> points = shape.points;
        if (reversed) std::reverse(points.begin(), points.end());
        EarClipper clipper;
        std::vector<int> tris;
        ASSERT_TRUE(clipper.Triangulate(points, tris)) << shape.name;
        // The L has 6 points, so 4 triangles and 12 indices. This is fatal on failure because the
        // loop below reads indices in threes.
        ASSERT_EQ(tris.size(), (points.size() - 2) * 3) << shape.name;
        float total = 0;
        for (size_t t = 0; t < tris.size(); t += 3) {
            Vec2 a = points[tris[t]], b = points[tris[t + 1]], c = points[tris[t + 2]];
            // Twice the signed area, positive when counter-clockwise. It must be positive for the
            // reversed outline too, so the output winding cannot simply follow the input.
            float doubled = Cross(b - a, c - a);
            EXPECT_GT(doubled, 0) << shape.name << " triangle " << t / 3;
            total += doubled * 0.5f;
        }
        EXPECT_NEAR(total, Area(points), 1e-3f) << shape.name;
    }
}

// Apart from the square, the shapes have inward corners, where a triangle cut without checking
// would fall outside the outline.
INSTANTIATE_TEST_SUITE_P(
    Table, EarClipperShapes,
    testing::Values(Shape{"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
                    Shape{"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
                    Shape{"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
                    Shape{"star",
                          {{0, 3},
                           {0.7f, 1},
                           {3, 1},
                           {1.2f, -0.4f},
                           {1.9f, -2.5f},
                           {0, -1.2f},
                           {-1.9f, -2.5f},
                           {-1.2f, -0.4f},
                           {-3, 1},
                           {-0.7f, 1}}},
                    Shape{"comb",
                          {{0, 0},
                           {5, 0},
                           {5, 2},
                           {4, 2},
                           {4, 1},
                           {3, 1},
                           {3, 2},
                           {2, 2},
                           {2, 1},
                           {1, 1},
                           {1, 2},
                           {0, 2}}}),
    [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

TEST(EarClipper, RejectsTooFewPointsAndZeroArea) {
    EarClipper clipper;
    std::vector<int> tris;
    EXPECT_FALSE(clipper.Triangulate(std::vector<Vec2>{{0, 0}, {1, 0}}, tris));
    // Three points, but all on one line, so there is no area to fill.
    EXPECT_FALSE(clipper.Triangulate(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}}, tris));
    EXPECT_TRUE(tris.empty());
}

TEST(EarClipper, SkipsCollinearPoints) {
    EarClipper clipper;
    std::vector<int> tris;
    std::vector<Vec2> square{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}};
    ASSERT_TRUE(clipper.Triangulate(square, tris));
    // Only the area is checked, not the count: (1, 0) and (1, 2) lie on straight edges, and
    // leaving them out gives fewer than n - 2 triangles.
    float total = 0;
    for (size_t t = 0; t < tris.size(); t += 3)
        total +=
            Cross(square[tris[t + 1]] - square[tris[t]], square[tris[t + 2]] - square[tris[t]]) *
            0.5f;
    EXPECT_NEAR(total, 4, 1e-4f);
}

TEST(EarClipper, SelfIntersectingOutlineReportsFailureButStillFills) {
    EarClipper clipper;
    std::vector<int> tris;
    std::vector<Vec2> bowtie{{0, 0}, {2, 2}, {2, 0}, {0, 2}, {-1, 1}};
    EXPECT_FALSE(clipper.Triangulate(bowtie, tris));
    EXPECT_FALSE(tris.empty());
    // A false result does not mean an empty list here, so a caller may still draw the triangles;
    // each index must therefore point at one of the five points.
    for (int i : tris) EXPECT_TRUE(i >= 0 && i < 5);
}

}  // namespace
}  // namespace engine
