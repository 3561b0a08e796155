/*
 * Drives tavix::Animation with explicit update deltas and checks the frame shown and the stopped
 * state after each one. Frames are Images backed by FakeTexture; RecordingGL and ScopedFakeClock
 * are set up only in tests that draw or rely on automatic updates. Most animations are built with
 * false as the last constructor argument and advance only through update; the test that omits it
 * advances them from the fake clock through draw and updateNoDraw. The remaining tests cover
 * ping-pong, speed, stopping, frame errors, copies that share frames, and frames cut from a sprite
 * sheet.
 */
#include "org/brenlo/tavix/Animation.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/FakeClock.h"
#include "support/FakeTexture.h"
#include "support/RecordingGL.h"
#include "support/RecordingLog.h"

namespace tavix {
namespace {

// An Image whose size and texture size are equal.
std::shared_ptr<Image> picture(int width = 64, int height = 64) {
    return std::make_shared<Image>(std::make_shared<kxtest::FakeTexture>(width, height, width, height));
}

std::vector<std::shared_ptr<Image>> pictures(int count) {
    std::vector<std::shared_ptr<Image>> images;
    for (int i = 0; i < count; i++) images.push_back(picture());
    return images;
}

// One expectation for play: the frame and stopped state after update(delta).
struct Step {
    int64_t delta;
    int frame;
    bool stopped;
};

// The label and the running total of milliseconds name the failing step in each message.
void play(Animation& animation, const std::vector<Step>& steps, const std::string& label) {
    int64_t total = 0;
    for (const Step& step : steps) {
        animation.update(step.delta);
        total += step.delta;
        EXPECT_EQ(animation.getFrame(), step.frame) << label << " after " << total << " ms";
        EXPECT_EQ(animation.isStopped(), step.stopped) << label << " after " << total << " ms";
    }
}

TEST(Animation, SteppingCarriesTheOvershoot) {
    struct Scenario {
        std::string label;
        std::function<void(Animation&)> setUp;
        std::vector<Step> steps;
    };
    // Each scenario starts at frame 0 of three 100 ms frames. A change needs time past the
    // duration: exactly 100 ms keeps frame 0, and 1 more moves on. With looping off, 350 ms ends
    // on frame 2 and stops there. With stopAt(1), frame 1 is reached at 150 ms but the stop comes
    // only after its own 100 ms run out, at 201. Running backwards from 2 toward stop frame 0, 101
    // ms reaches 1, 100 more reaches 0, and frame 0 then plays its full 100 ms before stopping.
    const Scenario scenarios[] = {
        // 250 ms leaves frame 2 with 50 ms; 60 more overshoot by 10, so frame 0 has 90 left.
        {"looping", [](Animation&) {}, {{250, 2, false}, {60, 0, false}, {90, 0, false}, {1, 1, false}}},
        {"once", [](Animation& a) { a.setLooping(false); }, {{350, 2, true}, {1000, 2, true}}},
        {"stop frame", [](Animation& a) { a.stopAt(1); }, {{150, 1, false}, {50, 1, false}, {1, 1, true}}},
        {"exact delta", [](Animation&) {}, {{100, 0, false}, {1, 1, false}}},
        // Nine changes in one call land on frame 0 with nothing left.
        {"several frames at once", [](Animation&) {}, {{1000, 0, false}, {1, 1, false}, {99, 1, false}, {1, 2, false}}},
        {"backwards to a stop frame", [](Animation& a) { a.setCurrentFrame(2); a.stopAt(0, -1); },
         {{101, 1, false}, {100, 0, false}, {100, 0, true}}},
    };
    // A fresh animation per scenario keeps state from carrying over.
    for (const Scenario& s : scenarios) {
        Animation animation(pictures(3), 100, false);
        s.setUp(animation);
        play(animation, s.steps, s.label);
    }
}

TEST(Animation, PingPongShowsEachEndOnce) {
    // Four 10 ms frames updated by 11 ms each time change one frame per call; the 1 ms carried
    // each time adds up to only 7, never a second change. The sequence turns at 3 and at 0 without
    // showing either end twice.
    Animation animation(pictures(4), 10, false);
    animation.setPingPong(true);
    std::vector<int> shown;
    for (int i = 0; i < 7; i++) {
        animation.update(11);
        shown.push_back(animation.getFrame());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 2, 1, 0, 1}));
}

