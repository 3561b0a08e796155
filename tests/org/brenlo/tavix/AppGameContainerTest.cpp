/*
 * Drives AppGameContainer against a fake clock, a fake platform and a recording back end that all
 * write to the platform's call list, so a test can check which phases a frame ran and in what
 * order. The fixture makes these fakes for every test. make builds a container on them, and
 * setUpContainer also runs setup and then empties the list. LoggingGame writes its init, update,
 * render and key entries into the same list, and its hooks let a test make a chosen frame fail or
 * change state. Tests step frames by hand with updateAndRender or gameLoop, advancing the clock
 * themselves, or run the whole loop with start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "org/brenlo/tavix/AppGameContainer.h"
#include "org/brenlo/tavix/Game.h"
#include "org/brenlo/tavix/InputAdapter.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/platform/Platform.h"
#include "support/FakeClock.h"
#include "support/FakePlatform.h"
#include "support/RecordingLog.h"
#include "support/RecordingBackEnd.h"
#include "support/Thrown.h"

namespace tavix {
namespace {

using kxtest::FakeClock;
using kxtest::FakePlatform;
using kxtest::RecordingBackEnd;
using Calls = std::vector<std::string>;

// A game that writes its updates into the shared call log.
class LoggingGame : public Game, public InputAdapter {
public:
    // Keeps a reference to the caller's list, so the list must outlive the game; the fixture
    // passes the platform's own list.
    explicit LoggingGame(Calls& calls) : calls(calls) {}
    bool closeRequested() override { return agreeToClose; }
    std::string getTitle() override { return "Loop"; }
    void init(GameContainer&) override {
        calls.push_back("init");
        // The entry is logged before the throw, so a failed init still shows in the calls.
        if (failInit) throw TavixException("no level data");
    }
    void update(GameContainer&, int delta) override {
        calls.push_back("update " + std::to_string(delta));
        // The hook runs after the entry is logged, so an update that throws still leaves its
        // "update N" as the last game entry.
        if (onUpdate) onUpdate();
    }
    void render(GameContainer&, Graphics&) override {
        calls.push_back("render");
        if (onRender) onRender();
    }
    // Only the key code is logged; the character is ignored.
    void keyPressed(int key, char16_t) override { calls.push_back("key " + std::to_string(key)); }

    Calls& calls;
    // Returned by closeRequested; setting it false makes the game refuse a close request from the
    // platform.
    bool agreeToClose = true;
    bool failInit = false;
    std::function<void()> onUpdate;
    std::function<void()> onRender;
};

class ContainerLoop : public ::testing::Test {
protected:
    // Members initialise in declaration order, so the platform exists before the back end and the
    // game bind to platform->calls; reordering the declarations below would bind them to an
    // unconstructed object.
    ContainerLoop()
        : clock(std::make_shared<FakeClock>()),
          platform(std::make_shared<FakePlatform>(clock)),
          backEnd(std::make_shared<RecordingBackEnd>(platform->calls)),
          game(std::make_shared<LoggingGame>(platform->calls)) {}

    // Construction already reaches the platform (a full-screen container sets its mode here), so
    // tests that want a clean list use setUpContainer.
    std::unique_ptr<AppGameContainer> make(int width = 1024, int height = 768, bool fullscreen = false) {
        auto c = std::make_unique<AppGameContainer>(game, width, height, fullscreen, platform, clock, backEnd);
        c->setForceExit(false);
        c->setShowFPS(false);
        return c;
    }

    std::unique_ptr<AppGameContainer> setUpContainer() {
        auto c = make();
        c->setup();
        // Clearing after setup leaves only what the frames under test record.
        platform->calls.clear();
        return c;
    }

    // The calls named by one of the words (alone or followed by arguments), in order.
    Calls only(std::initializer_list<const char*> prefixes) const {
        Calls out;
        for (const auto& call : platform->calls) {
            for (const char* p : prefixes) {
                std::string word = p;
                // A call matches when it equals the word or begins with the word and a space, so
                // "update" picks "update 16" but not an entry that only starts with those letters.
                // The break keeps a call from being added twice when two words match.
                if (call == word || call.rfind(word + " ", 0) == 0) {
                    out.push_back(call);
                    break;
                }
            }
        }
        return out;
    }

    std::shared_ptr<FakeClock> clock;
    std::shared_ptr<FakePlatform> platform;
    std::shared_ptr<RecordingBackEnd> backEnd;
    std::shared_ptr<LoggingGame> game;
};

TEST_F(ContainerLoop, LogicIntervalsSplitAndCarryAccumulatedTime) {
    struct Case {
        int minimum, maximum;
        std::vector<int> frameDeltas;
        Calls updates;
    };
    const std::vector<Case> cases = {
        // Three full steps, then the remainder 5 exceeds the minimum and is given at once.
        {1, 10, {35}, {"update 10", "update 10", "update 10", "update 5"}},
        // A remainder equal to the minimum waits: 5 + 6 gives one more step, and 1 waits again.
        {5, 10, {35, 6}, {"update 10", "update 10", "update 10", "update 10"}},
        // Without a maximum, time below the minimum accumulates into one update.
        {10, 0, {4, 4, 4}, {"update 12"}},
        // A zero delta with the default minimum updates nothing; the next frame gets it all.
        {1, 0, {0, 7}, {"update 7"}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh container, so time stored in one case never reaches the next.
        auto container = setUpContainer();
        container->setMinimumLogicUpdateInterval(c.minimum);
        container->setMaximumLogicUpdateInterval(c.maximum);
        // updateAndRender takes the delta directly, so the clock plays no part here.
        for (int d : c.frameDeltas) container->updateAndRender(d);
        EXPECT_EQ(only({"update"}), c.updates) << "min " << c.minimum << " max " << c.maximum;
    }
}

TEST_F(ContainerLoop, PausedGameIsUpdatedWithZeroAndKeepsItsStoredTime) {
    auto container = setUpContainer();
    container->setMinimumLogicUpdateInterval(10);
    container->updateAndRender(6);  // stored, below the minimum
    container->setPaused(true);
    // While paused each frame updates with 0, and the 50 ms are not added to the stored 6.
    container->updateAndRender(50);
    container->updateAndRender(50);
    container->setPaused(false);
    // The stored 6 plus this 6 makes 12, which is at least the minimum of 10, so one update of 12
    // follows.
    container->updateAndRender(6);
    // The first frame clears without updating, since 6 is below the minimum; a clear shows up in
    // every frame, whether or not the game updated.
    EXPECT_EQ(only({"update", "clear"}),
              (Calls{"clear", "update 0", "clear", "update 0", "clear", "update 12", "clear"}));
}

TEST_F(ContainerLoop, SmoothedDeltasFollowTheLastSecondsFrameCount) {
    auto container = setUpContainer();
    container->setSmoothDeltas(true);
    // 50 frames per second of 20 ms each; the count switches only after more than 1000 ms.
    std::vector<int> deltas;
    // Reads the delta out of the "update N" entry just logged; 7 is the length of "update ".
    game->onUpdate = [&] { deltas.push_back(std::stoi(platform->calls.back().substr(7))); };
    for (int frame = 0; frame < 60; frame++) {
        clock->advance(20);
        // gameLoop takes its delta from the fake clock, so every frame measures 20 ms.
        container->gameLoop();
    }
    // Frames at t+20 .. t+1020 counted (51 of them) when the frame at t+1040 ends the second.
    ASSERT_EQ(container->getFPS(), 51);
    ASSERT_EQ(deltas.size(), 60u);
    // The first 52 updates, including the one of the frame that closes the second, still get the
    // raw 20 ms.
    EXPECT_TRUE(std::all_of(deltas.begin(), deltas.begin() + 52, [](int d) { return d == 20; }));
    // From the 53rd update on, the delta is 1000 / 51, which integer division makes 19.
    EXPECT_TRUE(std::all_of(deltas.begin() + 52, deltas.end(), [](int d) { return d == 1000 / 51; }));
}

TEST_F(ContainerLoop, FrameRunsItsPhasesInOrder) {
    auto container = setUpContainer();
    container->setTargetFrameRate(60);
    clock->advance(16);
    container->gameLoop();
    // The whole list is compared, so an extra or reordered phase fails. The music and the update
    // both get the 16 ms, the back end flushes after render, and the sync comes before the swap.
    EXPECT_EQ(platform->calls, (Calls{"music 16", "update 16", "clear", "render", "flush", "sync 60", "swap"}));
}

TEST_F(ContainerLoop, HiddenWindowSleepsInsteadOfUpdatingUnlessTheGameAsksOtherwise) {
    auto container = setUpContainer();
    container->setTargetFrameRate(60);
    platform->visible = false;
    // A hidden frame only sleeps and swaps: no update, clear or sync.
    container->gameLoop();
    EXPECT_EQ(platform->calls, (Calls{"sleep 100", "swap"}));

    platform->calls.clear();
    container->setUpdateOnlyWhenVisible(false);
    container->gameLoop();
    // The update receives 100 ms, the same length as the hidden frame's sleep.
    EXPECT_EQ(only({"update", "clear", "sleep", "sync"}), (Calls{"update 100", "clear", "sync 60"}));
}

TEST_F(ContainerLoop, WithoutFocusTheGameUpdatesButIsNotDrawnAndTheSyncStillRuns) {
    auto container = setUpContainer();
    container->setTargetFrameRate(60);
    platform->active = false;
    clock->advance(16);
    container->gameLoop();
    // Without focus the frame still updates and syncs, but it skips clear, render and flush.
    EXPECT_EQ(only({"update", "clear", "render", "flush", "sync"}), (Calls{"update 16", "sync 60"}));

    platform->calls.clear();
    container->setAlwaysRender(true);
    container->gameLoop();  // the sync took the frame's 16 ms
    // With always-render set, the unfocused frame is drawn again.
    EXPECT_EQ(only({"update", "clear", "render", "flush", "sync"}),
              (Calls{"update 16", "clear", "render", "flush", "sync 60"}));
}

TEST_F(ContainerLoop, FailingUpdateOrRenderIsLoggedTwiceEndsTheLoopAndTearsDownDisplayThenAudio) {
    struct Case {
        bool inRender;
        std::string message;
        Calls tail;
    };
    const Case cases[] = {
        {false, "ERROR:Game.update() failure - check the game code.", {"update 16", "destroy", "destroyAudio"}},
        {true, "ERROR:Game.render() failure - check the game code.", {"render", "destroy", "destroyAudio"}},
    };
    for (const Case& c : cases) {
        platform->calls.clear();
        kxtest::RecordingLog log;
        // make rather than setUpContainer, because start performs the set-up itself.
        auto container = make();
        container->setTargetFrameRate(60);
        int frames = 0;
        auto fail = [&] {
            // The third call throws, so two frames complete first.
            if (++frames == 3) throw std::runtime_error("index 7 out of range");
        };
        // The game is shared across cases, so the hook that does not fail is cleared to keep the
        // previous case's hook from firing.
        game->onUpdate = c.inRender ? std::function<void()>() : fail;
        game->onRender = c.inRender ? fail : std::function<void()>();
        container->start();
        EXPECT_EQ(frames, 3);
        Calls errors;
        for (const auto& line : log.lines()) {
            if (line.rfind("ERROR:", 0) == 0) errors.push_back(line);
        }
        // The exception's own message comes first, then the fixed line naming the failing phase.
        EXPECT_EQ(errors, (Calls{"ERROR:index 7 out of range", c.message}));
        // The failing frame neither syncs, swaps nor counts; teardown closes the display before the audio.
        EXPECT_EQ(Calls(platform->calls.end() - 3, platform->calls.end()), c.tail);
        EXPECT_FALSE(container->running());
        EXPECT_TRUE(container->endedOnFailure());
    }
}

TEST_F(ContainerLoop, AFailureOutsideTheGameIsLoggedOnceEndsTheLoopAndTearsDown) {
    // Not an engine error and not the game's: the back end fails while sending the second frame.
    class FailingFlush : public RecordingBackEnd {
    public:
        using RecordingBackEnd::RecordingBackEnd;
        void flush() override {
            RecordingBackEnd::flush();
            // Throwing only on the second flush lets the first frame complete normally.
            if (++flushes == 2) throw std::out_of_range("vertex buffer full");
        }
        int flushes = 0;
    };
    auto failing = std::make_shared<FailingFlush>(platform->calls);
    kxtest::RecordingLog log;
    AppGameContainer container(game, 1024, 768, false, platform, clock, failing);
    container.setShowFPS(false);
    container.start();
    Calls errors;
    for (const auto& line : log.lines()) {
        if (line.rfind("ERROR:", 0) == 0) errors.push_back(line);
    }
    // Only the exception's message is logged, with no fixed game-failure line as there is for
    // update or render.
    EXPECT_EQ(errors, (Calls{"ERROR:vertex buffer full"}));
    EXPECT_EQ(failing->flushes, 2);
    // The failing flush is still in the list, because the base flush records it before the throw.
    EXPECT_EQ(Calls(platform->calls.end() - 3, platform->calls.end()), (Calls{"flush", "destroy", "destroyAudio"}));
    EXPECT_FALSE(container.running());
    EXPECT_TRUE(container.endedOnFailure());
}

TEST_F(ContainerLoop, CloseRequestEndsTheLoopOnlyWhenTheGameAgrees) {
    auto container = setUpContainer();
    platform->closeRequested = true;
    game->agreeToClose = false;
    // The game refuses, so the loop keeps running with the close request still set.
    container->gameLoop();
    EXPECT_TRUE(container->running());
    game->agreeToClose = true;
    container->gameLoop();
    EXPECT_FALSE(container->running());
}

TEST_F(ContainerLoop, AGameClosedOrExitedDidNotEndOnAFailure) {
    // Declared outside the cases so the exit case's lambda can reach the container each iteration
    // makes.
    std::unique_ptr<AppGameContainer> container;
    struct Case {
        const char* what;
        std::function<void()> onUpdate;
    };
    const Case cases[] = {
        {"a granted close request", [this] { platform->closeRequested = true; }},
        {"exit, as the quit screen calls it", [&container] { container->exit(); }},
    };
    for (const Case& c : cases) {
        // The first case leaves the flag set, so it is reset before each run.
        platform->closeRequested = false;
        container = make();
        container->setTargetFrameRate(60);  // the sync moves the clock, so each frame updates
        int frames = 0;
        game->onUpdate = [&] {
            // The third update triggers the case's action, so exactly three frames run.
            if (++frames == 3) c.onUpdate();
        };
        container->start();
        EXPECT_EQ(frames, 3) << c.what;
        EXPECT_FALSE(container->running()) << c.what;
        EXPECT_FALSE(container->endedOnFailure()) << c.what;
    }
}

TEST_F(ContainerLoop, FailedGameInitStopsBeforeTheFirstFrameButStillTearsDown) {
    kxtest::RecordingLog log;
    game->failInit = true;
    auto container = make();
    container->start();
    // Init fails before any frame, so no update is logged, yet display and audio are still torn
    // down.
    EXPECT_EQ(only({"init", "update", "destroy", "destroyAudio"}), (Calls{"init", "destroy", "destroyAudio"}));
    EXPECT_EQ(log.lines().back(), "ERROR:no level data");
    EXPECT_TRUE(container->endedOnFailure());
}

TEST_F(ContainerLoop, SetupFallsBackThroughThePixelFormats) {
    struct Case {
        bool refuseMultisample, refuseExplicit;
        size_t attempts;
        bool multiSample;
    };
    // A full acceptance takes one attempt with multisampling. A refused multisample format costs a
    // second attempt without it, and refused explicit formats cost a third.
    for (const Case& c : {Case{false, false, 1, true}, Case{true, false, 2, false}, Case{true, true, 3, false}}) {
        // Everything that logs into the platform's calls is made anew with it.
        platform = std::make_shared<FakePlatform>(clock);
        // The back end and the game hold references to the old platform's list, which the
        // assignment above may destroy, so they are rebuilt too.
        backEnd = std::make_shared<RecordingBackEnd>(platform->calls);
        game = std::make_shared<LoggingGame>(platform->calls);
        platform->refuseMultisample = c.refuseMultisample;
        platform->refuseExplicitFormats = c.refuseExplicit;
        auto container = make();
        container->setMultiSample(4);
        container->setup();
        EXPECT_EQ(platform->formatsTried.size(), c.attempts);
        EXPECT_EQ(container->supportsMultiSample(), c.multiSample);
        EXPECT_TRUE(platform->created);
        EXPECT_EQ(platform->title, "Loop");
    }
}

TEST_F(ContainerLoop, NoDisplayAtAllFailsSetupWithTheFixedMessage) {
    class NoDisplay : public FakePlatform {
    public:
        using FakePlatform::FakePlatform;
        // Every display creation throws, whatever pixel format is asked for.
        void createDisplay(const PixelFormat&) override { throw std::runtime_error("no GL"); }
    };
    auto failing = std::make_shared<NoDisplay>(clock);
    AppGameContainer container(game, 1024, 768, false, failing, clock, backEnd);
    container.setForceExit(false);
    try {
        container.start();
        FAIL() << "start returned";
    } catch (const TavixException& e) {
        // The driver's message gives way to this fixed message.
        EXPECT_STREQ(e.what(), "Failed to initialise the Navrel display");
    }
    // The audio is still torn down after the display failed.
    EXPECT_EQ(backEnd->calls.back(), "destroyAudio");
}

TEST_F(ContainerLoop, FullScreenModeChoice) {
    struct Case {
        std::vector<DisplayMode> modes;
        DisplayMode chosen;
    };
    const std::vector<Case> cases = {
        // The desktop's depth and rate win at once, even after a deeper mode.
        {{{1024, 768, 32, 75}, {1024, 768, 24, 60}, {1024, 768, 32, 85}}, {1024, 768, 24, 60}},
        // Otherwise a deeper mode at no lower rate replaces the candidate; other sizes never count.
        {{{800, 600, 32, 60}, {1024, 768, 16, 70}, {1024, 768, 32, 70}, {1024, 768, 32, 85}}, {1024, 768, 32, 70}},
    };
    // In the second case, 16 bits at 70 Hz is the first candidate and 32 at 70 replaces it. 32 at
    // 85 is not deeper, so the 70 Hz mode stays.
    for (const Case& c : cases) {
        platform->desktop = DisplayMode(1920, 1080, 24, 60);
        platform->modes = c.modes;
        // Building with full screen on chooses the mode at once, before any setup.
        auto container = make(1024, 768, true);
        EXPECT_EQ(platform->mode, c.chosen) << c.chosen.toString();
        EXPECT_TRUE(platform->fullscreen);
    }
}

TEST_F(ContainerLoop, DisplayModeErrorsAndNoOps) {
    platform->modes = {{800, 600, 32, 60}};
    auto container = make(1024, 768, false);
    try {
        // No mode of 1024 by 700 is offered, so the change throws.
        container->setDisplayMode(1024, 700, true);
        FAIL() << "no such mode";
    } catch (const TavixException& e) {
        EXPECT_STREQ(e.what(), "Failed to find value mode: 1024x700 fs=true");
    }
    // Asking for what is set already does nothing, not even a delta read.
    clock->advance(30);
    // This matches what is already set, so the call returns before reading the delta, and getDelta
    // still reports the 30 ms advanced above.
    container->setDisplayMode(1024, 768, false);
    EXPECT_EQ(container->getDelta(), 30);
    EXPECT_EQ(container->getAspectRatio(), 1.0f);
    EXPECT_EQ(container->getScreenWidth(), 1920);
}

TEST_F(ContainerLoop, AScaledDisplayShowsThePictureCentredUntilAnUnscaledModeReplacesIt) {
    platform->desktop = DisplayMode(1920, 1080, 24, 60);
    auto container = make(1024, 768, false);
    // 1080 / 768 scales the 1024 by 768 picture to 1440 by 1080, and (1920 - 1440) / 2 = 240
    // centres it horizontally.
    container->setScaledDisplayMode(1024, 768, platform->desktop, true);
    container->setup();
    EXPECT_EQ(platform->mode, platform->desktop);
    EXPECT_TRUE(platform->fullscreen);
    ASSERT_TRUE(platform->pictureArea);
    EXPECT_EQ(*platform->pictureArea, (PictureArea{1024, 768, 240, 0, 1440, 1080}));
    EXPECT_EQ(container->getPictureArea(), platform->pictureArea);
    // The game still sees its own size; the viewport follows the display's set-up.
    EXPECT_EQ(container->getWidth(), 1024);
    EXPECT_EQ(container->getHeight(), 768);
    // initDisplay gets the game's own size, while the viewport gets the scaled area.
    EXPECT_EQ(only({"initDisplay", "viewport"}), (Calls{"initDisplay 1024 768", "viewport 240 0 1440 1080"}));

    platform->calls.clear();
    platform->modes = {{1024, 768, 24, 60}};
    // An unscaled full-screen mode drops both the picture area and the viewport.
    container->setDisplayMode(1024, 768, true);
    EXPECT_FALSE(platform->pictureArea);
    EXPECT_FALSE(container->getPictureArea());
    EXPECT_EQ(only({"initDisplay", "viewport"}), (Calls{"initDisplay 1024 768", "viewport none"}));
}

TEST_F(ContainerLoop, AWindowLargerThanTheScreenIsScaledToFit) {
    struct Case {
        DisplayMode desktop;
        DisplayMode window;
        bool scaled;
    } cases[] = {
        {{800, 600, 24, 60}, {800, 600}, true},
        {{1280, 720, 24, 60}, {960, 720}, true},
        {{1920, 1080, 24, 60}, {1024, 768}, false},
        {{1024, 768, 24, 60}, {1024, 768}, false},
    };
    // An 800 by 600 desktop scales the 1024 by 768 window by 600 / 768 to exactly 800 by 600. A
    // 1280 by 720 desktop scales it by 720 / 768 to 960 by 720. A desktop at least as large as the
    // request keeps the window unscaled.
    for (const Case& c : cases) {
        platform->desktop = c.desktop;
        auto container = make(640, 480, false);
        container->setWindowToFit(1024, 768);
        EXPECT_EQ(platform->mode, c.window) << c.desktop.toString();
        EXPECT_FALSE(platform->fullscreen);
        EXPECT_EQ(platform->pictureArea.has_value(), c.scaled) << c.desktop.toString();
        // The game keeps the requested 1024 wide even when the window is smaller, and it replaces
        // the 640 given to make.
        EXPECT_EQ(container->getWidth(), 1024);
    }
}

TEST_F(ContainerLoop, RefusedFullScreenFallsBackToAWindow) {
    platform->desktop = DisplayMode(800, 600, 24, 60);
    platform->refuseFullscreen = true;
    auto container = make(1024, 768, false);
    container->setScaledDisplayMode(1024, 768, platform->desktop, true);
    // Made after construction, so it holds only what setup logs.
    kxtest::RecordingLog log;
    container->setup();
    EXPECT_TRUE(platform->created);
    EXPECT_FALSE(platform->fullscreen);
    // The fallback window takes the desktop's size, 800 by 600.
    EXPECT_EQ(platform->mode, DisplayMode(800, 600));
    EXPECT_TRUE(log.has("WARN:Full screen could not be opened; trying a window"));
}

TEST_F(ContainerLoop, WithoutADisplayTheFailureSaysNoDisplayCouldBeOpened) {
    platform->noDisplay = "Unable to start the video subsystem (DISPLAY is not set)";
    auto container = make(640, 480, false);
    // A mode change and start both report the platform's reason behind the same prefix.
    const std::string expected = "No display could be opened: Unable to start the video subsystem (DISPLAY is not set)";
    try {
        container->setDisplayMode(1024, 768, true);
        FAIL() << "full screen without a display";
    } catch (const TavixException& e) {
        EXPECT_EQ(e.what(), expected);
    }
    try {
        container->start();
        FAIL() << "start without a display";
    } catch (const TavixException& e) {
        EXPECT_EQ(e.what(), expected);
    }
    EXPECT_FALSE(platform->created);
}

TEST_F(ContainerLoop, SetupAfterAFailedModeChangeLogsTheMissingTargetAsNull) {
    // The failed change forgets the target; setup's own 640 by 480 windowed is then already set.
    platform->modes = {{800, 600, 32, 60}};
    auto container = make(640, 480, false);
    EXPECT_THROW(container->setDisplayMode(640, 480, true), TavixException);
    kxtest::RecordingLog log;
    container->setup();
    auto lines = log.lines();
    // The target lost by the failed change is logged as null.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "INFO:TargetDisplayMode: null"), lines.end());
    EXPECT_TRUE(platform->created);
}

TEST_F(ContainerLoop, GameIsRegisteredAsInputListenerExactlyOnce) {
    auto container = setUpContainer();
    // This second initGL would register the game again if registration were not guarded.
    container->initGL();  // a display re-creation registers it again
    platform->key(Input::KEY_A, u'a', true);
    container->updateAndRender(1);
    // A second registration would log the key twice.
    EXPECT_EQ(only({"key"}), (Calls{"key 30"}));
}

TEST_F(ContainerLoop, IconsAreHandedOverOrTheFailureNamed) {
    auto container = make();
    // Both files reach the platform as icons.
    container->setIcons({"a.png", "b.tga"});
    EXPECT_EQ(platform->icons.size(), 2u);
    kxtest::RecordingLog log;
    auto failure = kxtest::thrownMessage<TavixException>([&] { container->setIcons({"a.png", "missing.png"}); });
    ASSERT_TRUE(failure);
    // The outer message comes first, and each cause follows after "<- "; only the prefix is
    // checked, since the last reason comes from the loader.
    EXPECT_EQ(failure->rfind("Failed to set the icon <- Failed to load icon from: missing.png <- ", 0), 0u) << *failure;
    EXPECT_EQ(log.lines().size(), 1u) << "the reason logged before the failure that names the file";
    // The failed call leaves the two earlier icons in place.
    EXPECT_EQ(platform->icons.size(), 2u);
}

TEST_F(ContainerLoop, CursorsComeFromResourcesOrFailWithTheFixedMessages) {
    Platform::setDefault(platform);  // the cursor loader builds through the process-wide platform
    auto container = make();
    // A cursor found among the resources reaches the platform.
    container->setMouseCursor("resources/images/mouse/cursor_point.png", 3, 4);
    EXPECT_NE(platform->cursor, nullptr);
    {
        kxtest::RecordingLog log;
        try {
            container->setMouseCursor("resources/images/mouse/no_such_cursor.png", 0, 0);
            FAIL();
        } catch (const TavixException& e) {
            EXPECT_STREQ(e.what(), "Failed to set mouse cursor");
        }
        // The reason is logged before the fixed exception is thrown.
        EXPECT_EQ(log.lines().at(0), "ERROR:Failed to load and apply cursor.");
    }
    container->setDefaultMouseCursor();
    // The default cursor clears the one the platform holds.
    EXPECT_EQ(platform->cursor, nullptr);
    Platform::setDefault(nullptr);
}

TEST_F(ContainerLoop, StencilAndSharedContextReachTheNextDisplay) {
    // SDL offers no pbuffers, nor does the fake by default.
    Platform::setDefault(platform);
    try {
        GameContainer::enableSharedContext();
        FAIL() << "a shared context without pbuffers";
    } catch (const TavixException& e) {
        EXPECT_STREQ(e.what(), "Unable to create the pbuffer used for shard context, buffers not supported");
        // The underlying failure is kept as the exception's cause.
        EXPECT_NE(e.getCause(), nullptr);
    }
    EXPECT_EQ(GameContainer::getSharedContext(), nullptr);

    // Reporting a pbuffer capability lets the shared context be created.
    platform->pbufferCaps = 1;
    GameContainer::enableSharedContext();
    GameContainer::enableStencil();
    auto container = make();
    container->setup();
    Platform::setDefault(nullptr);
    // The shared context is made as a 64 by 64 pbuffer.
    EXPECT_EQ(platform->calls[1], "pbuffer 64x64");
    ASSERT_FALSE(platform->formatsTried.empty());
    EXPECT_EQ(platform->formatsTried[0].stencilBits, 8);
    // The first pixel format asks for 8 stencil bits and shares with the pbuffer's context.
    EXPECT_EQ(platform->formatsTried[0].sharedWith, GameContainer::getSharedContext().get());
    EXPECT_NE(GameContainer::getSharedContext(), nullptr);
}

TEST_F(ContainerLoop, UserInterfaceCodeSeesTheContainerThroughItsContext) {
    auto container = setUpContainer();
    // The container serves user-interface code through its GUIContext base.
    GUIContext& gui = *container;
    EXPECT_EQ(gui.getWidth(), 1024);
    EXPECT_EQ(gui.getHeight(), 768);
    EXPECT_EQ(gui.getScreenWidth(), 1920);
    EXPECT_EQ(gui.getInput(), container->getInput());
    int64_t before = gui.getTime();
    clock->advance(25);
    // GUI time follows the fake clock, so the 25 ms advance shows exactly.
    EXPECT_EQ(gui.getTime() - before, 25);
    gui.setDefaultMouseCursor();
    EXPECT_EQ(platform->cursor, nullptr);
}

TEST(AppGameContainerStatics, TwoFoldIsTheSmallestPowerOfTwoFromTwo) {
    const std::pair<int, int> cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {32, 32}, {33, 64}};
    // 0 and 1 round up to 2, 3 rounds up to 4 and 33 up to 64, while powers of two stay as they
    // are.
    for (auto [n, expected] : cases) EXPECT_EQ(AppGameContainer::get2Fold(n), expected) << n;
}

}  // namespace
}  // namespace tavix
