// The colour button: charging, the lock stages, growing, shrinking, gliding, breathing, and the factory.
#include <gtest/gtest.h>

#include "kx/games/endur/buttons/ButtonPool.h"
#include "support/FixedImage.h"
#include "support/RecordingLog.h"

using kx::endur::Button;
using kx::D;

namespace {

// The nine frames of 200 ms each stand for the lock. The stages stop at frames 0, 4 and 8.
std::shared_ptr<tavix::Animation> nineFrames() {
    auto frame = std::make_shared<kxtest::FixedImage>(70, 70, std::vector<tavix::Color>{});
    auto anim = std::make_shared<tavix::Animation>(false);
    for (int i = 0; i < 9; ++i) anim->addFrame(frame, 200);
    return anim;
}

struct Locked {
    // Only the lock animation is given, and the button is green with its home at (100, 200).
    Locked() : pool(nullptr, nullptr, nineFrames()), button(pool.get(D::GREEN, 100, 200)) {}
    // The frame is read from the button's own copy of the animation, which only this button steps.
    int lockFrame() { return button->locks->getAnimation()->getFrame(); }
    /// Updates enough for a lock stage to play out.
    void play() {
        // Sixty updates of 16 ms make 960 ms, more than the 800 ms a stage of four frames needs.
        for (int i = 0; i < 60; ++i) button->update(16);
    }
    kx::endur::ButtonPool pool;
    std::shared_ptr<Button> button;
};

}  // namespace

TEST(ButtonTest, ChargingBreaksTheLockInTwoStagesAndLightsTheButtonAtThirty) {
    Locked l;
    Button& b = *l.button;
    EXPECT_EQ(b.count, 0.0f);
    EXPECT_FALSE(b.enabled);
    EXPECT_EQ(l.lockFrame(), 0);
    for (int i = 0; i < 9; ++i) b.addCount();
    // The lit picture's alpha is count over the break count of 30, so 9 charges give 0.3.
    EXPECT_FLOAT_EQ(b.count / b.breakCount, 0.3f) << "the lit picture's alpha";
    l.play();
    // Nine charges are below the first stage, so the lock stays at frame 0.
    EXPECT_EQ(l.lockFrame(), 0);
    b.addCount();
    l.play();
    EXPECT_EQ(b.chains, 1);
    // The tenth charge breaks the first stage and stops at frame 4. The twentieth breaks the
    // second and stops at frame 8.
    EXPECT_EQ(l.lockFrame(), 4);
    for (int i = 0; i < 10; ++i) b.addCount();
    l.play();
    EXPECT_EQ(b.chains, 0);
    EXPECT_FALSE(b.chained);
    EXPECT_EQ(l.lockFrame(), 8);
    for (int i = 0; i < 9; ++i) EXPECT_LT(b.addCount(), 30.0f);
    EXPECT_FALSE(b.enabled);
    // The thirtieth charge enables the button and starts its pulse.
    EXPECT_EQ(b.addCount(), 30.0f);
    EXPECT_TRUE(b.enabled);
    EXPECT_TRUE(b.pulse);
    EXPECT_EQ(b.addCount(), 31.0f) << "charges count on past thirty";

    // `Reset` clears the count, the lock, the light and the scale.
    b.Reset();
    EXPECT_EQ(b.count, 0.0f);
    EXPECT_EQ(l.lockFrame(), 0);
    EXPECT_FALSE(b.enabled);
    EXPECT_EQ(b.scale, 1.0f);
    for (int i = 0; i < 10; ++i) b.addCount();
    l.play();
    EXPECT_EQ(l.lockFrame(), 4) << "the stages break again after a reset";
}

TEST(ButtonTest, ManyChargesInOneFrameBreakOneStagePerUpdate) {
    Locked l;
    Button& b = *l.button;
    for (int i = 0; i < 25; ++i) b.addCount();
    // Twenty-five charges pass both thresholds at once, but each update breaks only one stage.
    b.update(16);
    EXPECT_EQ(b.chains, 1);
    b.update(16);
    EXPECT_EQ(b.chains, 0);
}

