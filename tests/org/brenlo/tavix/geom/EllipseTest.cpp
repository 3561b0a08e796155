/*
 * Tests how ellipses and circles sample their outlines in whole-degree steps: vertex counts for
 * clamped segment counts, where the outline starts and ends, how new radii move the centre, and
 * that a transform returns a polygon of the moved vertices. The circle cases show the two shapes
 * share this sampling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "org/brenlo/tavix/geom/Circle.h"
#include "org/brenlo/tavix/geom/Ellipse.h"
#include "org/brenlo/tavix/geom/Polygon.h"
#include "org/brenlo/tavix/geom/Transform.h"

namespace tavix {
namespace {

// Converts degrees to radians in double, then narrows the result to float.
float degrees(float d) {
    return static_cast<float>(d / 180.0 * std::numbers::pi);
}

TEST(Ellipse, VertexCountsFollowTheWholeDegreeStep) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Shape>()> make;
        int vertices;
    };
    // The default case takes 7-degree steps from 0 to 357, which is 52 vertices, then adds the end
    // vertex at 359, for 53. The expectations also show segment counts below 1 treated as 1, and
    // counts above 360 treated as 360.
    const Case cases[] = {
        {"default 50 segments, step 7", [] { return std::make_unique<Ellipse>(0, 0, 20, 10); }, 53},
        {"360 segments, step 1", [] { return std::make_unique<Ellipse>(0, 0, 10, 10, 360); }, 361},
        {"circle default", [] { return std::make_unique<Circle>(100, 100, 10); }, 53},
        {"one segment: 0 and 359 degrees", [] { return std::make_unique<Circle>(0, 0, 10, 1); }, 2},
        {"0 segments kept at 1", [] { return std::make_unique<Ellipse>(0, 0, 10, 10, 0); }, 2},
        {"negative segments kept at 1", [] { return std::make_unique<Circle>(0, 0, 10, -7); }, 2},
        {"1000 segments kept at 360", [] { return std::make_unique<Ellipse>(0, 0, 10, 10, 1000); }, 361},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.make()->getPointCount(), c.vertices) << c.name;
    }
}

TEST(Ellipse, OutlineStartsAtTheRightmostPointAndEndsAt359Degrees) {
    Ellipse e(0, 0, 20, 10);
    // The constructor takes the centre and the radii, so the bounding box starts at (-20, -10).
    EXPECT_FLOAT_EQ(e.getX(), -20);
    EXPECT_FLOAT_EQ(e.getY(), -10);
    EXPECT_FLOAT_EQ(e.getCenterX(), 0);
    EXPECT_FLOAT_EQ(e.getBoundingCircleRadius(), 20);
    EXPECT_FLOAT_EQ(e.getPoint(0)[0], 20);
    EXPECT_FLOAT_EQ(e.getPoint(0)[1], 0);
    // Angles grow clockwise on the screen: the second vertex, at 7 degrees, lies below the first.
    EXPECT_NEAR(e.getPoint(1)[0], 20 * std::cos(degrees(7)), 1e-4);
    EXPECT_NEAR(e.getPoint(1)[1], 10 * std::sin(degrees(7)), 1e-4);
    // Index 52 is the last of the 53 vertices.
    auto last = e.getPoint(52);
    EXPECT_NEAR(last[0], 20 * std::cos(degrees(359)), 1e-4);
    EXPECT_NEAR(last[1], 10 * std::sin(degrees(359)), 1e-4);
    // The sample before is at 357 degrees; the next step, 364, is clamped to 359.
    EXPECT_NEAR(e.getPoint(51)[0], 20 * std::cos(degrees(357)), 1e-4);
}

TEST(Ellipse, ANewRadiusGrowsFromTheTopLeftCorner) {
    Ellipse e(0, 0, 10, 10);
    e.setRadius1(20);
    // The left edge stays at -10, so radius 20 moves the centre to x = 10 and the right edge to x
    // = 30.
    EXPECT_FLOAT_EQ(e.getX(), -10);
    EXPECT_FLOAT_EQ(e.getCenterX(), 10);
    EXPECT_FLOAT_EQ(e.getMaxX(), 30);
    e.setRadii(20, 5);
    // The top stays at -10, so a vertical radius of 5 puts the centre at y = -5; the bounding
    // radius is the larger radius, 20.
    EXPECT_FLOAT_EQ(e.getCenterY(), -5);
    EXPECT_FLOAT_EQ(e.getBoundingCircleRadius(), 20);
}

TEST(Ellipse, TransformGivesAPolygonOfTheMovedOutline) {
    Ellipse e(0, 0, 20, 10);
    auto moved = e.transform(Transform::createTranslateTransform(5, 1));
    // The transformed result is a Polygon, not an Ellipse, with the same 53 vertices each moved by
    // (5, 1).
    ASSERT_NE(dynamic_cast<Polygon*>(moved.get()), nullptr);
    ASSERT_EQ(moved->getPointCount(), 53);
    for (int i = 0; i < 53; ++i) {
        EXPECT_FLOAT_EQ(moved->getPoint(i)[0], e.getPoint(i)[0] + 5);
        EXPECT_FLOAT_EQ(moved->getPoint(i)[1], e.getPoint(i)[1] + 1);
    }
}

}  // namespace
}  // namespace tavix
