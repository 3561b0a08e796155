#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "org/brenlo/tavix/geom/Line.h"
#include "org/brenlo/tavix/geom/Polygon.h"
#include "org/brenlo/tavix/geom/Rectangle.h"
#include "org/brenlo/tavix/geom/Transform.h"

namespace tavix {
namespace {

Polygon square(float x, float y, float size) {
    return Polygon{x, y, x + size, y, x + size, y + size, x, y + size};
}

Polygon withDuplicates(std::initializer_list<float> coords) {
    Polygon p;
    p.setAllowDuplicatePoints(true);
    for (auto it = coords.begin(); it + 1 < coords.end(); it += 2) {
        p.addPoint(it[0], it[1]);
    }
    return p;
}

TEST(Shape, EvenOddContainsOfTheTenByTenSquare) {
    // Left and bottom sides are outside, top and right sides inside.
    struct Case {
        float x, y;
        bool inside;
    };
    Polygon sq = square(0, 0, 10);
    for (Case c : {Case{5, 5, true}, Case{0, 5, false}, Case{5, 10, false}, Case{0, 0, false}, Case{0, 10, false},
                   Case{10, 10, false}, Case{10, 5, true}, Case{5, 0, true}, Case{10, 0, true}, Case{11, 5, false},
                   Case{-1, 5, false}, Case{5, -0.5f, false}, Case{NAN, 5, false}}) {
        EXPECT_EQ(sq.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    EXPECT_FALSE(Polygon().contains(0, 0));
}

TEST(Shape, EvenOddContainsOfAConcaveOutline) {
    // A U shape: the notch between the arms is outside.
    Polygon u{0, 0, 3, 0, 3, 10, 7, 10, 7, 0, 10, 0, 10, 12, 0, 12};
    EXPECT_TRUE(u.contains(1.5f, 5));
    EXPECT_TRUE(u.contains(8.5f, 5));
    EXPECT_FALSE(u.contains(5, 5));
    EXPECT_TRUE(u.contains(5, 11));
}

TEST(Shape, NestedSquaresDoNotIntersectButTheLargerContainsTheSmaller) {
    Polygon big = square(0, 0, 100);
    Polygon small = square(10, 10, 20);
    EXPECT_FALSE(big.intersects(small));
    EXPECT_FALSE(small.intersects(big));
    EXPECT_TRUE(big.contains(small));
    EXPECT_FALSE(small.contains(big));
}

TEST(Shape, SegmentIntersectionRules) {
    struct Case {
        const char* name;
        Polygon other;
        bool crosses;
    };
    Polygon sq = square(0, 0, 10);
    std::vector<Case> cases = {
        {"overlapping corner region", square(5, 5, 10), true},
        {"touching at a corner", square(10, 10, 5), true},
        {"apart", square(20, 20, 5), false},
        // Collinear overlapping edges are parallel and never count; the other edges meet at end points.
        {"sharing part of an edge", Polygon{10, 2, 20, 2, 20, 8, 10, 8}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sq.intersects(c.other), c.crosses) << c.name;
    }
    // Only collinear overlap, nothing else meeting: no intersection.
    Line onTop(2, 0, 8, 0);
    Polygon flat{2, 0, 8, 0};
    flat.setClosed(false);
    EXPECT_FALSE(sq.intersects(flat));
    EXPECT_FALSE(sq.intersects(onTop));
}

TEST(Shape, OpenOutlinesLeaveOutTheClosingEdge) {
    // The closing edge (0,10)->(0,0) of the open path is the only one that would meet the line.
    Polygon path{0, 0, 10, 0, 10, 10, 0, 10};
    Line probe(-5, 5, 2, 5);
    EXPECT_TRUE(path.intersects(probe));
    path.setClosed(false);
    EXPECT_FALSE(path.intersects(probe));
    EXPECT_FALSE(probe.intersects(path));
}

TEST(Shape, NormalsOfClosedAndOpenOutlines) {
    Polygon sq = square(0, 0, 10);
    auto n = sq.getNormal(0);
    EXPECT_FLOAT_EQ(n[0], -0.70710677f);
    EXPECT_FLOAT_EQ(n[1], -0.70710677f);
    sq.setClosed(false);
    n = sq.getNormal(0);
    EXPECT_FLOAT_EQ(n[0], 0.0f);
    EXPECT_FLOAT_EQ(n[1], -1.0f);
    n = sq.getNormal(3);  // the last vertex answers its incoming edge, (10, 10) -> (0, 10)
    EXPECT_FLOAT_EQ(n[0], 0.0f);
    EXPECT_FLOAT_EQ(n[1], 1.0f);

    Polygon repeated = withDuplicates({0, 0, 10, 0, 10, 0, 0, 10});
    EXPECT_TRUE(std::isnan(repeated.getNormal(1)[0]));
}

TEST(Shape, PruneDropsVerticesInsideStraightRuns) {
    Polygon run{0, 0, 5, 0, 10, 0, 10, 10, 0, 10};
    auto pruned = run.prune();
    EXPECT_EQ(pruned->getPoints(), (std::vector<float>{0, 0, 10, 0, 10, 10, 0, 10}));
    EXPECT_EQ(run.getPointCount(), 5);
    // A corner after a zero-length edge has a NaN direction and is kept.
    Polygon repeated = withDuplicates({0, 0, 10, 0, 10, 0, 10, 10});
    // Both ends of the zero-length edge are kept, and the new polygon refuses the repeated one.
    EXPECT_EQ(repeated.prune()->getPoints(), (std::vector<float>{0, 0, 10, 0, 10, 10}));
}

TEST(Shape, IncludesPointsExactlyOnTheOutline) {
    Polygon sq = square(0, 0, 10);
    EXPECT_TRUE(sq.includes(5, 0));
    EXPECT_TRUE(sq.includes(0, 5));  // the closing edge counts
    EXPECT_TRUE(sq.includes(10, 10));
    EXPECT_FALSE(sq.includes(5, 1));
    EXPECT_FALSE(Polygon().includes(0, 0));
    EXPECT_TRUE(sq.hasVertex(10, 0));
    EXPECT_FALSE(sq.hasVertex(5, 0));
    EXPECT_EQ(sq.indexOf(0, 10), 3);
    EXPECT_EQ(sq.indexOf(1, 10), -1);
}

TEST(Shape, CentreIsTheMeanOfTheVerticesAndRadiusTheFarthestVertex) {
    // The mean of the vertices, not the area centroid: the extra vertex pulls it.
    Polygon p{0, 0, 5, 0, 10, 0, 10, 10, 0, 10};
    EXPECT_FLOAT_EQ(p.getCenterX(), 5.0f);
    EXPECT_FLOAT_EQ(p.getCenterY(), 4.0f);
    EXPECT_FLOAT_EQ(p.getBoundingCircleRadius(), std::sqrt(25.0f + 36.0f));
}

TEST(Shape, TriangulationIsRebuiltOnlyAfterTheOutlineChanges) {
    Polygon p = square(0, 0, 10);
    Triangulator* first = p.getTriangles();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTriangleCount(), 2);
    EXPECT_EQ(p.getTriangles(), first);
    p.setX(50);
    Triangulator* moved = p.getTriangles();
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, first);
    EXPECT_GE(moved->getTrianglePoint(0, 0)[0], 50.0f);
    EXPECT_EQ(Line(0, 0, 5, 5).getTriangles(), nullptr);
}

TEST(Shape, CentreMovesBringTheOutlineAlong) {
    Polygon p = square(10, 10, 10);
    p.setCenterX(0);
    p.setCenterY(100);
    EXPECT_FLOAT_EQ(p.getCenterX(), 0.0f);
    EXPECT_FLOAT_EQ(p.getCenterY(), 100.0f);
    EXPECT_EQ(p.getPoints(), (std::vector<float>{-5, 95, 5, 95, 5, 105, -5, 105}));
    EXPECT_FLOAT_EQ(p.getMinX(), -5.0f);
    EXPECT_FLOAT_EQ(p.getMaxY(), 105.0f);
    p.setLocation(Vector2f(0, 0));
    EXPECT_EQ(p.getPoint(0), (std::array<float, 2>{0, 0}));
}

}  // namespace
}  // namespace tavix
