/*
 * Tests Vector2f: its length, its angle in degrees and the vectors derived from it, setting and
 * turning the angle, and in-place arithmetic that returns the vector for chaining. It also tests
 * equality, which compares float values, and the hash, which reads bit patterns.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "org/brenlo/tavix/geom/Vector2f.h"

namespace tavix {
namespace {

TEST(Vector2f, LengthAngleAndDerivedVectorsOfThreeFour) {
    Vector2f v(3, 4);
    EXPECT_FLOAT_EQ(v.length(), 5.0f);
    // getTheta is in degrees: atan2(4, 3) is about 53.13.
    EXPECT_DOUBLE_EQ(v.getTheta(), 53.13010235415598);
    // The perpendicular is (-y, x), a quarter turn anticlockwise.
    EXPECT_EQ(v.getPerpendicular(), Vector2f(-4, 3));
    Vector2f n = v.getNormal();
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);
    EXPECT_EQ(v, Vector2f(3, 4));  // getNormal leaves the vector alone
    EXPECT_EQ(v.toString(), "[Vector2f 3.0,4.0 (5.0)]");
}

TEST(Vector2f, AnglesLieBetweenZeroAnd360) {
    struct Case {
        float x, y;
        double theta;
    };
    // Angles below zero come back raised by 360, so (0, -1) gives 270 and (1, -1) gives 315. The
    // zero vector gives 0.
    for (Case c : {Case{0, -1, 270}, Case{-1, 0, 180}, Case{0, 0, 0}, Case{1, 0, 0}, Case{1, -1, 315}}) {
        EXPECT_DOUBLE_EQ(Vector2f(c.x, c.y).getTheta(), c.theta) << c.x << "," << c.y;
    }
}

TEST(Vector2f, SetThetaKeepsTheLengthAndNormalisesTheAngle) {
    struct Case {
        double theta;
        float x, y;
    };
    // -725 reduces to -5 and then to 355; -360 becomes 0; 450 reduces to 90.
    for (Case c : {Case{90, 0, 2}, Case{-90, 0, -2}, Case{450, 0, 2}, Case{-725, float(2 * std::cos(5 * M_PI / 180)), float(-2 * std::sin(5 * M_PI / 180))},
                   Case{-360, 2, 0}, Case{180, -2, 0}}) {
        // A fresh vector of length 2 for each case, so every expected point is 2 times the cosine
        // and sine of the reduced angle.
        Vector2f v(2, 0);
        v.setTheta(c.theta);
        EXPECT_NEAR(v.x, c.x, 1e-6) << c.theta;
        EXPECT_NEAR(v.y, c.y, 1e-6) << c.theta;
    }
    Vector2f down(2, 0);
    down.setTheta(-90);
    EXPECT_NEAR(down.getTheta(), 270.0, 1e-5);
    // 360 itself is returned unchanged rather than folded to 0.
    EXPECT_DOUBLE_EQ(Vector2f::normaliseAngle(360), 360.0);
    EXPECT_DOUBLE_EQ(Vector2f::normaliseAngle(-725), 355.0);

    Vector2f zero;
    zero.setTheta(45);
    // With length 0 there is nothing to rotate, so the vector stays at the origin.
    EXPECT_EQ(zero, Vector2f(0, 0));
}

TEST(Vector2f, UnitVectorFromAngleAndTurning) {
    // A single double argument builds a unit vector at that angle in degrees.
    Vector2f up(90.0);
    EXPECT_NEAR(up.x, 0.0f, 1e-7);
    EXPECT_NEAR(up.y, 1.0f, 1e-7);
    Vector2f v(2, 0);
    // add and sub with a double turn the vector by degrees: 0 + 90 - 45 = 45, with the length kept
    // at 2.
    v.add(90.0).sub(45.0);
    EXPECT_NEAR(v.getTheta(), 45.0, 1e-5);
    EXPECT_NEAR(v.length(), 2.0f, 1e-6);
}

TEST(Vector2f, NormaliseOfZeroDoesNothing) {
    Vector2f zero;
    zero.normalise();
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    // getNormal of the zero vector gives no NaN either.
    EXPECT_FALSE(std::isnan(zero.getNormal().x));
}

TEST(Vector2f, InPlaceArithmeticAndProjection) {
    Vector2f v(1, 2);
    // (1, 2) + (3, 4) = (4, 6), then scaled by 2 to (8, 12).
    v.add(Vector2f(3, 4)).scale(2);
    EXPECT_EQ(v, Vector2f(8, 12));
    v.sub(Vector2f(8, 10));
    EXPECT_EQ(v, Vector2f(0, 2));
    // negate returns a negated copy, while negateLocal changes the vector itself.
    EXPECT_EQ(v.negate(), Vector2f(0, -2));
    EXPECT_EQ(v, Vector2f(0, 2));
    v.negateLocal();
    EXPECT_EQ(v, Vector2f(0, -2));
    EXPECT_FLOAT_EQ(Vector2f(1, 1).distance(Vector2f(4, 5)), 5.0f);
    EXPECT_FLOAT_EQ(Vector2f(1, 1).distanceSquared(Vector2f(4, 5)), 25.0f);
    Vector2f projected;
    // Projecting onto the unit x axis keeps only the x part. The result goes into the second
    // argument.
    Vector2f(3, 4).projectOntoUnit(Vector2f(1, 0), projected);
    EXPECT_EQ(projected, Vector2f(3, 0));
}

TEST(Vector2f, EqualityAndHash) {
    // Equal as floats although the bit patterns, and so the hash codes, differ.
    EXPECT_EQ(Vector2f(0, 0), Vector2f(-0.0f, 0));
    EXPECT_NE(Vector2f(0, 0).hashCode(), Vector2f(-0.0f, 0).hashCode());
    EXPECT_FALSE(Vector2f(NAN, 0) == Vector2f(NAN, 0));
    // 997 * bits(1.0f) ^ 991 * bits(2.0f) in wrapping 32-bit arithmetic.
    int32_t expected = static_cast<int32_t>((997u * 0x3f800000u) ^ (991u * 0x40000000u));
    EXPECT_EQ(Vector2f(1, 2).hashCode(), expected);
}

}  // namespace
}  // namespace tavix
