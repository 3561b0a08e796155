/*
 * Tests a cubic curve through four control points. It covers evaluating a point at parameter t,
 * sampling the curve into an open outline of segments + 1 points, and transforming it, which gives
 * back a Curve resampled at the default count.
 */
#include <gtest/gtest.h>

#include "org/brenlo/tavix/geom/Curve.h"
#include "org/brenlo/tavix/geom/Transform.h"

namespace tavix {
namespace {

Curve arch(int segments) {
    return Curve(Vector2f(0, 0), Vector2f(0, 10), Vector2f(10, 10), Vector2f(10, 0), segments);
}

TEST(Curve, PointAtBlendsTheFourControlPoints) {
    Curve c = arch(20);
    struct Case {
        float t, x, y;
    };
    // At t = 0.5 the weights are 1/8, 3/8, 3/8, 1/8, so x = (30 + 10) / 8 = 5 and y = (30 + 30) /
    // 8 = 7.5. At t = 0.25 they are 27/64, 27/64, 9/64, 1/64, so x = 100 / 64 = 1.5625 and y = 360
    // / 64 = 5.625.
    for (Case k : {Case{0, 0, 0}, Case{0.5f, 5, 7.5f}, Case{1, 10, 0}, Case{0.25f, 1.5625f, 5.625f}}) {
        Vector2f p = c.pointAt(k.t);
        EXPECT_FLOAT_EQ(p.x, k.x) << k.t;
        EXPECT_FLOAT_EQ(p.y, k.y) << k.t;
    }
}

TEST(Curve, OpenOutlineOfSegmentsPlusOnePoints) {
    Curve c = arch(20);
    EXPECT_FALSE(c.closed());
    ASSERT_EQ(c.getPointCount(), 21);
    EXPECT_FLOAT_EQ(c.getPoint(0)[0], 0);
    // Point 10 of 20 segments is t = 0.5, the (5, 7.5) above.
    EXPECT_FLOAT_EQ(c.getPoint(10)[1], 7.5f);
    // Near rather than exact, since stepping the parameter in floats need not land exactly on the
    // end.
    EXPECT_NEAR(c.getPoint(20)[0], 10, 1e-5);
    EXPECT_EQ(arch(4).getPointCount(), 5);
    // No segments would make the parameter step infinite; one is the least.
    EXPECT_EQ(arch(0).getPointCount(), 2);
    EXPECT_FLOAT_EQ(arch(0).getPoint(1)[0], 10);
}

TEST(Curve, TransformMovesTheControlPointsAndResamplesAtTheDefaultCount) {
    auto moved = arch(4).transform(Transform::createTranslateTransform(3, 4));
    ASSERT_NE(dynamic_cast<Curve*>(moved.get()), nullptr);
    EXPECT_EQ(moved->getPointCount(), Curve::DEFAULT_SEGMENTS + 1);
    // The expected 8 and 11.5 are the curve's midpoint (5, 7.5) moved by (3, 4).
    EXPECT_FLOAT_EQ(moved->getPoint(10)[0], 8);
    EXPECT_FLOAT_EQ(moved->getPoint(10)[1], 11.5f);
}

}  // namespace
}  // namespace tavix
