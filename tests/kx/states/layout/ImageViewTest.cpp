/*
 * Exercises ImageView's movement and animation logic without drawing, over SizedImage pictures of
 * a chosen size. Each test drives a view through update(16) steps or direct movement calls, then
 * checks coordinates, scale and flags. The cases are the glide set by moveTo, the bounce and slam
 * swings, the wrapping slides, the mount and dismount scaling that holds the glide back, and how
 * an end frame stops an animation.
 */
#include "kx/states/layout/ImageView.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/SizedImage.h"

namespace kx {
namespace {

using kxtest::SizedImage;

std::shared_ptr<tavix::Image> picture(int w = 50, int h = 50) { return std::make_shared<SizedImage>(w, h); }

// From 100 to 150 the first two updates move 17 each (117, 134), then one pixel per update, so 135
// on the third and 150 on the eighteenth.
TEST(ImageViewGlide, OnePlusDeltaPerFrameThenSinglePixelsOntoTheTarget) {
    ImageView v(picture(), 100, 300);
    v.moveTo(150, 300);
    std::vector<float> xs;
    int updates = 0;
    while (v.x != 150 && updates < 100) {
        v.update(16);
        xs.push_back(v.x);
        ++updates;
    }
    ASSERT_GE(xs.size(), 3u);
    EXPECT_EQ(xs[0], 117);
    EXPECT_EQ(xs[1], 134);
    EXPECT_EQ(xs[2], 135);
    EXPECT_EQ(updates, 18) << "lands on the 18th update";
    EXPECT_TRUE(v.moving);
    v.update(16);
    EXPECT_FALSE(v.moving) << "off on the update after landing";
    EXPECT_EQ(v.y, 300);

    // Both axes take the same first step of 17: x goes from 150 to 133 and y from 100 to 83.
    ImageView back(picture(), 150, 100);
    back.moveTo(100, 40);
    back.update(16);
    EXPECT_EQ(back.x, 133);
    EXPECT_EQ(back.y, 83);
}

TEST(ImageViewMovements, BounceAndSlamSwingAboutTheirOrigin) {
    struct Case {
        const char* what;
        bool slam;
        float step;
        std::vector<int> turns;  // updates on which the direction changes
    };
    const Case cases[] = {
        {"bounce 0.2", false, 0.2f, {21, 63, 105}},
        {"bounce 0.35", false, 0.35f, {12, 36}},
        {"slam 0.2 drops five times faster", true, 0.2f, {5, 51}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageView v(picture(), 0, 242);
        std::vector<int> turns;
        float last = v.y;
        bool goingDown = true;
        float lo = v.y, hi = v.y;
        // A turn is logged as the last update before the direction flipped; the view is taken as
        // heading down, toward larger y, at the start.
        for (int u = 1; u <= 110 && turns.size() < c.turns.size(); ++u) {
            if (c.slam)
                v.slam(c.step, 4);
            else
                v.bounce(c.step, 4);
            bool nowDown = v.y > last;
            if (nowDown != goingDown) turns.push_back(u - 1);
            goingDown = nowDown;
            last = v.y;
            lo = std::min(lo, v.y);
            hi = std::max(hi, v.y);
        }
        EXPECT_EQ(turns, c.turns);
        EXPECT_GE(lo, 242 - 4 - (c.slam ? c.step : c.step));
        // The bounds allow the amplitude of 4 plus one step, or plus five steps on the way down
        // for a slam.
        EXPECT_LE(hi, 242 + 4 + (c.slam ? 5 * c.step : c.step));
    }
    ImageView up(picture(), 0, 100);
    up.goUpFirst();
    up.bounce(1, 4);
    EXPECT_EQ(up.y, 99);
}

// The 300-wide picture at 1020 moving right reaches 1025, past 1024, and restarts at minus its
// width; at -299 moving left it reaches -301 and restarts at 1024.
TEST(ImageViewMovements, SlidesWrapAroundTheScreen) {
    ImageView right(picture(300, 130), 1020, 7);
    right.moveRight(5);
    EXPECT_EQ(right.x, -300);
    EXPECT_EQ(right.y, 7);
    ImageView left(picture(300, 130), -299, 7);
    left.moveLeft(2);
    EXPECT_EQ(left.x, 1024);
    ImageView edge(picture(300, 130), 1019, 7);
    edge.moveRight(5);
    EXPECT_EQ(edge.x, 1024) << "exactly on the edge is still on screen";
}

// Ten updates of 16 ms take the scale to exactly 1, or below 0 when dismounting; a moveTo given
// before mount starts moving only on the update after the grow ends.
TEST(ImageViewMovements, MountGrowsToExactlyOneInTenUpdatesAndDismountEndsBelowZero) {
    ImageView v(picture(), 0, 0);
    v.moveTo(500, 0);
    v.mount();
    for (int u = 1; u <= 9; ++u) v.update(16);
    EXPECT_TRUE(v.isMounting());
    EXPECT_LT(v.scale, 1.0f);
    v.update(16);
    EXPECT_FALSE(v.isMounting());
    EXPECT_EQ(v.scale, 1.0f);
    EXPECT_EQ(v.x, 0) << "the glide waits for the grow";
    v.update(16);
    EXPECT_GT(v.x, 0);

    ImageView out(picture(), 0, 0);
    out.dismount();
    for (int u = 1; u <= 9; ++u) out.update(16);
    EXPECT_TRUE(out.isDismounting());
    EXPECT_GE(out.scale, 0.0f);
    out.update(16);
    EXPECT_FALSE(out.isDismounting());
    EXPECT_LT(out.scale, 0.0f);
}

std::shared_ptr<tavix::Animation> nineFrames(bool autoUpdate) {
    std::vector<std::shared_ptr<tavix::Image>> frames;
    for (int i = 0; i < 9; ++i) frames.push_back(picture());
    return std::make_shared<tavix::Animation>(frames, 200, autoUpdate);
}

// The first two constructor arguments land in pos and idx; with end frame 5, 100 updates of 16 ms
// leave the animation resting on frame 4.
TEST(ImageViewAnimation, TheViewStepsItsAnimationAndItComesToRestBeforeTheEndFrame) {
    auto anim = nineFrames(true);
    ImageView v(anim, 47, 3, 0, 0);
    EXPECT_EQ(v.pos, 47);
    EXPECT_EQ(v.idx, 3);
    EXPECT_EQ(v.getImage(), anim->getImage(0));
    EXPECT_TRUE(anim->isStopped());
    v.update(1000);
    EXPECT_EQ(anim->getFrame(), 0) << "stopped until an end frame is set";

    v.setEndFrame(5);
    for (int u = 0; u < 100; ++u) v.update(16);
    EXPECT_EQ(anim->getFrame(), 4);
    EXPECT_TRUE(anim->isStopped());

    // One long frame steps over the frame before the end: it still comes to rest there, never
    // wrapping back to the start.
    v.setEndFrame(9);
    v.update(5000);
    EXPECT_EQ(anim->getFrame(), 8);
    EXPECT_TRUE(anim->isStopped());
}

}  // namespace
}  // namespace kx
