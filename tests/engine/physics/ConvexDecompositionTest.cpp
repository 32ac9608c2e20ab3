/*
 * Tests the splitting of polygon outlines into small convex pieces against independent geometry
 * helpers. Area, StrictlyConvex and InsideConvex judge the pieces, InsideOutline judges the source
 * outline, and Circle and Comb generate larger inputs. Pieces are expected counter-clockwise
 * whatever the direction of the input, and the convexity and inside checks depend on that.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ConvexDecomposition.h"

using engine::Cross;
using engine::DecomposeConvex;
using engine::Vec2;

namespace {

// Signed shoelace area: positive for counter-clockwise, negative for clockwise. The unit square
// sums to 2 and gives 1. An empty list gives 0, as the loop never runs.
float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += Cross(p[j], p[i]);
    return a / 2;
}

// Each corner must turn left. Collinear or repeated points give a cross product of 0 and fail too,
// as does any clockwise corner.
bool StrictlyConvex(const std::vector<Vec2>& p) {
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Cross(p[i] - p[(i + n - 1) % n], p[(i + 1) % n] - p[i]) <= 0) return false;
    return true;
}

// Expects counter-clockwise order; a point on an edge counts as inside.
bool InsideConvex(const std::vector<Vec2>& p, Vec2 q) {
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Cross(p[(i + 1) % n] - p[i], q - p[i]) < 0) return false;
    return true;
}

// Counts the edges crossed by a ray towards positive x; an odd number means inside. It works for
// either direction of the outline.
bool InsideOutline(const std::vector<Vec2>& outline, Vec2 q) {
    bool in = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        Vec2 a = outline[i], b = outline[j];
        // Comparing with > on both ends counts a shared corner once and skips horizontal edges, so
        // the division never has a zero divisor.
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

struct Outline {
    const char* name;
    std::vector<Vec2> points;
};

std::vector<Vec2> Circle(int corners, bool clockwise) {
    std::vector<Vec2> p;
    for (int i = 0; i < corners; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        p.push_back({std::cos(a), clockwise ? -std::sin(a) : std::sin(a)});
    }
    return p;
}

// Counter-clockwise comb: a bar of height 1 with teeth one wide and one apart reaching to 2. Six
// teeth give 24 points, a width of 11 and an area of 17.
std::vector<Vec2> Comb(int teeth) {
    std::vector<Vec2> p{{0, 0}, {static_cast<float>(2 * teeth - 1), 0}};
    for (int t = teeth - 1; t >= 0; --t) {
        float x = static_cast<float>(2 * t);
        p.push_back({x + 1, 2});
        p.push_back({x, 2});
        // The leftmost tooth has no gap after it; the outline closes down its left side.
        if (t > 0) {
            p.push_back({x, 1});
            p.push_back({x - 1, 1});
        }
    }
    return p;
}

// Every outline splits into convex, counter-clockwise pieces of at most 8 corners that cover
// exactly the outline: the areas add up and sample points agree.
TEST(ConvexDecomposition, CoversTheOutlineWithSmallConvexPieces) {
    const Outline outlines[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"clockwise L", {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}}},
        {"twenty-gon", Circle(20, false)},
        {"clockwise fifty-gon", Circle(50, true)},
        {"comb", Comb(6)},
        {"square with repeated and collinear points",
         {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
    };
    for (const Outline& o : outlines) {
        SCOPED_TRACE(o.name);
        std::vector<std::vector<Vec2>> pieces;
        ASSERT_TRUE(DecomposeConvex(o.points, 8, 1e-4f, pieces));
        float total = 0;
        for (const auto& piece : pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(StrictlyConvex(piece));
            total += Area(piece);
        }
        // Equal areas alone could hide an overlap that makes up for a gap, hence the samples
        // below.
        EXPECT_NEAR(total, std::abs(Area(o.points)), 1e-3f);
        // Samples lie near odd multiples of 0.05, off the outlines' axis-aligned edges, where the
        // two inside tests may disagree. The ranges span the widest and tallest outlines.
        for (float x = -1.05f; x < 12; x += 0.1f)
            for (float y = -1.05f; y < 3.2f; y += 0.1f) {
                Vec2 q{x, y};
                bool covered = std::any_of(pieces.begin(), pieces.end(),
                                           [&](auto& piece) { return InsideConvex(piece, q); });
                ASSERT_EQ(covered, InsideOutline(o.points, q)) << x << "," << y;
            }
    }
}

TEST(ConvexDecomposition, ConvexOutlineWithinTheLimitStaysOnePiece) {
    std::vector<std::vector<Vec2>> pieces;
    ASSERT_TRUE(DecomposeConvex(Circle(8, true), 8, 1e-4f, pieces));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 8u);
    EXPECT_GT(Area(pieces[0]), 0) << "turned counter-clockwise";
}

TEST(ConvexDecomposition, RefusesOutlinesWithoutAreaOrCrossingThemselves) {
    const Outline bad[] = {
        {"two points", {{0, 0}, {1, 0}}},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}, {1, 0}}},
        {"within the weld", {{0, 0}, {1e-5f, 0}, {0, 1e-5f}}},
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}},
    };
    for (const Outline& o : bad) {
        SCOPED_TRACE(o.name);
        // Starts with a leftover piece to show that a refusal also clears the output.
        std::vector<std::vector<Vec2>> pieces{{{1, 1}}};
        EXPECT_FALSE(DecomposeConvex(o.points, 8, 1e-4f, pieces));
        EXPECT_TRUE(pieces.empty());
    }
}

}  // namespace
