/*
 * Feeds randomly generated outlines from fixed seeds to the neat, basic and mann triangulators.
 * Outlines from starPolygon must triangulate completely in both windings. They must give at most n
 * - 2 triangles whose summed area matches the shoelace area. An OverTriangulator built from each
 * result must give six triangles for each one, with the same area. For outlines from
 * scatteredPolygon, empty ones included, only the count bound and finite coordinates are required,
 * plus a MannTriangulator run in which the later half of the points forms a hole.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include "RandomPolygons.h"
#include "TriangleArea.h"
#include "org/brenlo/tavix/geom/BasicTriangulator.h"
#include "org/brenlo/tavix/geom/MannTriangulator.h"
#include "org/brenlo/tavix/geom/NeatTriangulator.h"
#include "org/brenlo/tavix/geom/OverTriangulator.h"

namespace tavix {
namespace {

// If bothWindings is false, the reversed run is skipped; every entry below sets it to true.
struct Kind {
    const char* name;
    std::function<std::unique_ptr<Triangulator>()> make;
    bool bothWindings;
};

const Kind kinds[] = {
    {"neat", [] { return std::make_unique<NeatTriangulator>(); }, true},
    {"basic", [] { return std::make_unique<BasicTriangulator>(); }, true},
    {"mann", [] { return std::make_unique<MannTriangulator>(); }, true},
};

// Points are added as consecutive x, y pairs, and a trailing odd value is ignored. The result of
// triangulate comes back through complete, and the triangulator is returned so that its triangles
// can be read.
std::unique_ptr<Triangulator> run(const Kind& kind, const std::vector<float>& xy, bool& complete) {
    auto t = kind.make();
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        t->addPolyPoint(xy[i], xy[i + 1]);
    }
    complete = t->triangulate();
    return t;
}

TEST(TriangulatorProperty, SimpleOutlinesKeepTheirArea) {
    std::mt19937 rng(20261213);
    std::uniform_int_distribution<int> size(3, 40);
    for (int round = 0; round < 400; ++round) {
        std::vector<float> xy = testing::starPolygon(rng, size(rng), 20, 20);
        double area = testing::outlineArea(xy);
        int n = static_cast<int>(xy.size() / 2);
        for (const Kind& kind : kinds) {
            for (bool reverse : {false, true}) {
                if (reverse && !kind.bothWindings) continue;
                bool complete = false;
                auto t = run(kind, reverse ? testing::reversed(xy) : xy, complete);
                ASSERT_TRUE(complete) << kind.name << " round " << round;
                // An n-vertex outline needs no more than n - 2 triangles to cover it.
                EXPECT_LE(t->getTriangleCount(), n - 2) << kind.name << " round " << round;
                // The tolerance is relative, 1e-4 of the outline's area, which leaves room for
                // float rounding in the triangle corners.
                ASSERT_NEAR(testing::triangulatedArea(*t), area, area * 1e-4) << kind.name << " round " << round;
                OverTriangulator over(*t);
                EXPECT_EQ(over.getTriangleCount(), t->getTriangleCount() * 6);
                EXPECT_NEAR(testing::triangulatedArea(over), area, area * 1e-4) << "over " << kind.name;
            }
        }
    }
}

TEST(TriangulatorProperty, AnyOutlineEndsWithBoundedTriangles) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> size(0, 25);
    for (int round = 0; round < 2000; ++round) {
        std::vector<float> xy = testing::scatteredPolygon(rng, size(rng));
        int n = static_cast<int>(xy.size() / 2);
        for (const Kind& kind : kinds) {
            bool complete = false;
            auto t = run(kind, xy, complete);
            // For fewer than two points n - 2 is negative, so the bound is clamped at zero.
            EXPECT_LE(t->getTriangleCount(), std::max(n - 2, 0)) << kind.name << " round " << round;
            for (int i = 0; i < t->getTriangleCount(); ++i) {
                auto p = t->getTrianglePoint(i, 0);
                ASSERT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1])) << kind.name << " round " << round;
            }
        }
        // Holes of any shape, too.
        MannTriangulator holed;
        for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
            // xy.size() / 2 / 2 * 2 is the offset of point n / 2. With 7 points the hole starts at
            // the fourth point, offset 6. With one point it starts at offset 0, which leaves the
            // outer outline empty.
            if (i == xy.size() / 2 / 2 * 2) holed.startHole();
            holed.addPolyPoint(xy[i], xy[i + 1]);
        }
        EXPECT_TRUE(holed.triangulate());
        EXPECT_LE(holed.getTriangleCount(), std::max(n, 0)) << "round " << round;
    }
}

}  // namespace
}  // namespace tavix