TEST(Animation, SpeedScalesTheTimeLeftAndLaterFrames) {
    Animation animation(pictures(3), 100, false);
    animation.update(20);
    // Speeds of 0 and -1 are ignored, so 2 stays.
    animation.setSpeed(2);
    animation.setSpeed(0);
    animation.setSpeed(-1);
    EXPECT_EQ(animation.getSpeed(), 2.0f);
    // 80 ms left became 40; the next frame lasts 50.
    play(animation, {{40, 0, false}, {1, 1, false}, {48, 1, false}, {1, 1, false}, {1, 2, false}}, "speed 2");
}

TEST(Animation, DurationsThatTakeNoTimeDoNotHang) {
    // At speed 4 a 1 ms frame lasts (1 / 4) truncated = 0 ms; negative durations are accepted as they are.
    Animation zero(pictures(3), 1, false);
    zero.setSpeed(4);
    zero.update(10);
    EXPECT_GE(zero.getFrame(), 0);
    EXPECT_LT(zero.getFrame(), 3);
    EXPECT_FALSE(zero.isStopped());

    // With every duration negative and ping-pong on, the update must return and the animation must
    // not stop.
    Animation negative(pictures(2), std::vector<int>{-5, -5}, false);
    negative.setPingPong(true);
    negative.update(10);
    EXPECT_FALSE(negative.isStopped());
    // Once a frame has time again, overdue changes are paid back as usual.
    negative.setDuration(0, 100);
    negative.update(100);
    EXPECT_EQ(negative.getFrame(), 0);

    // A negative frame among positive ones takes its time off the next: 150 ms is 50 overdue on frame 1,
    // 55 after its -5, and frame 2 keeps 45.
    Animation mixed(pictures(3), std::vector<int>{100, -5, 100}, false);
    // 150 ms leaves frame 2 with 45 ms, so exactly 45 more stays on it and 1 more wraps to frame
    // 0.
    play(mixed, {{150, 2, false}, {45, 2, false}, {1, 0, false}}, "mixed");
}

TEST(Animation, AutomaticUpdateCountsFromTheFirstDraw) {
    kxtest::ScopedFakeClock clock;
    kxtest::RecordingGL gl;
    Animation animation(pictures(3), 100);
    // The 5000 ms before the first draw are not counted.
    clock->advance(5000);
    animation.draw(0, 0);
    EXPECT_EQ(animation.getFrame(), 0) << "the first automatic update counts no time";
    clock->advance(150);
    // 150 ms after the first draw: frame 0's 100 ms are spent, leaving frame 1 with 50 ms.
    animation.updateNoDraw();
    EXPECT_EQ(animation.getFrame(), 1);
    clock->advance(60);
    // 60 ms passes frame 1's remaining 50, and drawing with a size updates just as draw(x, y)
    // does.
    animation.draw(10, 10, 32, 32);
    EXPECT_EQ(animation.getFrame(), 2);

    animation.restart();
    clock->advance(1000);
    animation.updateNoDraw();
    EXPECT_EQ(animation.getFrame(), 0) << "restart makes the next update count no time";

    // With auto update off, neither draw nor updateNoDraw advances the frame, even after 1000 ms.
    animation.setAutoUpdate(false);
    clock->advance(1000);
    animation.draw(0, 0);
    animation.updateNoDraw();
    EXPECT_EQ(animation.getFrame(), 0);
}

TEST(Animation, StopKeepsTheTimeLeftAndRestartPlaysAgain) {
    Animation animation(pictures(3), 100, false);
    // Stopping at 30 ms keeps 70 ms of frame 0; the 500 ms update while stopped changes nothing,
    // and start resumes with those 70 ms.
    animation.update(30);
    animation.stop();
    animation.update(500);
    EXPECT_EQ(animation.getFrame(), 0);
    animation.start();
    play(animation, {{70, 0, false}, {1, 1, false}}, "started");

    Animation once(pictures(2), 100, false);
    once.setLooping(false);
    once.update(250);
    EXPECT_TRUE(once.isStopped());
    once.start();
    EXPECT_FALSE(once.isStopped()) << "start restores the time of the last stop, 0 here";
    once.update(1);
    EXPECT_TRUE(once.isStopped()) << "and the end stops it again";
    // Restart returns to frame 0 with its full 100 ms and clears the stop.
    once.restart();
    play(once, {{100, 0, false}, {1, 1, false}}, "restarted");
}

