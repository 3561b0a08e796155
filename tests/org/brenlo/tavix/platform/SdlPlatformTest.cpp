// The SDL layer under the offscreen driver: injected SDL events reach Input's listeners.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/InputAdapter.h"
#include "org/brenlo/tavix/platform/KeyTable.h"
#include "org/brenlo/tavix/platform/PictureArea.h"
#include "org/brenlo/tavix/platform/PlatformException.h"
#include "org/brenlo/tavix/platform/SdlPlatform.h"
#include "org/brenlo/tavix/util/Clock.h"
#include "support/RecordingLog.h"

namespace tavix {
namespace {

using Calls = std::vector<std::string>;

class Recorder : public InputAdapter {
public:
    void keyPressed(int key, char16_t c) override { calls.push_back("down " + std::to_string(key) + " " + std::to_string(c)); }
    void keyReleased(int key, char16_t c) override { calls.push_back("up " + std::to_string(key) + " " + std::to_string(c)); }
    void mousePressed(int b, int x, int y) override {
        calls.push_back("pressed " + std::to_string(b) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    void mouseMoved(int, int, int x, int y) override {
        calls.push_back("moved " + std::to_string(x) + " " + std::to_string(y));
    }
    void mouseDragged(int, int, int x, int y) override {
        calls.push_back("dragged " + std::to_string(x) + " " + std::to_string(y));
    }
    void controllerButtonPressed(int k, int b) override {
        calls.push_back("button " + std::to_string(k) + " " + std::to_string(b));
    }
    Calls calls;
};

class SdlLayer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "offscreen");
        platform = std::make_shared<SdlPlatform>();
        platform->setDisplayMode(DisplayMode(1024, 768));
        platform->createDisplay(PixelFormat::defaults());
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
        input = std::make_unique<Input>(768, platform, Clock::getDefault());
        recorder = std::make_shared<Recorder>();
        input->addListener(recorder);
        Input::resetControllerDiscovery();
    }
    void TearDown() override {
        input.reset();
        Input::resetControllerDiscovery();
    }

    static void key(SDL_Scancode scancode, SDL_Keycode sym, bool down, const char* text = nullptr) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = sym;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        if (text) {
            SDL_Event t{};
            t.type = SDL_TEXTINPUT;
            std::strncpy(t.text.text, text, sizeof t.text.text - 1);
            ASSERT_EQ(SDL_PushEvent(&t), 1) << SDL_GetError();
        }
    }

    // SDL's pointer event at a window point, the left button's for a press or release.
    static void pointer(uint32_t type, int x, int y, int xrel = 0, int yrel = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.xrel = xrel;
            e.motion.yrel = yrel;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    void frame() {
        platform->pumpEvents();
        input->poll(1024, 768);
    }

    std::shared_ptr<SdlPlatform> platform;
    std::unique_ptr<Input> input;
    std::shared_ptr<Recorder> recorder;
};

TEST_F(SdlLayer, InjectedKeysArriveWithTheirNumbersAndCharacters) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode sym;
        const char* text;
        int key;
        char16_t c;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, SDLK_a, "a", 30, u'a'},
        {SDL_SCANCODE_EQUALS, SDLK_EQUALS, "=", 13, u'='},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, nullptr, 203, 0},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, nullptr, 1, 27},
        {SDL_SCANCODE_P, SDLK_p, "p", 25, u'p'},
        {SDL_SCANCODE_R, SDLK_r, "r", 19, u'r'},
        {SDL_SCANCODE_PAUSE, SDLK_PAUSE, nullptr, 197, 0},
    };
    Calls expected;
    for (const Case& c : cases) {
        key(c.scancode, c.sym, true, c.text);
        key(c.scancode, c.sym, false);
        std::string tail = std::to_string(c.key) + " " + std::to_string(c.c);
        expected.push_back("down " + tail);
        expected.push_back("up " + tail);
    }
    frame();
    EXPECT_EQ(recorder->calls, expected);
}

