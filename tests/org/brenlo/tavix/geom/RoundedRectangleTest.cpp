/*
 * Checks RoundedRectangle, whose outline is a Polygon of corner arcs and plain corners. It covers
 * how the corner flags and the segment count, kept between 1 and 360, set the number of points per
 * arc, and where each arc starts and ends. It checks that a radius too large for the rectangle is
 * reduced only when the outline is built, and that a negative radius throws in the constructor but
 * is ignored by the setter. Size changes rebuild the arcs, contains still tests the plain
 * rectangle, and transform gives a Polygon of the same points.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "org/brenlo/tavix/geom/Polygon.h"
#include "org/brenlo/tavix/geom/RoundedRectangle.h"
#include "org/brenlo/tavix/geom/Transform.h"

namespace tavix {
namespace {

using Point = std::array<float, 2>;

// Arc points come from sines and cosines, so they are compared within 1e-4.
void expectNear(Point actual, Point expected, const char* what) {
    EXPECT_NEAR(actual[0], expected[0], 1e-4) << what;
    EXPECT_NEAR(actual[1], expected[1], 1e-4) << what;
}

TEST(RoundedRectangle, OutlineOfArcsAndPlainCorners) {
    struct Case {
        const char* name;
        RoundedRectangle shape;
        int vertices;
        Point first;
    };
    using R = RoundedRectangle;
    // The default gives 8 points an arc, so 32 for four arcs. One arc plus three plain corners
    // gives 8 + 3 = 11. No flags or radius 0 gives the 4 plain corners. Each arc starts on the
    // left edge at (0, radius).
    const Case cases[] = {
        {"four arcs of 8 points", R(0, 0, 100, 50, 10), 32, {0, 10}},
        {"top-left arc only", R(0, 0, 100, 50, 10, 25, R::TOP_LEFT), 11, {0, 10}},
        {"no corner flags", R(0, 0, 100, 50, 10, 25, 0), 4, {0, 0}},
        {"radius 0", R(0, 0, 100, 50, 0), 4, {0, 0}},
        {"one segment: two points an arc", R(0, 0, 100, 50, 10, 1), 8, {0, 10}},
        {"0 segments kept at 1", R(0, 0, 100, 50, 10, 0), 8, {0, 10}},
        {"1000 segments kept at 360: 92 points an arc", R(0, 0, 100, 50, 10, 1000), 368, {0, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shape.getPointCount(), c.vertices) << c.name;
        expectNear(c.shape.getPoint(0), c.first, c.name);
    }
    RoundedRectangle topLeft(0, 0, 100, 50, 10, 25, RoundedRectangle::TOP_LEFT);
    // The plain corners sit at width - 1 and height - 1: (99, 0), (99, 49), (0, 49).
    EXPECT_EQ(topLeft.getPoint(8), (Point{99, 0}));
    EXPECT_EQ(topLeft.getPoint(9), (Point{99, 49}));
    EXPECT_EQ(topLeft.getPoint(10), (Point{0, 49}));
    expectNear(topLeft.getPoint(7), {10, 0}, "the arc ends at 270 degrees");
    // Consecutive arcs do not share a point: the top-right arc starts at its own 270 degrees.
    RoundedRectangle all(0, 0, 100, 50, 10);
    expectNear(all.getPoint(7), {10, 0}, "end of the top-left arc");
    // The top-right arc starts at 99 - 10 = 89.
    expectNear(all.getPoint(8), {89, 0}, "start of the top-right arc");
    // The bottom-left arc ends at 49 - 10 = 39.
    expectNear(all.getPoint(31), {0, 39}, "end of the bottom-left arc");
}

TEST(RoundedRectangle, ATooLargeRadiusIsReducedWhenTheOutlineIsBuilt) {
    // A radius of 8 is too large for an 11 by 11 rectangle; it is reported as set until getPoints
    // builds the outline, and then as 5.
    RoundedRectangle r(0, 0, 11, 11, 8);
    EXPECT_FLOAT_EQ(r.getCornerRadius(), 8);
    r.getPoints();
    EXPECT_FLOAT_EQ(r.getCornerRadius(), 5);
    // A wide, low rectangle is limited by its height.
    RoundedRectangle low(0, 0, 101, 11, 20);
    low.getPoints();
    // On 101 by 11 the height limits the radius to the same 5 as the square.
    EXPECT_FLOAT_EQ(low.getCornerRadius(), 5);
}

TEST(RoundedRectangle, NegativeRadiusFailsInTheConstructorAndIsIgnoredLater) {
    try {
        RoundedRectangle(0, 0, 10, 10, -1);
        FAIL() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "corner radius must be >= 0");
    }
    RoundedRectangle r(0, 0, 100, 50, 10);
    r.setCornerRadius(-1);
    // The negative value is ignored and the radius 10 stays.
    EXPECT_FLOAT_EQ(r.getCornerRadius(), 10);
    r.setCornerRadius(0);
    // Radius 0 gives the four plain corners.
    EXPECT_EQ(r.getPointCount(), 4);
}

TEST(RoundedRectangle, ANewSizeRebuildsTheArcsAndTestsStayThePlainRectangles) {
    RoundedRectangle r(0, 0, 100, 50, 10);
    // (0.5, 0.5) lies outside the arc but inside the rectangle, and contains tests the rectangle.
    EXPECT_TRUE(r.contains(0.5f, 0.5f)) << "the corner cut by the arc still counts";
    r.setWidth(200);
    EXPECT_FLOAT_EQ(r.getWidth(), 200);
    // After setWidth the top-right arc starts at 199 - 10 = 189.
    expectNear(r.getPoint(8), {189, 0}, "start of the moved top-right arc");
    EXPECT_FLOAT_EQ(r.getMaxX(), 199);
    r.setHeight(30);
    // After setHeight the bottom-left arc ends at 29 - 10 = 19.
    expectNear(r.getPoint(31), {0, 19}, "end of the moved bottom-left arc");

    auto moved = r.transform(Transform::createTranslateTransform(1, 2));
    ASSERT_NE(dynamic_cast<Polygon*>(moved.get()), nullptr);
    EXPECT_EQ(moved->getPointCount(), 32);
    // The first vertex (0, 10) moved by (1, 2).
    expectNear(moved->getPoint(0), {1, 12}, "the moved first vertex");
    EXPECT_NEAR(moved->getCenterX(), r.getCenterX() + 1, 1e-3);
}

}  // namespace
}  // namespace tavix
