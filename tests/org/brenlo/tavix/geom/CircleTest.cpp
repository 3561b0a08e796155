/*
 * Tests the circle shape: its centre, radius and bounds after construction and after setRadius,
 * which points count as inside, and intersection with circles, rectangles, a rounded rectangle and
 * polygons. Shapes that cast to Rectangle are also asked the question the other way round.
 */
#include <gtest/gtest.h>

#include "org/brenlo/tavix/geom/Circle.h"
#include "org/brenlo/tavix/geom/Polygon.h"
#include "org/brenlo/tavix/geom/Rectangle.h"
#include "org/brenlo/tavix/geom/RoundedRectangle.h"

namespace tavix {
namespace {

TEST(Circle, CentreAndRadiusAreTheCirclesOwn) {
    Circle c(100, 100, 10);
    EXPECT_FLOAT_EQ(c.getCenter()[0], 100);
    EXPECT_FLOAT_EQ(c.getCenter()[1], 100);
    EXPECT_FLOAT_EQ(c.getBoundingCircleRadius(), 10);
    // The constructor takes the centre, so the left edge is 100 - 10 = 90.
    EXPECT_FLOAT_EQ(c.getX(), 90);
    c.setRadius(20);
    EXPECT_FLOAT_EQ(c.getRadius(), 20);
    EXPECT_FLOAT_EQ(c.getRadius1(), 20);
    // Like the ellipse, the circle grows from its top-left corner.
    EXPECT_FLOAT_EQ(c.getCenterX(), 110);
    EXPECT_FLOAT_EQ(c.getCenter()[0], 110);
    EXPECT_FLOAT_EQ(c.getBoundingCircleRadius(), 20);
    // The left edge stays at 90, so radius 20 puts the centre at 110 and the right edge at 130.
    EXPECT_FLOAT_EQ(c.getMaxX(), 130);
}

TEST(Circle, ContainsThePointsWithinItsRim) {
    struct Case {
        float x, y;
        bool inside;
    };
    Circle c(100, 100, 10);
    // Points on the rim count as inside: (107, 107) is about 9.90 from the centre, while (108,
    // 108) is about 11.31.
    for (Case k : {Case{110, 100, true}, Case{110.5f, 100, false}, Case{100, 90, true}, Case{107, 107, true},
                   Case{108, 108, false}, Case{100, 100, true}, Case{89.9f, 100, false}}) {
        EXPECT_EQ(c.contains(k.x, k.y), k.inside) << k.x << "," << k.y;
    }
}

TEST(Circle, IntersectsCirclesAndRectanglesFromEitherSide) {
    struct Case {
        const char* name;
        // Held by reference; the shapes it refers to live in the test's scope for the whole loop.
        const Shape& other;
        bool meets;
    };
    Circle c(0, 0, 5);
    Circle touching(10, 0, 5), apart(10.1f, 0, 5);
    // rimOnSide's left side lies on x = 5, where only the rim at (5, 0) touches it, and this must
    // not count; overSide starts 0.1 further in and overlaps.
    Rectangle rimOnSide(5, -2, 10, 4), overSide(4.9f, -2, 10, 4), farAway(50, 50, 10, 10);
    RoundedRectangle rounded(4.9f, -2, 10, 4, 1);
    Polygon crossing{-10, 0, 10, 0, 10, 1};
    // This triangle lies wholly within radius 5, yet the expected answer is false: for polygons,
    // only a crossing of the outlines counts here.
    Polygon inside{-1, -1, 1, -1, 1, 1};
    const Case cases[] = {
        {"touching circles", touching, true},
        {"circles 0.1 apart", apart, false},
        {"rim only touches a side", rimOnSide, false},
        {"a side passes inside", overSide, true},
        {"rounded rectangle as its plain rectangle", rounded, true},
        {"far rectangle", farAway, false},
        {"polygon crossing the outline", crossing, true},
        {"polygon wholly inside", inside, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(c.intersects(k.other), k.meets) << k.name;
        // Only shapes that cast to Rectangle are asked the reverse question; each must give the
        // same answer.
        if (const auto* r = dynamic_cast<const Rectangle*>(&k.other)) {
            EXPECT_EQ(r->intersects(c), k.meets) << k.name << ", asked of the rectangle";
        }
    }
    // A small circle wholly inside a rectangle meets it through its contained centre.
    Circle small(50, 50, 1);
    Rectangle big(0, 0, 100, 100);
    EXPECT_TRUE(small.intersects(big));
    EXPECT_TRUE(big.intersects(small));
}

}  // namespace
}  // namespace tavix
