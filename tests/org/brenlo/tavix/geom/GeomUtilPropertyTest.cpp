#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "RandomPolygons.h"
#include "TriangleArea.h"
#include "org/brenlo/tavix/geom/GeomUtil.h"
#include "org/brenlo/tavix/geom/Polygon.h"
#include "org/brenlo/tavix/geom/Transform.h"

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

// Even-odd inside test of a point, written out here so the reference shares nothing with the shapes.
bool inside(const std::vector<float>& xy, double x, double y) {
    bool in = false;
    std::size_t n = xy.size() / 2;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        double xi = xy[i * 2], yi = xy[i * 2 + 1], xj = xy[j * 2], yj = xy[j * 2 + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

// Distance from a point to the nearest edge of an outline.
double edgeDistance(const std::vector<float>& xy, double x, double y) {
    double best = 1e30;
    std::size_t n = xy.size() / 2;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        double ax = xy[j * 2], ay = xy[j * 2 + 1], bx = xy[i * 2], by = xy[i * 2 + 1];
        double dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
        double t = len > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
    }
    return best;
}

// Checks a result point by point: away from every outline, a point lies in exactly one piece when the
// operation keeps it, and in none otherwise. Returns the number of points that disagree.
int disagreements(const std::vector<float>& a, const std::vector<float>& b,
                  const std::vector<std::unique_ptr<Shape>>& pieces, bool subtract, std::mt19937& rng) {
    std::uniform_real_distribution<double> coord(-12, 32);
    int wrong = 0;
    for (int k = 0; k < 400; ++k) {
        double x = coord(rng), y = coord(rng);
        bool near = edgeDistance(a, x, y) < 1e-3 || edgeDistance(b, x, y) < 1e-3;
        for (const auto& piece : pieces) near = near || edgeDistance(piece->getPoints(), x, y) < 1e-3;
        if (near) continue;
        bool inA = inside(a, x, y), inB = inside(b, x, y);
        bool kept = subtract ? inA && !inB : inA || inB;
        int in = 0;
        for (const auto& piece : pieces) in += inside(piece->getPoints(), x, y);
        if (in != (kept ? 1 : 0)) wrong++;
    }
    return wrong;
}

TEST(GeomUtilProperty, RandomSimpleOutlinesAgreeWithAPointByPointReference) {
    // Star-shaped outlines in both windings, rotated squares and thin spikes, overlapping in every way.
    std::mt19937 rng(4242);
    std::uniform_int_distribution<int> size(3, 14);
    std::uniform_real_distribution<float> centre(5, 25), angle(0, 6.2831853f), unit(0, 1);
    GeomUtil util;
    for (int round = 0; round < 600; ++round) {
        std::vector<float> a, b;
        switch (round % 3) {
        case 0:
            a = testing::starPolygon(rng, size(rng), centre(rng), centre(rng));
            b = testing::starPolygon(rng, size(rng), centre(rng), centre(rng));
            break;
        case 1: {
            // Two squares, the second turned and moved.
            float r = 3 + 6 * unit(rng), turn = angle(rng), cx = centre(rng), cy = centre(rng);
            a = {10, 10, 20, 10, 20, 20, 10, 20};
            for (int i = 0; i < 4; ++i) {
                b.push_back(cx + r * std::cos(turn + float(i) * 1.5707963f));
                b.push_back(cy + r * std::sin(turn + float(i) * 1.5707963f));
            }
            break;
        }
        default: {
            // A spike narrower than a unit pushed into or through a star.
            a = testing::starPolygon(rng, size(rng), 15, 15);
            float x = centre(rng), y = centre(rng), turn = angle(rng), width = 0.05f + 0.6f * unit(rng);
            float len = 4 + 12 * unit(rng);
            b = {x, y, x + width * std::cos(turn + 1.5707963f), y + width * std::sin(turn + 1.5707963f),
                 x + len * std::cos(turn), y + len * std::sin(turn)};
            break;
        }
        }
        if (rng() % 2) a = testing::reversed(a);
        if (rng() % 2) b = testing::reversed(b);
        Polygon pa(a), pb(b);
        EXPECT_EQ(disagreements(a, b, util.union_(pa, pb), false, rng), 0) << "union, round " << round;
        EXPECT_EQ(disagreements(a, b, util.subtract(pa, pb), true, rng), 0) << "subtraction, round " << round;
    }
}

TEST(GeomUtilProperty, AnyOutlinesGiveTheirInputsOrOutlinesOfThreePointsOrMore) {
    // Outlines that cross and repeat themselves: whatever comes back unchanged or as a real outline.
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> size(0, 12);
    GeomUtil util;
    for (int round = 0; round < 1500; ++round) {
        Polygon a(testing::scatteredPolygon(rng, size(rng)));
        Polygon b(testing::scatteredPolygon(rng, size(rng)));
        // An input comes back as its outline's copy, which drops repeated points.
        auto copyA = a.transform(Transform());
        auto copyB = b.transform(Transform());
        auto united = util.union_(a, b);
        auto cut = util.subtract(a, b);
        for (const auto* result : {&united, &cut}) {
            for (const auto& piece : *result) {
                const auto& xy = piece->getPoints();
                if (xy == copyA->getPoints() || xy == copyB->getPoints()) continue;
                EXPECT_GE(piece->getPointCount(), 3) << "round " << round;
                for (float c : xy) EXPECT_TRUE(std::isfinite(c)) << "round " << round;
            }
        }
    }
}

}  // namespace
}  // namespace tavix