TEST(ButtonTest, ALockStagePlaysAtTheAnimationsOwnPace) {
    Locked l;
    Button& b = *l.button;
    for (int i = 0; i < 10; ++i) b.addCount();
    // The button's fresh copy of the animation leaves frame 0 on its first update, then changes every
    // 200 ms; the button is the only one stepping it.
    for (int i = 0; i < 15; ++i) b.update(16);
    EXPECT_EQ(l.lockFrame(), 2) << "240 ms";
    for (int i = 0; i < 15; ++i) b.update(16);
    EXPECT_EQ(l.lockFrame(), 3) << "480 ms";
    for (int i = 0; i < 30; ++i) b.update(16);
    EXPECT_EQ(l.lockFrame(), 4);
}

TEST(ButtonTest, GrowingShrinkingAndGliding) {
    Locked l;
    Button& b = *l.button;
    b.mount();
    b.x = 512;
    // Growing takes five updates. The glide toward `mtX` waits until the scale reaches 1.
    for (int i = 0; i < 4; ++i) {
        b.update(16);
        EXPECT_LT(b.scale, 1.0f);
        EXPECT_EQ(b.x, 512.0f) << "no glide while growing";
    }
    b.update(16);
    EXPECT_EQ(b.scale, 1.0f);
    EXPECT_FALSE(b.mount_);

    b.x = 200;
    int updates = 0;
    while (b.x != b.mtX) {
        b.update(16);
        ++updates;
    }
    EXPECT_EQ(updates, 8) << "100 px at 12.8 px an update";
    b.update(16);
    EXPECT_FALSE(b.moving);

    b.dismount();
    for (int i = 0; i < 10; ++i) b.update(16);
    // Shrinking overshoots below 0 before `dismount_` clears.
    EXPECT_LT(b.scale, 0.0f);
    EXPECT_FALSE(b.dismount_);
}

TEST(ButtonTest, AChargedButtonBreathesBetweenTheBounds) {
    Locked l;
    Button& b = *l.button;
    for (int i = 0; i < 30; ++i) b.addCount();
    float lowest = 1.0f, highest = 0.0f;
    b.update(16);
    EXPECT_LT(b.scale, 1.0f) << "first it shrinks";
    for (int i = 0; i < 200; ++i) {
        b.update(16);
        lowest = std::min(lowest, b.scale);
        highest = std::max(highest, b.scale);
    }
    // A charged button breathes between 0.95 and 1.05. The checks allow a tolerance of 0.005 on
    // each side.
    EXPECT_GE(lowest, 0.945f);
    EXPECT_LE(highest, 1.055f);
    EXPECT_LT(lowest, 0.951f);
    EXPECT_GT(highest, 1.049f);
}

TEST(ButtonPoolTest, MakesTheSevenColoursAndNothingElse) {
    kx::endur::ButtonPool pool(nullptr, nullptr, nullptr);
    const std::pair<D, int> colours[] = {{D::WHITE, 0}, {D::GREEN, 1}, {D::BLUE, 2}, {D::YELLOW, 3},
                                         {D::BLACK, 4}, {D::ORANGE, 5}, {D::PURPLE, 6}};
    // Each colour has a fixed column: white 0, green 1, blue 2, yellow 3, black 4, orange 5,
    // purple 6.
    for (auto [colour, column] : colours) {
        auto b = pool.get(colour, 414, 675);
        ASSERT_NE(b, nullptr) << colour.name();
        EXPECT_EQ(b->type, colour);
        EXPECT_EQ(b->idx, column);
        EXPECT_EQ(b->mtX, 414.0f);
        EXPECT_EQ(b->mtY, 675.0f);
    }
    kxtest::RecordingLog log;
    // A colour without a button logs an error and yields null.
    EXPECT_EQ(pool.get(D::EMPTY, 0, 0), nullptr);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"ERROR:no button found for type EMPTY"});
}

TEST(ButtonPoolTest, EachButtonPlaysItsOwnLock) {
    auto anim = nineFrames();
    kx::endur::ButtonPool pool(nullptr, nullptr, anim);
    auto a = pool.get(D::GREEN, 0, 0);
    auto b = pool.get(D::BLUE, 0, 0);
    // Each button gets its own copy of the lock animation, so their frames advance separately.
    EXPECT_NE(a->locks->getAnimation(), anim);
    EXPECT_NE(a->locks->getAnimation(), b->locks->getAnimation());
}