TEST(Animation, FramesAndTheirErrors) {
    kxtest::RecordingLog log;
    // An animation built with false and no frames starts empty; the first frame added becomes
    // current and sets the width and height.
    Animation animation(false);
    auto first = picture(10, 20);
    animation.addFrame(first, 100);
    animation.addFrame(picture(), 100);
    animation.addFrame(picture(), 150);
    EXPECT_EQ(animation.toString(), "[Animation (3) 100,100,150,]");
    EXPECT_EQ(animation.getCurrentFrame(), first);
    EXPECT_EQ(animation.getWidth(), 10);
    EXPECT_EQ(animation.getHeight(), 20);

    // A zero duration both throws and logs an ERROR line, while -5 is accepted.
    try {
        animation.addFrame(picture(), 0);
        ADD_FAILURE() << "a frame of no duration was added";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid duration: 0");
    }
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"ERROR:Invalid duration: 0"}));
    animation.addFrame(picture(), -5);
    EXPECT_EQ(animation.getDurations(), (std::vector<int>{100, 100, 150, -5}));

    try {
        Animation mismatched(pictures(3), std::vector<int>{100, 100});
        ADD_FAILURE() << "mismatched arrays were accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "There must be one duration per frame");
    }
    // Bad indices throw out_of_range from getImage and setDuration; setCurrentFrame(9) is
    // accepted, and the error only shows when getWidth reads the current frame.
    EXPECT_THROW(animation.getImage(4), std::out_of_range);
    EXPECT_THROW(animation.setDuration(-1, 10), std::out_of_range);
    animation.setCurrentFrame(9);
    EXPECT_THROW(animation.getWidth(), std::out_of_range);
}

TEST(Animation, CopiesShareFramesButNotPlayback) {
    Animation animation(pictures(2), 100, false);
    animation.setSpeed(2);
    animation.update(60);
    animation.stopAt(1);
    // The copy is made after a speed change, 60 ms of play and a stop frame; only the speed
    // carries over to it.
    auto copy = animation.copy();
    EXPECT_EQ(copy->getFrame(), 0);
    EXPECT_EQ(copy->getSpeed(), 2.0f);
    copy->addFrame(picture(), 70);
    EXPECT_EQ(animation.getFrameCount(), 3) << "the frame list is shared";
    EXPECT_EQ(animation.getImage(2), copy->getImage(2));
    // Fresh timing: nothing is left before the first change, frames last half, and there is no stop frame.
    play(*copy, {{1, 1, false}, {49, 1, false}, {1, 2, false}}, "copy");
}

TEST(Animation, FramesFromASheet) {
    auto sheet = std::make_shared<SpriteSheet>(picture(64, 64), 32, 32);
    // Collects each frame's texture offset; a 64 by 64 sheet of 32 by 32 cells has four cells, at
    // offsets 0 and 0.5.
    auto offsets = [](const Animation& a) {
        std::vector<std::pair<float, float>> cells;
        for (int i = 0; i < a.getFrameCount(); i++) {
            cells.emplace_back(a.getImage(i)->getTextureOffsetX(), a.getImage(i)->getTextureOffsetY());
        }
        return cells;
    };
    using Cells = std::vector<std::pair<float, float>>;
    // The sheet-and-duration form lists the cells row by row, while the ranged form as called here
    // goes down each column first.
    EXPECT_EQ(offsets(Animation(sheet, 100)), (Cells{{0, 0}, {0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}}));
    EXPECT_EQ(offsets(Animation(sheet, 0, 0, 1, 1, false, 100, true)), (Cells{{0, 0}, {0, 0.5f}, {0.5f, 0}, {0.5f, 0.5f}}));

    // Kept sheet: frames are its cells, drawn into its batch.
    kxtest::RecordingGL gl;
    // The pairs pick cells (1, 1) and (0, 1). After 101 ms the frame is cell (0, 1), so
    // renderInUse emits one quad at (5, 6) whose first texture coordinate is (0, 0.5).
    Animation kept(sheet, {1, 1, 0, 1}, {100, 100});
    kept.setAutoUpdate(false);
    EXPECT_EQ(kept.getCurrentFrame(), sheet->getSubImage(1, 1));
    kept.update(100 + 1);
    kept.renderInUse(5, 6);
    auto vertices = gl.callsNamed("glVertex3f");
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[0].args, (std::vector<double>{5, 6, 0}));
    auto coords = gl.callsNamed("glTexCoord2f");
    EXPECT_EQ(coords[0].args, (std::vector<double>{0, 0.5}));
}

}  // namespace
}  // namespace tavix
