/*
 * Checks NeatTriangulator, which cuts an outline given point by point into triangles. It uses two
 * area sums as the yardstick: the shoelace area of the outline and the summed area of the
 * triangles. It checks both windings, the vertex order of a single triangle, and the n - 2
 * triangle count on large convex and random star-shaped outlines. It also covers outlines that are
 * rejected, fewer than three points, repeated points, and that arbitrary self-crossing input still
 * ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "org/brenlo/tavix/geom/NeatTriangulator.h"

namespace tavix {
namespace {

using Outline = std::vector<std::array<float, 2>>;

// Points are added in outline order; the caller still has to call triangulate.
NeatTriangulator triangulatorOf(const Outline& outline) {
    NeatTriangulator t;
    for (auto [x, y] : outline) {
        t.addPolyPoint(x, y);
    }
    return t;
}

// p trails q and starts at the last vertex, so the closing edge is included. The absolute value
// makes the result the same for either winding.
double shoelaceArea(const Outline& outline) {
    double a = 0;
    for (std::size_t p = outline.size() - 1, q = 0; q < outline.size(); p = q++) {
        a += double(outline[p][0]) * outline[q][1] - double(outline[q][0]) * outline[p][1];
    }
    return std::abs(a) / 2;
}

// Takes the Triangulator base so it serves any triangulator. Each triangle's area is half the
// absolute cross product of its two edges from corner a, so it does not depend on the corner
// order.
double trianglesArea(const Triangulator& t) {
    double total = 0;
    for (int i = 0; i < t.getTriangleCount(); ++i) {
        auto a = t.getTrianglePoint(i, 0), b = t.getTrianglePoint(i, 1), c = t.getTrianglePoint(i, 2);
        total += std::abs((double(b[0]) - a[0]) * (double(c[1]) - a[1]) - (double(b[1]) - a[1]) * (double(c[0]) - a[0])) / 2;
    }
    return total;
}

TEST(NeatTriangulator, SquareInEitherDirectionGivesTwoTriangles) {
    Outline square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (bool reversed : {false, true}) {
        Outline outline = square;
        if (reversed) std::reverse(outline.begin(), outline.end());
        NeatTriangulator t = triangulatorOf(outline);
        // Both windings must be accepted and give the same 100 square units.
        EXPECT_TRUE(t.triangulate());
        EXPECT_EQ(t.getTriangleCount(), 2);
        EXPECT_DOUBLE_EQ(trianglesArea(t), 100.0);
    }
}

TEST(NeatTriangulator, SingleTriangleStartsFromTheLastVertex) {
    NeatTriangulator t = triangulatorOf({{0, 0}, {6, 0}, {0, 6}});
    ASSERT_TRUE(t.triangulate());
    ASSERT_EQ(t.getTriangleCount(), 1);
    // The one triangle starts at the third point added, (0, 6), then runs on through (0, 0) and
    // (6, 0).
    EXPECT_EQ(t.getTrianglePoint(0, 0), (std::array<float, 2>{0, 6}));
    EXPECT_EQ(t.getTrianglePoint(0, 1), (std::array<float, 2>{0, 0}));
    EXPECT_EQ(t.getTrianglePoint(0, 2), (std::array<float, 2>{6, 0}));
}

TEST(NeatTriangulator, ConvexOutlineOf150VerticesGives148Triangles) {
    Outline circle;
    for (int i = 0; i < 150; ++i) {
        double a = 2 * std::numbers::pi * i / 150;
        circle.push_back({float(500 + 400 * std::cos(a)), float(500 + 400 * std::sin(a))});
    }
    NeatTriangulator t = triangulatorOf(circle);
    EXPECT_TRUE(t.triangulate());
    // A simple outline of n vertices gives n - 2 triangles: 150 - 2 = 148.
    EXPECT_EQ(t.getTriangleCount(), 148);
    EXPECT_NEAR(trianglesArea(t), shoelaceArea(circle), 1e-6 * shoelaceArea(circle));
}

TEST(NeatTriangulator, RejectedOutlines) {
    struct Case {
        const char* name;
        Outline outline;
        int trianglesBeforeRejection;
    };
    // triangulate returns false, but any triangles cut before the failure stay counted: none for
    // three points on a line, and one for the crossed quadrilateral.
    for (const Case& c : {Case{"three collinear points", {{0, 0}, {5, 0}, {10, 0}}, 0},
                          Case{"crossed quadrilateral", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 1}}) {
        NeatTriangulator t = triangulatorOf(c.outline);
        EXPECT_FALSE(t.triangulate()) << c.name;
        EXPECT_EQ(t.getTriangleCount(), c.trianglesBeforeRejection) << c.name;
    }
}

TEST(NeatTriangulator, FewerThanThreePointsIsCompleteWithNoTriangles) {
    NeatTriangulator t = triangulatorOf({{0, 0}, {5, 5}});
    // With fewer than three points there is nothing to cut, and this counts as success.
    EXPECT_TRUE(t.triangulate());
    EXPECT_EQ(t.getTriangleCount(), 0);
}

TEST(NeatTriangulator, RepeatedPointsArePulledApart) {
    // The repeated corner is stored 1E-6 higher, which leaves a thin triangle instead of a flat one.
    NeatTriangulator thin = triangulatorOf({{0, 0}, {10, 0}, {0, 0}});
    ASSERT_TRUE(thin.triangulate());
    ASSERT_EQ(thin.getTriangleCount(), 1);
    std::vector<std::array<float, 2>> corners;
    for (int k = 0; k < 3; ++k) corners.push_back(thin.getTrianglePoint(0, k));
    std::sort(corners.begin(), corners.end());
    EXPECT_EQ(corners, (std::vector<std::array<float, 2>>{{0, 0}, {0, 1E-6f}, {10, 0}}));

    // At y = 100 the raise is below the float resolution: the points still coincide and nothing is an ear.
    NeatTriangulator flat = triangulatorOf({{0, 100}, {10, 100}, {0, 100}});
    EXPECT_FALSE(flat.triangulate());
    EXPECT_EQ(flat.getTriangleCount(), 0);
}

// Vertices in order of angle around a centre, with every gap between angles below half a turn, make a
// star-shaped and therefore simple outline for any radii.
Outline randomSimpleOutline(std::mt19937& rng) {
    std::uniform_int_distribution<int> countDist(3, 60);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Between 3 and 60 vertices, both ends included.
    int n = countDist(rng);
    Outline outline;
    for (int i = 0; i < n; ++i) {
        // Vertex i lies in the first 80% of its own sector of 2π / n, so the angles keep
        // increasing around the centre (300, 300).
        double angle = 2 * std::numbers::pi * (i + 0.8 * unit(rng)) / n;
        // Radius from 20 to 200, so the outline stays within 100 to 500 on each axis.
        double r = 20 + 180 * unit(rng);
        outline.push_back({float(300 + r * std::cos(angle)), float(300 + r * std::sin(angle))});
    }
    // Half of the outlines are reversed, so both windings are tried.
    if (unit(rng) < 0.5) std::reverse(outline.begin(), outline.end());
    return outline;
}

TEST(NeatTriangulator, RandomSimpleOutlinesAreCoveredExactly) {
    // A fixed seed makes every run draw the same 300 outlines.
    std::mt19937 rng(20261213);
    for (int round = 0; round < 300; ++round) {
        Outline outline = randomSimpleOutline(rng);
        double area = shoelaceArea(outline);
        NeatTriangulator t = triangulatorOf(outline);
        ASSERT_TRUE(t.triangulate()) << "round " << round;
        EXPECT_EQ(t.getTriangleCount(), int(outline.size()) - 2) << "round " << round;
        // A relative tolerance, because the outlines range widely in size.
        EXPECT_NEAR(trianglesArea(t), area, 1e-4 * area) << "round " << round;
    }
}

TEST(NeatTriangulator, ArbitraryOutlinesAlwaysEnd) {
    // Random points in random order are mostly self-intersecting: each run must still end,
    // with at most n - 2 triangles.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(0, 100);
    for (int round = 0; round < 200; ++round) {
        // n cycles from 3 to 42.
        int n = 3 + round % 40;
        NeatTriangulator t;
        for (int i = 0; i < n; ++i) t.addPolyPoint(coord(rng), coord(rng));
        // The result is ignored: only that the call returns and the n - 2 bound matter here.
        t.triangulate();
        EXPECT_LE(t.getTriangleCount(), n - 2);
    }
}

}  // namespace
}  // namespace tavix
