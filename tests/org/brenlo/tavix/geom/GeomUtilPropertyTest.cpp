#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "RandomPolygons.h"
#include "TriangleArea.h"
#include "org/brenlo/tavix/geom/GeomUtil.h"
#include "org/brenlo/tavix/geom/Polygon.h"

namespace tavix {
namespace {

Polygon box(float x1, float y1, float x2, float y2) {
    return Polygon{x1, y1, x2, y1, x2, y2, x1, y2};
}

double totalArea(const std::vector<std::unique_ptr<Shape>>& shapes) {
    double sum = 0;
    for (const auto& s : shapes) sum += testing::outlineArea(s->getPoints());
    return sum;
}

TEST(GeomUtilProperty, BoxesOverlappingAtACornerKeepTheirArea) {
    // The second box has one corner inside the first and the opposite one outside, in any direction. Both
    // boxes are wider than the probe at a crossing, which steps over anything narrower.
    std::mt19937 rng(1213);
    std::uniform_int_distribution<int> coord(11, 89);
    std::uniform_int_distribution<int> reach(101, 150);
    GeomUtil util;
    for (int round = 0; round < 300; ++round) {
        float ax = float(coord(rng)) / 10, ay = float(coord(rng)) / 10;  // a corner of B inside A = [0, 10]^2
        bool left = rng() % 2, up = rng() % 2;
        float bx = left ? -float(reach(rng)) / 10 + 10 : float(reach(rng)) / 10;
        float by = up ? -float(reach(rng)) / 10 + 10 : float(reach(rng)) / 10;
        Polygon a = box(0, 0, 10, 10);
        Polygon b = box(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by));
        double overlap = double(left ? ax : 10 - ax) * double(up ? ay : 10 - ay);
        double areaB = double(std::abs(bx - ax)) * std::abs(by - ay);
        auto united = util.union_(a, b);
        ASSERT_EQ(united.size(), 1u) << "round " << round;
        EXPECT_NEAR(totalArea(united), 100 + areaB - overlap, 1e-3) << "round " << round;
        auto cut = util.subtract(a, b);
        ASSERT_EQ(cut.size(), 1u) << "round " << round;
        EXPECT_NEAR(totalArea(cut), 100 - overlap, 1e-3) << "round " << round;
    }
}

TEST(GeomUtilProperty, AnyOutlinesEndWithinTheStepLimit) {
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> size(0, 12);
    GeomUtil util;
    for (int round = 0; round < 1500; ++round) {
        bool star = round % 2 == 0;
        Polygon a(star ? testing::starPolygon(rng, size(rng) + 3, 10, 10) : testing::scatteredPolygon(rng, size(rng)));
        Polygon b(star ? testing::starPolygon(rng, size(rng) + 3, 14, 12) : testing::scatteredPolygon(rng, size(rng)));
        auto united = util.union_(a, b);
        auto cut = util.subtract(a, b);
        EXPECT_LE(united.size(), 2u);
        EXPECT_LE(cut.size(), std::size_t(a.getPointCount()));
        for (const auto* result : {&united, &cut}) {
            for (const auto& piece : *result) {
                EXPECT_LE(piece->getPointCount(), GeomUtil::MAX_POINTS + 1) << "round " << round;
            }
        }
    }
}

}  // namespace
}  // namespace tavix
