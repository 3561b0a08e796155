/*
 * Checks how MorphShape blends polygon key frames vertex by vertex at a morph time. It covers the
 * halfway blend, transforming a blend into a Polygon, key frames that are held by shared pointer
 * so later edits show on the next regeneration, refusal of outlines with another vertex count, and
 * a repeated equal outline. It also covers how updateMorphTime moves the pair of frames forward
 * and backward with wrap-around, and how an external frame is blended toward the first key frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "org/brenlo/tavix/geom/MorphShape.h"
#include "org/brenlo/tavix/geom/Polygon.h"
#include "org/brenlo/tavix/geom/Transform.h"

namespace tavix {
namespace {

// A 10 by 10 square with corners (at, at), (at+10, at), (at+10, at+10), (at, at+10), so square(0)
// and square(10) differ by 10 in every coordinate.
std::shared_ptr<Polygon> square(float at) {
    return std::make_shared<Polygon>(Polygon{at, at, at + 10, at, at + 10, at + 10, at, at + 10});
}

TEST(MorphShape, HalfwayIsTheMidpointVertexByVertex) {
    auto a = square(0);
    auto b = square(10);
    MorphShape m(a);
    m.addShape(b);
    m.setMorphTime(0.5f);
    // Each coordinate is the average of the two key frames, for example the first vertex (0, 0)
    // and (10, 10) give (5, 5).
    EXPECT_EQ(m.getPoints(), (std::vector<float>{5, 5, 15, 5, 15, 15, 5, 15}));

    auto moved = m.transform(Transform::createTranslateTransform(1, 0));
    ASSERT_NE(dynamic_cast<Polygon*>(moved.get()), nullptr);
    EXPECT_EQ(moved->getPoints(), (std::vector<float>{6, 5, 16, 5, 16, 15, 6, 15}));

    // The key frames are shared: moving one changes the blend on the next regeneration.
    b->setX(30);
    // Setting the time again regenerates the blend: the first x is now (0 + 30) / 2 = 15.
    m.setMorphTime(0.5f);
    EXPECT_FLOAT_EQ(m.getPoint(0)[0], 15);
}

TEST(MorphShape, AnOutlineOfAnotherLengthIsRefused) {
    auto a = square(0);
    MorphShape m(a);
    m.addShape(square(10));
    auto five = std::make_shared<Polygon>(Polygon{0, 0, 10, 0, 10, 10, 0, 10, -5, 5});
    try {
        m.addShape(five);
        FAIL() << "expected std::runtime_error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Attempt to morph between two shapes with different vertex counts");
    }
    m.setMorphTime(0.5f);
    // The refused outline was not added, so the blend is still between square(0) and square(10):
    // (0 + 10) / 2 = 5.
    EXPECT_FLOAT_EQ(m.getPoint(0)[0], 5) << "the key frames are unchanged";
}

TEST(MorphShape, AnEqualOutlineRepeatsTheLastKeyFrame) {
    auto a = square(0);
    auto same = square(0);
    MorphShape m(a);
    // The outline equals a, so the last key frame is repeated instead of storing same; moving same
    // afterwards leaves the blend at 0.
    m.addShape(same);
    same->setX(50);
    m.setMorphTime(0.5f);
    EXPECT_FLOAT_EQ(m.getPoint(0)[0], 0) << "both key frames are a";
}

TEST(MorphShape, TimeMovesThePairForwardAndBackward) {
    // Key frames at 0, 10 and 20: the first x of the blend tells the pair and the factor.
    struct Case {
        const char* name;
        float time;
        float delta;
        float firstX;
    };
    // Traces, with frames at x 0, 10 and 20: 2.25 is pair 2 to 0 at 0.25, giving 15; 1.1 + 0.2 =
    // 1.3 gives 13; 1.1 + 0.95 = 2.05 is pair 2 to 0 at 0.05, giving 19; 2.5 + 0.75 = 3.25 wraps
    // to pair 0 to 1 at 0.25, giving 2.5; 1.1 - 0.2 = 0.9 gives 9; 0.1 - 0.2 = -0.1 wraps to pair
    // 2 to 0 at 0.9, giving 2.
    const Case cases[] = {
        {"frame 2 into frame 0 at a quarter", 2.25f, 0, 15},
        {"within the pair", 1.1f, 0.2f, 13},
        {"past 1: one pair on", 1.1f, 0.95f, 19},
        {"past 1 at the end wraps to the first pair", 2.5f, 0.75f, 2.5f},
        {"below 0: one pair back", 1.1f, -0.2f, 9},
        {"below 0 at the first pair wraps to the last", 0.1f, -0.2f, 2},
    };
    for (const Case& c : cases) {
        // A fresh shape per case, so no time carries over from the previous case.
        MorphShape m(square(0));
        m.addShape(square(10));
        m.addShape(square(20));
        m.setMorphTime(c.time);
        m.updateMorphTime(c.delta);
        EXPECT_NEAR(m.getPoint(0)[0], c.firstX, 1e-4) << c.name;
    }
}

TEST(MorphShape, AnExternalFrameBlendsTowardsTheFirstKeyFrame) {
    MorphShape m(square(0));
    m.addShape(square(10));
    m.setMorphTime(0.5f);
    ASSERT_FLOAT_EQ(m.getPoint(0)[0], 5);
    // The external frame is only stored here; the blend changes on the next time update.
    m.setExternalFrame(square(40));
    EXPECT_FLOAT_EQ(m.getPoint(0)[0], 5) << "not regenerated yet";
    m.updateMorphTime(0.5f);
    // The result lies halfway between the external frame's x of 40 and the first key frame's x of
    // 0.
    EXPECT_FLOAT_EQ(m.getPoint(0)[0], 20);
}

}  // namespace
}  // namespace tavix