TEST_F(SdlLayer, UnmappedKeysAreDroppedNeverReportedAsZero) {
    EXPECT_EQ(KeyTable::toKey(SDL_SCANCODE_AC_BOOKMARKS), KeyTable::NO_KEY);
    key(SDL_SCANCODE_AC_BOOKMARKS, SDLK_AC_BOOKMARKS, true, "x");
    key(SDL_SCANCODE_B, SDLK_b, true, "b");
    frame();
    EXPECT_EQ(recorder->calls, (Calls{"down 48 98"}));
    EXPECT_EQ(Input::getKeyName(Input::KEY_PAUSE), "PAUSE");
}

TEST_F(SdlLayer, MouseEventsArriveWithYFromTheTop) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 200;
    e.motion.y = 300;
    e.motion.xrel = 5;
    e.motion.yrel = 5;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_RIGHT;
    b.button.state = SDL_PRESSED;
    b.button.x = 100;
    b.button.y = 50;
    ASSERT_EQ(SDL_PushEvent(&b), 1);
    frame();
    // The held right button makes the pointer's move a drag.
    EXPECT_EQ(recorder->calls, (Calls{"pressed 1 100 50", "dragged 100 50"}));
    EXPECT_EQ(input->getMouseY(), 50);
    EXPECT_TRUE(input->isMouseButtonDown(Input::MOUSE_RIGHT_BUTTON));
}

// A screen without the picture's own size shows it scaled by PictureArea: each display row reaches the
// listeners as the picture row under the row's centre, on screens with bars beside, above and below or none.
TEST_F(SdlLayer, OnAScaledScreenThePointerIsOnThePictureRowUnderEachDisplayRow) {
    struct Screen {
        int width, height;
        int top, areaHeight;  // where the picture shows, in display rows
    } const screens[] = {{1920, 1080, 0, 1080}, {800, 600, 0, 600}, {1280, 1024, 32, 960}, {2560, 1600, 0, 1600}};
    for (const Screen& s : screens) {
        const std::string name = std::to_string(s.width) + "x" + std::to_string(s.height);
        platform->setDisplayMode(DisplayMode(s.width, s.height));
        int w = 0, h = 0;
        SDL_GetWindowSize(platform->window(), &w, &h);
        ASSERT_EQ(h, s.height) << name;
        platform->setPictureArea(PictureArea::fit(1024, 768, s.width, s.height));
        std::vector<std::string> off;
        for (int row = 0; row < s.height; ++row) {
            pointer(SDL_MOUSEMOTION, s.width / 2, row);
            frame();
            // Rows on the bars lie outside the picture's rows 0 to 767.
            const int under = int(std::floor((row + 0.5 - s.top) * 768.0 / s.areaHeight));
            if (input->getMouseY() != under) {
                off.push_back("row " + std::to_string(row) + ": " + std::to_string(input->getMouseY()) +
                              " for " + std::to_string(under));
            }
        }
        EXPECT_TRUE(off.empty()) << name << ": " << off.size() << " rows off, the first "
                                 << (off.empty() ? "" : off.front());
    }
}

