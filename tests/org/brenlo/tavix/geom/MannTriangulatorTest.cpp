/*
 * Tests a triangulator that takes an outline followed by holes, each started by startHole(). It
 * covers bridging a hole into the outline, both windings of outline and hole, empty and too-short
 * input, and a repeated point. It also checks that each run appends triangles to those already
 * made, and that reset() drops the points queued so far.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "TriangleArea.h"
#include "org/brenlo/tavix/geom/MannTriangulator.h"

namespace tavix {
namespace {

void add(MannTriangulator& t, std::initializer_list<float> coords) {
    // Reads the list two values at a time, dropping an odd trailing value.
    for (auto it = coords.begin(); it + 1 < coords.end(); it += 2) {
        t.addPolyPoint(it[0], it[1]);
    }
}

// A triangle whose centroid lies strictly inside the square (3, 3)-(7, 7) covers the hole.
bool coversTheHole(const MannTriangulator& t, int tri) {
    float cx = 0, cy = 0;
    for (int i = 0; i < 3; ++i) {
        cx += t.getTrianglePoint(tri, i)[0] / 3;
        cy += t.getTrianglePoint(tri, i)[1] / 3;
    }
    // A centroid inside (3, 3)-(7, 7) means the triangle lies over the hole.
    return cx > 3 && cx < 7 && cy > 3 && cy < 7;
}

TEST(MannTriangulator, BridgesAHoleIntoTheOutline) {
    MannTriangulator t;
    add(t, {0, 0, 10, 0, 10, 10, 0, 10});
    t.startHole();
    add(t, {3, 3, 3, 7, 7, 7, 7, 3});
    ASSERT_TRUE(t.triangulate());
    // Ten ring points after the bridge: eight triangles around the hole, the bridge from (0, 0) to (3, 3)
    // an edge of two of them.
    EXPECT_EQ(t.getTriangleCount(), 8);
    // The first triangle starts along the bridge from (0, 0) to (3, 3).
    EXPECT_EQ(t.getTrianglePoint(0, 0), (std::array<float, 2>{0, 0}));
    EXPECT_EQ(t.getTrianglePoint(0, 1), (std::array<float, 2>{3, 3}));
    // The 100 of the square minus the 16 of the hole.
    EXPECT_NEAR(testing::triangulatedArea(t), 84, 1e-3);
    for (int i = 0; i < t.getTriangleCount(); ++i) {
        EXPECT_FALSE(coversTheHole(t, i)) << "triangle " << i;
    }
}

TEST(MannTriangulator, OutlinesWithoutUsableHoles) {
    struct Case {
        const char* name;
        std::vector<std::vector<float>> rings;  // the outline, then holes
        int triangles;
        double area;
    };
    const Case cases[] = {
        {"square", {{0, 0, 10, 0, 10, 10, 0, 10}}, 2, 100},
        // Either winding: the outline is turned its way first, and a hole against it.
        {"square the other way round", {{0, 10, 10, 10, 10, 0, 0, 0}}, 2, 100},
        {"an L the other way round", {{0, 10, 10, 10, 10, 6, 4, 6, 4, 0, 0, 0}}, 4, 64},
        {"a hole in the outline's own winding", {{0, 0, 10, 0, 10, 10, 0, 10}, {3, 3, 7, 3, 7, 7, 3, 7}}, 8, 84},
        {"outline and hole both the other way round",
         {{0, 10, 10, 10, 10, 0, 0, 0}, {3, 3, 7, 3, 7, 7, 3, 7}}, 8, 84},
        {"an empty hole", {{0, 0, 10, 0, 10, 10, 0, 10}, {}}, 2, 100},
        {"two points", {{0, 0, 10, 0}}, 0, 0},
        {"nothing", {{}}, 0, 0},
    };
    for (const Case& c : cases) {
        MannTriangulator t;
        for (std::size_t ring = 0; ring < c.rings.size(); ++ring) {
            if (ring > 0) t.startHole();
            // Feeds each ring in pairs; an empty ring after startHole() adds no points.
            for (std::size_t i = 0; i + 1 < c.rings[ring].size(); i += 2) {
                t.addPolyPoint(c.rings[ring][i], c.rings[ring][i + 1]);
            }
        }
        // triangulate() is expected to return true even for two points or no points, which give
        // zero triangles.
        EXPECT_TRUE(t.triangulate()) << c.name;
        EXPECT_EQ(t.getTriangleCount(), c.triangles) << c.name;
        EXPECT_NEAR(testing::triangulatedArea(t), c.area, 1e-3) << c.name;
    }
}

TEST(MannTriangulator, ARepeatedPointIsNudgedAndTheWalkEnds) {
    MannTriangulator t;
    // (0, 0) is given twice. The area is allowed within 0.2 of 50 because the repeated point is
    // nudged.
    add(t, {0, 0, 0, 0, 10, 0, 0, 10});
    ASSERT_TRUE(t.triangulate());
    EXPECT_LE(t.getTriangleCount(), 2);
    EXPECT_NEAR(testing::triangulatedArea(t), 50, 0.2);
}

TEST(MannTriangulator, EachRunAppendsAndResetDropsWhatWasAdded) {
    MannTriangulator t;
    add(t, {0, 0, 10, 0, 10, 10, 0, 10});
    t.triangulate();
    add(t, {0, 0, 4, 0, 0, 4});
    t.triangulate();
    // The square's 2 triangles from the first run are kept, and the new one adds area 8: 3
    // triangles and 108 in all.
    EXPECT_EQ(t.getTriangleCount(), 3);
    EXPECT_NEAR(testing::triangulatedArea(t), 108, 1e-3);

    add(t, {0, 0, 50, 0, 50, 50});
    t.startHole();
    add(t, {1, 1, 2, 2, 1, 2});
    // reset() drops the queued outline and hole but not the triangles already made, so this run
    // adds one triangle of area 2: 4 triangles and 110.
    t.reset();
    add(t, {0, 0, 2, 0, 0, 2});
    t.triangulate();
    EXPECT_EQ(t.getTriangleCount(), 4);
    EXPECT_NEAR(testing::triangulatedArea(t), 110, 1e-3);
    // Only indices 0 to 3 exist.
    EXPECT_THROW(t.getTrianglePoint(4, 0), std::out_of_range);
}

}  // namespace
}  // namespace tavix
