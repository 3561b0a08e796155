/*
 * Checks Polygon's bounds bookkeeping, its location, duplicate handling, moves and transforms. The
 * list constructor takes the true extremes and sets the location to the minimum corner. A polygon
 * built point by point starts from sentinel bounds that its first point replaces, and its location
 * stays 0. It refuses duplicate points unless told otherwise, and copies lose that permission and
 * become closed. Moves shift the stored points, and transform leaves the source as it was.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "org/brenlo/tavix/geom/Polygon.h"
#include "org/brenlo/tavix/geom/Transform.h"

namespace tavix {
namespace {

// x and y are the smallest coordinates over all vertices: -5 from the first vertex and -7 from the
// second.
TEST(Polygon, ListConstructorTakesTheTrueExtremes) {
    Polygon p{-5, 3, 10, -7, 2, 8};
    EXPECT_FLOAT_EQ(p.getX(), -5.0f);
    EXPECT_FLOAT_EQ(p.getY(), -7.0f);
    EXPECT_FLOAT_EQ(p.getMinX(), -5.0f);
    EXPECT_FLOAT_EQ(p.getMaxX(), 10.0f);
    EXPECT_FLOAT_EQ(p.getMinY(), -7.0f);
    EXPECT_FLOAT_EQ(p.getMaxY(), 8.0f);
}

TEST(Polygon, EmptyPolygonBoundsAndFirstPoint) {
    Polygon p;
    // The empty bounds are sentinels: maxX starts just below zero and minY at the largest float.
    EXPECT_EQ(p.getMaxX(), -std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(p.getMinY(), std::numeric_limits<float>::max());
    p.addPoint(-3, -4);  // the first point sets all four bounds, negative or not
    EXPECT_FLOAT_EQ(p.getMaxX(), -3.0f);
    EXPECT_FLOAT_EQ(p.getMinX(), -3.0f);
    EXPECT_FLOAT_EQ(p.getMaxY(), -4.0f);
    p.addPoint(5, 6);
    EXPECT_FLOAT_EQ(p.getMaxX(), 5.0f);
    EXPECT_FLOAT_EQ(p.getMinY(), -4.0f);
    // The centre is the middle of the bounds: (-3 + 5) / 2 = 1.
    EXPECT_FLOAT_EQ(p.getCenterX(), 1.0f);
    EXPECT_FLOAT_EQ(p.getX(), 0.0f);  // built point by point, the location stays 0
}

TEST(Polygon, DuplicatePointsAreRefusedUnlessAllowedAndCopiesRefuseThemAgain) {
    Polygon p{0, 0, 10, 0, 10, 10};
    // (10, 0) is already the second vertex, not the last one, so a repeat anywhere in the outline
    // is refused.
    p.addPoint(10, 0);
    EXPECT_EQ(p.getPointCount(), 3);
    p.setAllowDuplicatePoints(true);
    p.addPoint(10, 0);
    EXPECT_EQ(p.getPointCount(), 4);

    p.setClosed(false);
    Polygon copy = p.copy();
    // The copy comes out closed even though p was set open, and it refuses duplicates again.
    EXPECT_TRUE(copy.closed());
    EXPECT_EQ(copy.getPoints(), p.getPoints());
    copy.addPoint(0, 0);
    // (0, 0) is already in the copy, so the count stays 4.
    EXPECT_EQ(copy.getPointCount(), 4);
}

TEST(Polygon, MovesShiftTheStoredOutline) {
    Polygon p{0, 0, 10, 0, 10, 10, 0, 10};
    // With the minimum x at 0, setX(5) shifts every x by 5, and setY(-5) shifts every y by -5.
    p.setX(5);
    p.setY(-5);
    EXPECT_EQ(p.getPoints(), (std::vector<float>{5, -5, 15, -5, 15, 5, 5, 5}));
    EXPECT_FLOAT_EQ(p.getMinX(), 5.0f);
    EXPECT_FLOAT_EQ(p.getMaxY(), 5.0f);
    EXPECT_TRUE(p.contains(10, 0));
    // After the move the outline spans x 5 to 15, so x = 2 is outside.
    EXPECT_FALSE(p.contains(2, 0));
}

TEST(Polygon, TransformKeepsOpennessAndLeavesTheSource) {
    Polygon p{0, 0, 10, 0, 10, 10};
    p.setClosed(false);
    // The transform builds a new shape that keeps the open flag, and the source points stay as
    // they were.
    auto scaled = p.transform(Transform::createScaleTransform(2, 3));
    EXPECT_FALSE(scaled->closed());
    EXPECT_EQ(scaled->getPoints(), (std::vector<float>{0, 0, 20, 0, 20, 30}));
    EXPECT_FLOAT_EQ(scaled->getMaxY(), 30.0f);
    EXPECT_EQ(p.getPoints(), (std::vector<float>{0, 0, 10, 0, 10, 10}));
}

}  // namespace
}  // namespace tavix