TEST_F(SdlLayer, OnALetterboxedScreenPressesAndMovesArriveInPicturePixels) {
    // 1280 by 1024 shows the picture at 0.8 with bars of 32 rows above and below.
    platform->setDisplayMode(DisplayMode(1280, 1024));
    platform->setPictureArea(PictureArea::fit(1024, 768, 1280, 1024));
    struct Case {
        int x, y;            // SDL's window point
        int pictureX, pictureY;
    } const cases[] = {
        {0, 32, 0, 0},          // the picture's top-left pixel, just under the top bar
        {1279, 991, 1023, 767}, // its bottom-right pixel, just over the bottom bar
        {640, 512, 512, 384},   // the middle
        {640, 31, 512, -1},     // the top bar's last row
        {640, 992, 512, 768},   // the bottom bar's first row
    };
    Calls expected, pressed;
    for (const Case& c : cases) {
        pointer(SDL_MOUSEBUTTONDOWN, c.x, c.y);
        pointer(SDL_MOUSEBUTTONUP, c.x, c.y);
        frame();
        expected.push_back("pressed 0 " + std::to_string(c.pictureX) + " " + std::to_string(c.pictureY));
        EXPECT_EQ(input->getMouseY(), c.pictureY) << c.x << "," << c.y;
    }
    // Only the presses count here: moves between frames are reported by the window's focus, which the
    // offscreen window lacks.
    for (const std::string& call : recorder->calls)
        if (call.rfind("pressed", 0) == 0) pressed.push_back(call);
    EXPECT_EQ(pressed, expected);

    // A move carries its point and its distance in picture pixels, y counted upwards as the platform does;
    // without the picture area the same event is in display pixels.
    auto moved = [this] {
        pointer(SDL_MOUSEMOTION, 640, 512, 10, 10);
        platform->pumpEvents();
        MouseEvent m;
        EXPECT_TRUE(platform->nextMouseEvent(m));
        return std::vector<int>{m.x, m.y, m.dx, m.dy};
    };
    EXPECT_EQ(moved(), (std::vector<int>{512, 768 - 384, 8, -8}));
    platform->setPictureArea(std::nullopt);
    EXPECT_EQ(moved(), (std::vector<int>{640, 1024 - 512, 10, -10}));
}

TEST_F(SdlLayer, VirtualJoystickIsDiscoveredLoggedAndPolled) {
    // The offscreen window never has the focus, and SDL drops controller input of unfocused programs.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 2;
    desc.nbuttons = 30;
    desc.nhats = 1;
    desc.name = "Test Pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    {
        kxtest::RecordingLog log;
        input->initControllers();
        EXPECT_EQ(log.lines(), (Calls{"INFO:Found 1 controllers", "INFO:0 : Test Pad"}));
    }
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, 2, SDL_PRESSED), 0) << SDL_GetError();
    frame();
    EXPECT_EQ(recorder->calls, (Calls{"button 0 3"}));
    SDL_JoystickClose(joystick);
    // Held past the platform, as the input handler holds them: closed with the platform, before SDL stops.
    std::vector<std::shared_ptr<Controller>> held = platform->getControllers();
    ASSERT_EQ(held.size(), 1u);
    platform.reset();  // closes its controller handles before the device goes
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    EXPECT_FALSE(held[0]->isButtonPressed(2));
    EXPECT_EQ(held[0]->getAxisValue(0), 0.0f);
    held.clear();
}

// The game's X connection is a socket the server may close at any moment. Once video has started, a write to a
// closed pipe or socket fails with EPIPE, which the X library reports as a lost connection, instead of ending
// the process by SIGPIPE before anything is said.
TEST(SdlPlatformDeathTest, OnceVideoStartsAWriteToAClosedPipeFailsInsteadOfEndingTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto writeAfterVideo = [] {
        std::signal(SIGPIPE, SIG_DFL);
        SdlPlatform platform;
        platform.createDisplay(PixelFormat::defaults());
        int ends[2];
        if (::pipe(ends) != 0) std::_Exit(2);
        ::close(ends[0]);
        const bool failed = ::write(ends[1], "x", 1) < 0 && errno == EPIPE;
        std::_Exit(failed ? 0 : 3);
    };
    EXPECT_EXIT(writeAfterVideo(), ::testing::ExitedWithCode(0), "");
}

TEST(SdlPlatformOffers, NoPbuffersAndNoEmbedding) {
    SdlPlatform platform;
    EXPECT_EQ(platform.getPbufferCapabilities(), 0);
    EXPECT_THROW(platform.createPbuffer(64, 64, false), PlatformException);
    EXPECT_THROW(platform.setParent(1), PlatformException);
}

}  // namespace
}  // namespace tavix
