/*
 * Tests of CanvasGameContainer hosted in a FakeWidget. The widget's post() only queues tasks, and
 * the test runs them one at a time with runOne in place of an event thread. start queues a set-up
 * task that records "setParent 77" and "create"; after that, each task runs one frame and queues
 * the next while the widget stays visible. FakePlatform and RecordingBackEnd append their calls as
 * strings to one shared list, which count() searches. The exit hook records exit statuses, so a
 * test can show that no process exit was asked for.
 */
#include "org/brenlo/tavix/CanvasGameContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "org/brenlo/tavix/BasicGame.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/platform/Platform.h"
#include "support/FakeClock.h"
#include "support/FakePlatform.h"
#include "support/RecordingLog.h"
#include "support/RecordingBackEnd.h"

namespace tavix {
namespace {

// A widget whose event thread is a queue the test drains.
class FakeWidget : public HostWidget {
public:
    int getWidth() override { return width; }
    int getHeight() override { return height; }
    void setSize(int w, int h) override {
        width = w;
        height = h;
    }
    bool isVisible() override { return visible; }
    bool isDisplayable() override { return displayable; }
    void requestFocus() override { focusRequested = true; }
    void post(std::function<void()> task) override { tasks.push_back(std::move(task)); }
    // A fixed handle lets the tests look for the exact string "setParent 77".
    std::uintptr_t getNativeHandle() override { return 77; }

    /// Runs the oldest queued task; false when there is none.
    bool runOne() {
        if (tasks.empty()) return false;
        // The task is taken off the queue before it runs, so a task it posts lands behind the
        // others and is run by a later runOne.
        auto task = std::move(tasks.front());
        tasks.pop_front();
        task();
        return true;
    }

    int width = 0, height = 0;
    bool visible = true;
    bool displayable = true;
    bool focusRequested = false;
    std::deque<std::function<void()>> tasks;
};

class CountingGame : public BasicGame {
public:
    CountingGame() : BasicGame("Canvas") {}
    void init(GameContainer&) override {}
    void update(GameContainer&, int) override { updates++; }
    void render(GameContainer&, Graphics&) override {}
    int updates = 0;
};

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test records exit statuses in place of ending the process; TearDown removes the
        // hook again.
        AppGameContainer::setExitHook([this](int status) { exits.push_back(status); });
    }
    void TearDown() override { AppGameContainer::setExitHook(nullptr); }

    std::unique_ptr<CanvasGameContainer> make() {
        // The backend writes into the platform's call list, so one ordered list holds both kinds
        // of call.
        return std::make_unique<CanvasGameContainer>(widget, game, false, platform, clock,
                                                     std::make_shared<kxtest::RecordingBackEnd>(platform->calls));
    }
    // Only whole-string matches count.
    long count(const std::string& call) const { return std::count(platform->calls.begin(), platform->calls.end(), call); }

    std::shared_ptr<FakeWidget> widget = std::make_shared<FakeWidget>();
    std::shared_ptr<CountingGame> game = std::make_shared<CountingGame>();
    std::shared_ptr<kxtest::FakeClock> clock = std::make_shared<kxtest::FakeClock>();
    std::shared_ptr<kxtest::FakePlatform> platform = std::make_shared<kxtest::FakePlatform>(clock);
    std::vector<int> exits;
};

TEST_F(CanvasTest, RunsSetUpAndFramesAsTasksWhileTheWidgetIsVisible) {
    auto canvas = make();
    // Building the container, before start, requests focus and gives the zero-sized widget a width
    // of 500.
    EXPECT_TRUE(widget->focusRequested);
    EXPECT_EQ(widget->getWidth(), 500);
    EXPECT_FALSE(canvas->getContainer().isForceExit());
    EXPECT_EQ(canvas->getContainer().getWidth(), 500);

    // start queues exactly one task. Running it does the set-up and queues the first frame.
    canvas->start();
    ASSERT_EQ(widget->tasks.size(), 1u);
    ASSERT_TRUE(widget->runOne());
    EXPECT_EQ(count("setParent 77"), 1);
    EXPECT_EQ(count("create"), 1);
    EXPECT_EQ(widget->tasks.size(), 1u) << "one update task follows the set-up";

    // The clock moves 20 before each frame task, and each frame task makes one swap and one
    // update.
    clock->advance(20);
    ASSERT_TRUE(widget->runOne());
    clock->advance(20);
    ASSERT_TRUE(widget->runOne());
    EXPECT_EQ(count("swap"), 2) << "one frame per task";
    EXPECT_EQ(game->updates, 2);

    // A resized widget moves the display to its size.
    widget->setSize(640, 480);
    // After the resize, the next frame task sets the display mode to 640x480.
    ASSERT_TRUE(widget->runOne());
    EXPECT_EQ(platform->mode.getWidth(), 640);
    EXPECT_EQ(platform->mode.getHeight(), 480);

    // The hidden widget's task still runs but queues nothing more, and the container still reports
    // running until the widget is no longer displayable.
    widget->visible = false;
    ASSERT_TRUE(widget->runOne());
    EXPECT_FALSE(widget->runOne()) << "a hidden widget posts no further frame";
    EXPECT_TRUE(exits.empty());
    EXPECT_TRUE(canvas->getContainer().running());
    widget->displayable = false;
    EXPECT_FALSE(canvas->getContainer().running());
}

TEST_F(CanvasTest, AFailedStartReachesTheHostAsTheEnginesErrorAndEndsNoProcess) {
    // When the parent is refused, the set-up task throws a TavixException with a cause and logs an
    // error. It makes no create, queues nothing more and asks for no exit.
    platform->refuseParent = true;
    auto canvas = make();
    canvas->start();
    kxtest::RecordingLog log;
    try {
        widget->runOne();
        ADD_FAILURE() << "the set-up task must throw";
    } catch (const TavixException& e) {
        EXPECT_STREQ(e.what(), "Failed to setParent of canvas");
        EXPECT_NE(e.getCause(), nullptr);
    }
    EXPECT_TRUE(exits.empty()) << "the host program goes on";
    EXPECT_TRUE(log.has("ERROR:Failed to setParent of canvas"));
    EXPECT_EQ(count("create"), 0);
    EXPECT_TRUE(widget->tasks.empty());
}

TEST_F(CanvasTest, TasksQueuedWhenTheCanvasGoesDoNothing) {
    auto canvas = make();
    canvas->start();
    // The canvas is destroyed before its set-up task runs; the queued task still runs, but it does
    // nothing.
    canvas.reset();
    EXPECT_TRUE(widget->runOne());
    EXPECT_EQ(count("setParent 77"), 0);
}

}  // namespace
}  // namespace tavix
