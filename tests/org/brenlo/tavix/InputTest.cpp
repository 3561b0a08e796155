/*
 * Drives Input through a fake platform and a fake clock and checks what reaches listeners on each
 * poll. It covers dispatch order and consumption, key code and character rules, and click,
 * double-click and drag detection. It also covers pausing, per-frame press counts, serial-numbered
 * mouse presses that a caller can take once, mouse coordinate transforms, and controller
 * discovery, buttons and directions. Tests queue raw events on FakePlatform, advance FakeClock for
 * timing, then poll. Each Recorder listener appends its name and the call to one shared log, which
 * the test compares with the expected calls.
 */
#include <gtest/gtest.h>

#include <functional>

#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/InputAdapter.h"
#include "org/brenlo/tavix/TavixException.h"
#include "support/FakeClock.h"
#include "support/FakePlatform.h"
#include "support/RecordingLog.h"

namespace tavix {
namespace {

using kxtest::FakeClock;
using kxtest::FakeController;
using kxtest::FakePlatform;
using Calls = std::vector<std::string>;

// Writes every callback into a shared log, prefixed with its name.
class Recorder : public InputAdapter {
public:
    Recorder(std::string name, Calls& log) : name(std::move(name)), log(log) {}

    void inputStarted() override { add("started"); }
    void inputEnded() override { add("ended"); }
    void keyPressed(int key, char16_t c) override { add("keyPressed " + std::to_string(key) + " " + std::to_string(c)); }
    void keyReleased(int key, char16_t c) override { add("keyReleased " + std::to_string(key) + " " + std::to_string(c)); }
    void mousePressed(int b, int x, int y) override { add(args("mousePressed", {b, x, y})); }
    void mouseReleased(int b, int x, int y) override { add(args("mouseReleased", {b, x, y})); }
    void mouseClicked(int b, int x, int y, int n) override { add(args("mouseClicked", {b, x, y, n})); }
    void mouseMoved(int ox, int oy, int nx, int ny) override { add(args("mouseMoved", {ox, oy, nx, ny})); }
    void mouseDragged(int ox, int oy, int nx, int ny) override { add(args("mouseDragged", {ox, oy, nx, ny})); }
    void mouseWheelMoved(int d) override { add(args("mouseWheelMoved", {d})); }
    void controllerButtonPressed(int k, int b) override { add(args("buttonPressed", {k, b})); }
    void controllerButtonReleased(int k, int b) override { add(args("buttonReleased", {k, b})); }
    void controllerLeftPressed(int k) override { add(args("leftPressed", {k})); }
    void controllerLeftReleased(int k) override { add(args("leftReleased", {k})); }

    // Runs after each logged call with the call text minus the name prefix, so a test can act in
    // the middle of a dispatch, for example by consuming the event or adding a listener.
    std::function<void(const std::string&)> onCall;

private:
    // Joins the call name and its integer arguments with single spaces, giving for example
    // "mousePressed 0 10 20".
    static std::string args(const std::string& what, std::initializer_list<int> values) {
        std::string s = what;
        for (int v : values) s += " " + std::to_string(v);
        return s;
    }
    void add(const std::string& call) {
        log.push_back(name + ":" + call);
        if (onCall) onCall(call);
    }

    std::string name;
    // Writes go through this reference into the fixture's log. log is declared before input, so it
    // is destroyed after the Input that holds the listeners.
    Calls& log;
};

class InputPoll : public ::testing::Test {
protected:
    InputPoll()
        : clock(std::make_shared<FakeClock>()),
          platform(std::make_shared<FakePlatform>(clock)),
          input(std::make_unique<Input>(HEIGHT, platform, clock)) {
        // Controller discovery is reset through Input itself, not through this instance, and it is
        // cleared on both construction and destruction. This keeps one test's controllers or
        // failure out of the next.
        Input::resetControllerDiscovery();
    }
    ~InputPoll() override { Input::resetControllerDiscovery(); }

