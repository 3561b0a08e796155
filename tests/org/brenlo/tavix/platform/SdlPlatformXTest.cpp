// What needs an X server: the clipboard, native cursors and full screen (the run's one Xvfb).
#include <SDL.h>
#include <gtest/gtest.h>
// After the test framework: Xlib's macros (None, Bool) would rename its names.
#include <SDL_syswm.h>

#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "org/brenlo/tavix/platform/SdlPlatform.h"
#include "support/ScopedEnv.h"
#include "support/XDisplayLock.h"

namespace tavix {
namespace {

// One window for the suite: starting SDL's X video again right after stopping it can fail.
class XDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        // The suite's window stands on the shared X server from here on: no other test may be using it.
        lock = std::make_unique<kxtest::XDisplayLock>();
        // This process talks to X; SDL reads the driver when its video starts.
        driver = std::make_unique<kxtest::ScopedEnv>("SDL_VIDEODRIVER", "x11");
        platform = std::make_shared<SdlPlatform>();
        platform->setDisplayMode(DisplayMode(640, 480));
        platform->createDisplay(PixelFormat::defaults());
    }
    static void TearDownTestSuite() {
        platform.reset();
        lock.reset();
        driver.reset();
    }
    void SetUp() override {
        if (!platform) KX_SKIP_WITHOUT_X("no X display");
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    }
    static std::shared_ptr<SdlPlatform> platform;
    static std::unique_ptr<kxtest::XDisplayLock> lock;
    static std::unique_ptr<kxtest::ScopedEnv> driver;
};

std::shared_ptr<SdlPlatform> XDisplay::platform;
std::unique_ptr<kxtest::XDisplayLock> XDisplay::lock;
std::unique_ptr<kxtest::ScopedEnv> XDisplay::driver;

TEST_F(XDisplay, ClipboardTextComesBackAsWritten) {
    ASSERT_EQ(SDL_SetClipboardText("Ember & Frost \xC3\xA9"), 0) << SDL_GetError();
    EXPECT_EQ(platform->getClipboard(), "Ember & Frost \xC3\xA9");
}

TEST_F(XDisplay, CursorIsInstalledAndRemoved) {
    std::vector<uint32_t> argb(16 * 16, 0xFFFF0000u);
    auto cursor = platform->createCursor(16, 16, 0, 15, 1, argb, {});
    platform->setNativeCursor(cursor);
    EXPECT_NE(SDL_GetCursor(), SDL_GetDefaultCursor());
    platform->setNativeCursor(nullptr);
    EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
    EXPECT_THROW(platform->createCursor(0, 16, 0, 0, 1, argb, {}), std::runtime_error);
}

TEST_F(XDisplay, FullScreenSwitchesOnAndOff) {
    platform->setFullscreen(true);
    EXPECT_TRUE(platform->isFullscreen());
    platform->setFullscreen(false);
    EXPECT_FALSE(platform->isFullscreen());
}

// A display opened again at once after one was closed, as the game does when it switches how it shows.
TEST(SdlPlatformXRestart, VideoStartedAgainRightAfterItStoppedOpensTheDisplay) {
    if (!std::getenv("DISPLAY")) KX_SKIP_WITHOUT_X("no X display");
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already started in this process";
    kxtest::XDisplayLock lock;
    kxtest::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    for (int round = 1; round <= 3; ++round) {
        SdlPlatform platform;
        platform.setDisplayMode(DisplayMode(320, 240));
        ASSERT_NO_THROW(platform.createDisplay(PixelFormat::defaults())) << "round " << round;
        EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    }
}

// A game window of a child process's own, on the shared X server; the child ends with 3 where SDL does not
// tell the window's X names.
struct ChildWindow {
    kxtest::XDisplayLock lock;
    kxtest::ScopedEnv driver{"SDL_VIDEODRIVER", "x11"};
    SdlPlatform platform;
    SDL_SysWMinfo info{};
    ChildWindow() {
        platform.setDisplayMode(DisplayMode(320, 240));
        platform.createDisplay(PixelFormat::defaults());
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(platform.window(), &info)) ::_exit(3);
    }
};

// Another client hides the game's window and then destroys it, as a window manager or xdotool can. Hidden,
// the window is not swapped and no request of the game's fails, so only the destruction itself tells.
[[noreturn]] void loseTheHiddenWindow() {
    ChildWindow child;
    SdlPlatform& platform = child.platform;
    const SDL_SysWMinfo& info = child.info;
    Display* other = XOpenDisplay(nullptr);
    if (!other) ::_exit(4);
    auto turnFor = [&](double seconds, auto done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            platform.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    turnFor(10, [&] { return platform.isVisible(); });
    XUnmapWindow(other, info.info.x11.window);
    XSync(other, False);
    turnFor(10, [&] { return !platform.isVisible(); });
    if (platform.isVisible()) ::_exit(5);
    XDestroyWindow(other, info.info.x11.window);
    XSync(other, False);
    turnFor(3, [] { return false; });
    ::_exit(0);
}

TEST(SdlPlatformXDeathTest, AWindowDestroyedByAnotherClientEndsTheGameWithStatusOne) {
    if (!std::getenv("DISPLAY")) KX_SKIP_WITHOUT_X("no X display");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(loseTheHiddenWindow(), ::testing::ExitedWithCode(1), "window on the X display .* was destroyed; the game ends");
}

// The server cuts the game's connection (xdotool windowkill, xkill) between the moment the game's X library
// finds the connection writable and its write of the next frame, a window the frame's picture widens on a busy
// machine. A connection closed for writing on the game's side is that moment, every time: the write fails.
[[noreturn]] void loseTheConnectionUnderAWrite() {
    ChildWindow child;
    SdlPlatform& platform = child.platform;
    for (int turn = 0; turn < 1000 && !platform.isVisible(); ++turn) {
        platform.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!platform.isVisible()) ::_exit(5);
    if (::shutdown(ConnectionNumber(child.info.info.x11.display), SHUT_WR) != 0) ::_exit(6);
    for (int frame = 0; frame < 3; ++frame) platform.update();
    ::_exit(0);
}

TEST(SdlPlatformXDeathTest, AConnectionCutUnderAWriteEndsTheGameWithStatusOne) {
    if (!std::getenv("DISPLAY")) KX_SKIP_WITHOUT_X("no X display");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(loseTheConnectionUnderAWrite(), ::testing::ExitedWithCode(1),
                "connection to the X display .* was lost; the game ends");
}

}  // namespace
}  // namespace tavix
