/*
 * Tests line segments: crossings limited to the segments or extended along the infinite lines,
 * distances clamped to the segment ends, the NaN result for a zero-length segment, the
 * constructors and their flags, text output, and a transform that maps both ends and gives back a
 * Line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "org/brenlo/tavix/geom/Line.h"
#include "org/brenlo/tavix/geom/Transform.h"

namespace tavix {
namespace {

TEST(Line, Intersections) {
    // The diagonals of the square from 0 to 10 cross at (5, 5).
    auto cross = Line(0, 0, 10, 10).intersect(Line(0, 10, 10, 0));
    ASSERT_TRUE(cross.has_value());
    EXPECT_EQ(*cross, Vector2f(5, 5));

    Line a(0, 0, 1, 1), b(2, 0, 3, -1);
    // The segments do not meet, but the infinite lines y = x and y = 2 - x cross at (1, 1).
    EXPECT_FALSE(a.intersect(b, true).has_value());
    auto unlimited = a.intersect(b, false);
    ASSERT_TRUE(unlimited.has_value());
    EXPECT_FLOAT_EQ(unlimited->x, 1.0f);
    EXPECT_FLOAT_EQ(unlimited->y, 1.0f);

    // Parallel lines give no crossing.
    EXPECT_FALSE(Line(0, 0, 10, 0).intersect(Line(0, 5, 10, 5)).has_value());
    // End points count as on the segments.
    EXPECT_TRUE(Line(0, 0, 10, 0).intersect(Line(10, 0, 10, 10), true).has_value());

    Vector2f untouched(7, 7);
    // The overload that writes into a given vector returns false and leaves that vector as it was.
    EXPECT_FALSE(a.intersect(b, true, untouched));
    EXPECT_EQ(untouched, Vector2f(7, 7));
}

TEST(Line, DistancesClampToTheSegment) {
    struct Case {
        Vector2f point;
        float distance;
    };
    Line l(0, 0, 10, 0);
    // The distance is measured to the nearest end outside the segment: (-4, 3) is 5 from (0, 0),
    // and (13, -4) is sqrt(9 + 16) = 5 from (10, 0).
    for (Case c : {Case{{5, 3}, 3}, Case{{-4, 3}, 5}, Case{{13, -4}, 5}, Case{{5, 0}, 0}}) {
        EXPECT_FLOAT_EQ(l.distance(c.point), c.distance) << c.point.toString();
    }
    EXPECT_TRUE(l.on(Vector2f(5, 0)));
    EXPECT_FALSE(l.on(Vector2f(5, 0.5f)));
    EXPECT_FALSE(l.on(Vector2f(11, 0)));
}

// The segment has zero length, so the closest point and the distance both come out as NaN.
TEST(Line, ZeroLengthSegmentGivesNaNClosestPoint) {
    Line point(3, 3, 3, 3);
    Vector2f result;
    point.getClosestPoint(Vector2f(5, 5), result);
    EXPECT_TRUE(std::isnan(result.x));
    EXPECT_TRUE(std::isnan(point.distance(Vector2f(5, 5))));
}

TEST(Line, ConstructorsAndAccessors) {
    // The last two numbers are offsets from the start: (2 + 4, 3 + 5) = (6, 8).
    Line relative(2, 3, 4, 5, true);
    EXPECT_FLOAT_EQ(relative.getX2(), 6.0f);
    EXPECT_FLOAT_EQ(relative.getY2(), 8.0f);
    // The end is still (6, 8), as in the relative form above.
    Line absolute(2, 3, 4, 5, false);  // the flag changes nothing
    EXPECT_EQ(absolute.getEnd(), relative.getEnd());
    // The two-number form runs from the origin to (3, 4), a 3-4-5 triangle, so the length is 5 and
    // its square is 25.
    Line fromOrigin(3, 4);
    EXPECT_EQ(fromOrigin.getStart(), Vector2f(0, 0));
    EXPECT_FLOAT_EQ(fromOrigin.length(), 5.0f);
    EXPECT_FLOAT_EQ(fromOrigin.lengthSquared(), 25.0f);
    for (Line flagged : {Line(3, 4, true, false), Line(3, 4, false, true)}) {
        EXPECT_EQ(flagged.getPoints(), (std::vector<float>{0, 0, 3, 4})) << "the flags are not used";
    }
    EXPECT_EQ(Line(1, 2, 3, 4).getPoints(), (std::vector<float>{1, 2, 3, 4})) << "numbers give the two-point form";
    // The deltas are end minus start: 6 - 2 = 4 and 8 - 3 = 5.
    EXPECT_FLOAT_EQ(relative.getDX(), 4.0f);
    EXPECT_FLOAT_EQ(relative.getDY(), 5.0f);
    EXPECT_FLOAT_EQ(relative.getX(), 2.0f);
    EXPECT_FALSE(relative.closed());
    EXPECT_EQ(relative.getPoints(), (std::vector<float>{2, 3, 6, 8}));
    relative.set(0, 0, 1, 1);
    EXPECT_EQ(relative.getPoints(), (std::vector<float>{0, 0, 1, 1}));
    // The text gives each end with its distance from the origin in parentheses.
    EXPECT_EQ(Line(0, 0, 3, 4).toString(), "[Line [Vector2f 0.0,0.0 (0.0)],[Vector2f 3.0,4.0 (5.0)]]");
}

TEST(Line, TransformMapsBothEnds) {
    auto moved = Line(0, 0, 3, 4).transform(Transform::createTranslateTransform(1, 1));
    auto* line = dynamic_cast<Line*>(moved.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getStart(), Vector2f(1, 1));
    EXPECT_EQ(line->getEnd(), Vector2f(4, 5));
}

}  // namespace
}  // namespace tavix