    std::shared_ptr<Recorder> recorder(const std::string& name) { return std::make_shared<Recorder>(name, log); }
    void poll() { input->poll(1024, HEIGHT); }
    // The log without the bracket calls.
    Calls events() const {
        Calls out;
        for (const auto& c : log) {
            // Drops the started/ended brackets that each poll sends to a listener, leaving only
            // the events.
            if (!c.ends_with(":started") && !c.ends_with(":ended")) out.push_back(c);
        }
        return out;
    }
    // Platform y counts from the bottom.
    static int py(int y) { return HEIGHT - y; }

    // Serves as both the Input's height and the flip in py, so py(20) = 748 on the platform reads
    // back as 20 inside Input.
    static constexpr int HEIGHT = 768;
    Calls log;
    std::shared_ptr<FakeClock> clock;
    std::shared_ptr<FakePlatform> platform;
    std::unique_ptr<Input> input;
};

TEST_F(InputPoll, PrimaryListenersComeFirstAndConsumptionStopsOneEvent) {
    auto game = recorder("game");
    auto first = recorder("first");
    auto second = recorder("second");
    input->addListener(game);
    // This poll lets game join before any event is queued.
    poll();
    input->addPrimaryListener(first);
    input->addPrimaryListener(second);  // the later primary stands before the earlier one
    // Only the press is consumed. It stops at second, while the release goes to second, first,
    // then game.
    second->onCall = [&](const std::string& call) {
        if (call == "mousePressed 0 10 20") input->consumeEvent();
    };
    platform->press(0, 10, py(20));
    platform->release(0, 300, py(20));
    poll();
    EXPECT_EQ(events(), (Calls{"second:mousePressed 0 10 20", "second:mouseReleased 0 300 20",
                               "first:mouseReleased 0 300 20", "game:mouseReleased 0 300 20"}));
}

TEST_F(InputPoll, ListenerNotAcceptingInputOnlyGetsTheBrackets) {
    auto deaf = recorder("deaf");
    // A listener that refuses input still gets each poll's started and ended brackets, but no key
    // event.
    deaf->setAcceptingInput(false);
    input->addListener(deaf);
    platform->key(Input::KEY_A, u'a', true);
    poll();
    EXPECT_EQ(log, (Calls{"deaf:started", "deaf:ended"}));
}

TEST_F(InputPoll, KeyAndMouseListenersJoinAtTheNextPoll) {
    auto game = recorder("game");
    auto late = recorder("late");
    input->addListener(game);
    game->onCall = [&](const std::string& call) {
        // A listener added during dispatch joins only at the next poll, so late misses both
        // presses of this poll, even KEY_B, which comes after the add.
        if (call.starts_with("keyPressed")) input->addListener(late);
    };
    platform->key(Input::KEY_A, u'a', true);
    platform->key(Input::KEY_B, u'b', true);
    poll();
    EXPECT_EQ(events(), (Calls{"game:keyPressed 30 97", "game:keyPressed 48 98"}));
    log.clear();
    game->onCall = nullptr;
    platform->key(Input::KEY_C, u'c', true);
    poll();
    EXPECT_EQ(events(), (Calls{"game:keyPressed 46 99", "late:keyPressed 46 99"}));
}

TEST_F(InputPoll, KeyCodesAndCharacters) {
    struct Case {
        int code;
        char16_t down;
        Calls expected;
    };
    // Each case presses and releases one key within a single poll. KEY_A is code 30 and 'a' is
    // character 97.
    const std::vector<Case> cases = {
        {Input::KEY_A, u'a', {"keyPressed 30 97", "keyReleased 30 97"}},
        {Input::KEY_EQUALS, u'=', {"keyPressed 13 61", "keyReleased 13 61"}},
        // An equals sign typed on another key, and a key without a code, count as the equals key;
        // the substitution looks at each event alone, so that release keeps its own code.
        {Input::KEY_0, u'=', {"keyPressed 13 61", "keyReleased 11 0"}},
        {0, u'x', {"keyPressed 13 120", "keyReleased 13 120"}},
        {Input::KEY_LEFT, 0, {"keyPressed 203 0", "keyReleased 203 0"}},
        // Codes beyond the key table are refused.
        {Input::MAX_KEYS + 5, u'q', {}},
    };
    auto game = recorder("game");
    input->addKeyListener(game);
    for (const Case& c : cases) {
        log.clear();
        platform->key(c.code, c.down, true);
        platform->key(c.code, 0, false);  // the release carries the character of the key's down event
        poll();
        Calls expected;
        for (const auto& e : c.expected) expected.push_back("game:" + e);
        EXPECT_EQ(events(), expected) << c.code;
    }
}

TEST_F(InputPoll, ClickNeedsTheReleaseWithinTolerance) {
    struct Case {
        int dx, dy;
        bool click;
    };
    // A press and release count as a click when the release is within 4 pixels of the press on
    // each axis; a 5 pixel move on either axis is no click.
    const Case cases[] = {{4, 4, true}, {-4, -4, true}, {5, 0, false}, {0, -5, false}, {0, 0, true}};
    auto game = recorder("game");
    input->addMouseListener(game);
    for (const Case& c : cases) {
        log.clear();
        clock->advance(1000);  // no double click between cases
        platform->press(0, 100, py(100));
        platform->release(0, 100 + c.dx, py(100 + c.dy));
        poll();
        // With a click, mouseClicked comes before mouseReleased and reports the release position
        // with a count of 1.
        std::string released = "game:mouseReleased 0 " + std::to_string(100 + c.dx) + " " + std::to_string(100 + c.dy);
        Calls expected = {"game:mousePressed 0 100 100"};
        if (c.click) expected.push_back("game:mouseClicked 0 " + std::to_string(100 + c.dx) + " " +
                                        std::to_string(100 + c.dy) + " 1");
        expected.push_back(released);
        EXPECT_EQ(events(), expected) << c.dx << "," << c.dy;
    }
}

TEST_F(InputPoll, DoubleTripleAndOtherButtonClicks) {
    auto game = recorder("game");
    input->addMouseListener(game);
    // Waits advance ms on the fake clock, then clicks button at (10,10) and polls.
    auto clickAt = [&](int button, int advance) {
        clock->advance(advance);
        platform->press(button, 10, py(10));
        platform->release(button, 10, py(10));
        poll();
    };
    auto clicks = [&] {
        Calls out;
        for (const auto& c : events()) {
            // substr(18) strips the 18 characters of "game:mouseClicked ", leaving button, x, y
            // and count.
            if (c.starts_with("game:mouseClicked")) out.push_back(c.substr(18));
        }
        log.clear();
        return out;
    };
    // Clicks 100 ms apart count up to a double, and the third starts over at 1 rather than
    // reaching 3.
    clickAt(0, 0);
    clickAt(0, 100);
    clickAt(0, 100);
    EXPECT_EQ(clicks(), (Calls{"0 10 10 1", "0 10 10 2", "0 10 10 1"}));
    // Another button inside the delay is no click at all; after the delay a click counts again.
    clickAt(0, 1000);
    clickAt(1, 100);
    clickAt(1, 300);
    EXPECT_EQ(clicks(), (Calls{"0 10 10 1", "1 10 10 1"}));
    // The second click after the delay ran out starts over.
    clickAt(0, 1000);
    // 251 ms after the last click is past the double-click delay, while 100 ms is inside it.
    clickAt(0, 251);
    EXPECT_EQ(clicks(), (Calls{"0 10 10 1", "0 10 10 1"}));
}

TEST_F(InputPoll, PausedPollDrainsTheQueuesWithoutAnyCall) {
    auto game = recorder("game");
    input->addListener(game);
    poll();
    log.clear();
    platform->key(Input::KEY_A, u'a', true);
    platform->press(0, 1, 1);
    // Pausing before the poll makes it empty the platform's key and mouse queues. No listener is
    // called, not even for the brackets, and the key is not recorded as pressed.
    input->pause();
    poll();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(platform->keyEvents.empty() && platform->mouseEvents.empty());
    EXPECT_FALSE(input->isKeyPressed(Input::KEY_A));
    input->resume();
    poll();
    // After resume, the next poll sends the brackets again with no stale events.
    EXPECT_EQ(log, (Calls{"game:started", "game:ended"}));
}

TEST_F(InputPoll, PressedRecordsAreReadOnce) {
    platform->key(Input::KEY_P, u'p', true);
    platform->press(Input::MOUSE_RIGHT_BUTTON, 1, 1);
    poll();
    // isKeyPressed and isMousePressed report a press once and then clear it, and out-of-range
    // codes return false.
    EXPECT_TRUE(input->isKeyPressed(Input::KEY_P));
    EXPECT_FALSE(input->isKeyPressed(Input::KEY_P));
    EXPECT_TRUE(input->isMousePressed(Input::MOUSE_RIGHT_BUTTON));
    EXPECT_FALSE(input->isMousePressed(Input::MOUSE_RIGHT_BUTTON));
    EXPECT_FALSE(input->isKeyPressed(-1));
    EXPECT_FALSE(input->isMousePressed(Input::MAX_MOUSE_BUTTONS));
}

TEST_F(InputPoll, TheFrameLatchCountsQuickAndHeldPressesOnceAndForgetsThemAtTheNextPoll) {
    struct Frame {
        const char* name;
        std::function<void()> act;
        int keyPresses, keyReleases, mousePresses, mouseReleases;
    };
    // Each frame acts on the platform, polls, then checks the counts for KEY_P and mouse button 0.
    // The counts cover only the latest poll, so a held key adds nothing and two taps in one frame
    // count 2.
    const Frame frames[] = {
        {"down and up inside one frame", [&] { platform->key(Input::KEY_P, u'p', true), platform->key(Input::KEY_P, u'p', false), platform->press(0, 10, py(20)), platform->release(0, 10, py(20)); }, 1, 1, 1, 1},
        {"nothing new", [] {}, 0, 0, 0, 0},
        {"down", [&] { platform->key(Input::KEY_P, u'p', true), platform->press(0, 10, py(20)); }, 1, 0, 1, 0},
        {"held", [] {}, 0, 0, 0, 0},
        {"up", [&] { platform->key(Input::KEY_P, u'p', false), platform->release(0, 10, py(20)); }, 0, 1, 0, 1},
        {"two taps", [&] { for (int i = 0; i < 2; i++) platform->key(Input::KEY_P, u'p', true), platform->key(Input::KEY_P, u'p', false), platform->press(0, 10, py(20)), platform->release(0, 10, py(20)); }, 2, 2, 2, 2},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        f.act();
        poll();
        EXPECT_EQ(input->getKeyPresses(Input::KEY_P), f.keyPresses);
        EXPECT_EQ(input->getKeyReleases(Input::KEY_P), f.keyReleases);
        EXPECT_EQ(input->getMousePresses(0), f.mousePresses);
        EXPECT_EQ(input->getMouseReleases(0), f.mouseReleases);
        EXPECT_EQ(static_cast<int>(input->getFramePresses().size()), f.mousePresses);
        // takeKeyPress removes one press per call, so once each press is taken getKeyPresses reads
        // 0.
        for (int i = 0; i < f.keyPresses; i++) EXPECT_TRUE(input->takeKeyPress(Input::KEY_P));
        EXPECT_FALSE(input->takeKeyPress(Input::KEY_P)) << "each press is taken once";
        EXPECT_EQ(input->getKeyPresses(Input::KEY_P), 0);
    }
    // Out-of-range keys give false and 0.
    EXPECT_FALSE(input->takeKeyPress(-1));
    EXPECT_EQ(input->getKeyPresses(Input::MAX_KEYS), 0);
}

TEST_F(InputPoll, AMousePressIsTakenOnceWhereItWentDownAndOnlyByWhatWasThereBeforeIt) {
    auto inside = [](int x, int y) { return x >= 100 && x < 200 && y >= 100 && y < 200; };
    // Each press takes the next serial, so three presses advance it by 3. A taker that passes a
    // serial accepts only presses numbered from that serial on.
    int64_t before = input->getNextPressSerial();
    platform->press(0, 150, py(150));
    platform->release(0, 150, py(150));
    platform->mouseX = 10;  // the pointer moved away before the frame
    platform->press(1, 150, py(150));
    platform->press(0, 20, py(20));
    poll();
    int64_t after = input->getNextPressSerial();
    EXPECT_EQ(after - before, 3);
    // Passing after rejects all three presses, which are numbered before it.
    EXPECT_FALSE(input->takeMousePress(0, after, inside)) << "a press from before the taker existed";
    // The predicate is checked against where the press went down, (150,150), not against the
    // pointer's current x of 10.
    EXPECT_TRUE(input->takeMousePress(0, before, inside)) << "where it went down, not where the pointer is";
    EXPECT_FALSE(input->takeMousePress(0, before, inside)) << "taken already; the right press and the one outside stay";
    EXPECT_TRUE(input->takeMousePress(1, before, inside));
    // The press at (20,20) lies outside the region and stayed until a predicate accepting any
    // position took it.
    EXPECT_TRUE(input->takeMousePress(0, before, [](int, int) { return true; }));
    poll();
    // A poll drops the previous frame's presses.
    EXPECT_TRUE(input->getFramePresses().empty());
    platform->press(0, 150, py(150));
    poll();
    input->pause();
    EXPECT_FALSE(input->takeMousePress(0, before, inside)) << "a pause forgets the frame's presses";
}

TEST_F(InputPoll, MousePositionIsFlippedScaledAndOffset) {
    platform->mouseX = 100;
    // py(68) is 700 on the platform and reads back as 68.
    platform->mouseY = py(68);
    EXPECT_EQ(input->getMouseX(), 100);
    EXPECT_EQ(input->getMouseY(), 68);
    EXPECT_EQ(input->getAbsoluteMouseY(), 68);
    // With scale and offset set, x = 100*0.5 + 3 = 53 and y = 68*2 - 1 = 135, and the absolute
    // getters ignore both.
    input->setScale(0.5f, 2.0f);
    input->setOffset(3, -1);
    EXPECT_EQ(input->getMouseX(), 53);
    EXPECT_EQ(input->getMouseY(), 135);
    EXPECT_EQ(input->getAbsoluteMouseX(), 100);
    input->resetInputTransform();
    EXPECT_EQ(input->getMouseY(), 68);
}

TEST_F(InputPoll, PointerMovementAndGrabbedRelativeMotion) {
    auto game = recorder("game");
    input->addMouseListener(game);
    poll();
    log.clear();
    platform->mouseX = 40;
    platform->mouseY = py(30);
    poll();
    platform->buttonsDown = {0};
    platform->mouseX = 45;
    poll();
    platform->buttonsDown.clear();
    platform->grabbed = true;
    platform->move(3, 4);  // platform dy grows upwards
    platform->wheel(-120);
    poll();
    // The first move starts from the platform's initial (0,0), which flips to y 768, and with a
    // button down the next move is a drag. While grabbed, the relative motion (3,4) comes out as a
    // move from (0,0) to (3,-4), and the wheel delta passes through unchanged.
    EXPECT_EQ(events(), (Calls{"game:mouseMoved 0 768 40 30", "game:mouseDragged 40 30 45 30",
                               "game:mouseMoved 0 0 3 -4", "game:mouseWheelMoved -120"}));
}

TEST_F(InputPoll, InactiveDisplayTracksThePointerSilently) {
    auto game = recorder("game");
    input->addMouseListener(game);
    platform->created = true;
    platform->active = false;
    poll();  // learns the display is inactive
    platform->mouseX = 500;
    poll();
    platform->active = true;
    poll();
    // No move is sent while the display is inactive, and because the position was still tracked,
    // reactivation sends none either.
    EXPECT_TRUE(events().empty());
}

TEST_F(InputPoll, ControllersAreDiscoveredOnceAndReportAtMost21Buttons) {
    kxtest::RecordingLog capture;
    auto big = std::make_shared<FakeController>("Pad 30", 30);
    auto tiny = std::make_shared<FakeController>("Two buttons", 2);
    platform->controllers = {tiny, big};
    // The two-button controller is not counted, and only the 30-button one is counted and logged.
    input->initControllers();
    EXPECT_EQ(input->getControllerCount(), 1);
    EXPECT_EQ(capture.lines(), (Calls{"INFO:Found 1 controllers", "INFO:0 : Pad 30"}));

    auto game = recorder("game");
    input->addControllerListener(game);
    big->pressed.assign(30, true);
    poll();
    Calls expected;
    // Only buttons 1 to 21 are reported, numbered from 1, though all 30 are down.
    for (int b = 1; b <= 21; b++) expected.push_back("game:buttonPressed 0 " + std::to_string(b));
    EXPECT_EQ(events(), expected);
    // isControlPressed also reports once and then clears.
    EXPECT_TRUE(input->isControlPressed(Input::BUTTON1 + 20));
    EXPECT_FALSE(input->isControlPressed(Input::BUTTON1 + 20));

    log.clear();
    big->pressed.assign(30, false);
    big->pressed[0] = true;
    poll();
    // Releasing all but the first button gives releases for buttons 2 to 21 only, twenty events.
    EXPECT_EQ(events().size(), 20u);
    EXPECT_EQ(events().front(), "game:buttonReleased 0 2");
}

TEST_F(InputPoll, DirectionsCountOnlyStrictlyBeyondHalf) {
    auto pad = std::make_shared<FakeController>("Pad", 4);
    platform->controllers = {pad};
    struct Case {
        float x, povX;
        bool left, right;
    };
    // Axis values of exactly ±0.5 are no direction, while -0.51 and 0.6 are. A point-of-view value
    // of -1 or 1 counts as a direction by itself.
    const Case cases[] = {{-0.5f, 0, false, false}, {-0.51f, 0, true, false}, {0.5f, 0, false, false},
                          {0.6f, 0, false, true},   {0, -1, true, false},     {0, 1, false, true}};
    for (const Case& c : cases) {
        pad->x = c.x;
        pad->povX = c.povX;
        EXPECT_EQ(input->isControllerLeft(0), c.left) << c.x << " " << c.povX;
        EXPECT_EQ(input->isControllerRight(Input::ANY_CONTROLLER), c.right) << c.x << " " << c.povX;
        // Index 1 has no controller, so it is never left.
        EXPECT_FALSE(input->isControllerLeft(1));
    }
}

TEST_F(InputPoll, ControllerFailureIsReportedOnceAndNeverRetried) {
    platform->failControllers = true;
    try {
        input->initControllers();
        FAIL();
    } catch (const TavixException& e) {
        EXPECT_STREQ(e.what(), "Unable to create controllers");
    }
    platform->failControllers = false;
    platform->controllers = {std::make_shared<FakeController>("Late", 8)};
    // After the failure, controllers are not looked for again, even though the platform now offers
    // one.
    EXPECT_EQ(input->getControllerCount(), 0);
}

TEST_F(InputPoll, RemovedListenersStopAndBracketsFollowRegistration) {
    auto a = recorder("a");
    auto b = recorder("b");
    input->addListener(a);
    input->addKeyListener(b);
    poll();
    input->removeKeyListener(a);  // a stays a mouse and controller listener
    // removeKeyListener(a) and removeAllKeyListeners leave a as a mouse and controller listener
    // but drop b entirely. So only a gets the brackets, and no one gets the key event.
    input->removeAllKeyListeners();
    log.clear();
    platform->key(Input::KEY_A, u'a', true);
    poll();
    EXPECT_EQ(log, (Calls{"a:started", "a:ended"}));
}

}  // namespace
}  // namespace tavix
