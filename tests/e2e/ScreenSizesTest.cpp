// The shipped game on screens that have no 1024 by 768 mode, each on an X server of its own that the test
// starts: it reaches the main menu full screen with its picture scaled to fit and centred, the options
// screen says so, and clicks land where the scaled picture shows the buttons. Without any display it says
// that no display could be opened. The screens are written to build/screens/e2e-screens/.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "e2e/GameProcess.h"
#include "e2e/XScreen.h"
#include "support/TempDir.h"

namespace {

using namespace kxe2e;
using Clock = std::chrono::steady_clock;

const std::filesystem::path SHOTS = std::filesystem::path(KX_SCREENS_DIR) / "e2e-screens";

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

bool near(Rgb a, Rgb b, int tolerance) { return distance2(a, b) <= tolerance * tolerance; }

// An X server of the given size on a display number it picks itself among the free ones.
class XServer {
public:
    XServer(int width, int height) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) display = ":" + number;
    }
    ~XServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    std::string display;

private:
    pid_t pid_ = -1;
};

// Where a point of the game's 1024 by 768 picture shows on a screen it is scaled to fit.
struct Scaled {
    int screenWidth, screenHeight;
    double scale() const { return std::min(screenWidth / 1024.0, screenHeight / 768.0); }
    int left() const { return (screenWidth - int(std::lround(1024 * scale()))) / 2; }
    int top() const { return (screenHeight - int(std::lround(768 * scale()))) / 2; }
    int x(int pictureX) const { return left() + int(std::lround(pictureX * scale())); }
    int y(int pictureY) const { return top() + int(std::lround(pictureY * scale())); }
};

// The main menu's gold title, and the new-profile screen's grey name field (from PlayerJourneyTest).
bool menuShows(const Screen& s, const Scaled& at) { return near(s.mean(at.x(400), at.y(150), 2), {252, 183, 75}, 40); }
bool newProfileShows(const Screen& s, const Scaled& at) {
    return near(s.mean(at.x(500), at.y(535), 2), {178, 178, 178}, 16);
}

Screen waitFor(XScreen& x, const std::function<bool(const Screen&)>& ready, double seconds) {
    auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Screen s = x.grab();
    while (!ready(s) && Clock::now() < end) {
        sleepFor(0.2);
        s = x.grab();
    }
    return s;
}

// Clicks until `done` holds: a click the game is not yet ready for (a screen still fading in) is made again.
Screen clickUntil(const std::string& display, XScreen& x, int cx, int cy,
                  const std::function<bool(const Screen&)>& done) {
    Screen s = x.grab();
    for (int i = 0; i < 4 && !done(s); ++i) {
        xdo(display, "mousemove " + std::to_string(cx) + " " + std::to_string(cy));
        sleepFor(0.25);
        xdo(display, "mousedown 1");
        sleepFor(0.15);
        xdo(display, "mouseup 1");
        s = waitFor(x, done, 5);
    }
    return s;
}

void onScreen(int width, int height) {
    XServer server(width, height);
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    const std::string name = std::to_string(width) + "x" + std::to_string(height);
    kxtest::TempDir home("e2e-screen");
    std::filesystem::create_directories(SHOTS);
    const auto log = SHOTS / (name + "-game.log");
    GameProcess game(KX_GAME_BINARY, server.display, home.path(), log);
    XScreen x(server.display);
    const Scaled at{width, height};

    Screen s = waitFor(x, [&](const Screen& s) { return menuShows(s, at); }, 180);
    ASSERT_TRUE(menuShows(s, at)) << name << ": no main menu; see " << log;
    sleepFor(0.8);
    s = x.grab();
    EXPECT_EQ(s.width, width);
    EXPECT_EQ(s.height, height);
    s.savePng(SHOTS / (name + "-menu.png"));
    // Beside the picture (or above and below it) the screen is black.
    if (at.left() > 0) {
        for (int y : {10, height / 2, height - 10}) {
            EXPECT_TRUE(near(s.mean(at.left() / 2, y, 2), {0, 0, 0}, 4)) << name << " left bar at " << y;
            EXPECT_TRUE(near(s.mean(width - at.left() / 2, y, 2), {0, 0, 0}, 4)) << name << " right bar at " << y;
        }
    }

    // "Options" (the button at 350,510 of the picture, 300 by 50), and the screen's line on the display.
    s = clickUntil(server.display, x, at.x(500), at.y(535), [&](const Screen& s) { return !menuShows(s, at); });
    ASSERT_FALSE(menuShows(s, at)) << name << ": the click on Options did not land";
    sleepFor(1.0);
    s = x.grab();
    EXPECT_FALSE(menuShows(s, at)) << name << ": the menu is back without a click";
    s.savePng(SHOTS / (name + "-options.png"));
    // "OK" (422,555, 170 by 50) leads back to the menu.
    s = clickUntil(server.display, x, at.x(507), at.y(580), [&](const Screen& s) { return menuShows(s, at); });
    ASSERT_TRUE(menuShows(s, at)) << name << ": the click on OK did not land";
    sleepFor(0.8);
    // "Play" (350,450, 300 by 50): with no profile yet, the new-profile screen.
    s = clickUntil(server.display, x, at.x(500), at.y(475), [&](const Screen& s) { return newProfileShows(s, at); });
    EXPECT_TRUE(newProfileShows(s, at)) << name << ": the click on Play did not land";
    sleepFor(0.5);
    x.grab().savePng(SHOTS / (name + "-new-profile.png"));

    bool said = false;
    for (const std::string& line : linesOf(log)) said = said || line.find("full screen at the desktop's") != std::string::npos;
    EXPECT_TRUE(said) << name << ": the log does not say the display fell back";
}

TEST(ScreenSizes, SmallScreenOf800By600ShowsTheWholePictureScaledDown) { onScreen(800, 600); }

TEST(ScreenSizes, WideScreenOf1920By1080ShowsThePictureCentredBetweenBlackBars) { onScreen(1920, 1080); }

TEST(ScreenSizes, WithoutAnyDisplayTheGameSaysNoDisplayCouldBeOpened) {
    kxtest::TempDir home("e2e-nodisplay");
    std::filesystem::create_directories(SHOTS);
    const auto log = SHOTS / "no-display-game.log";
    GameProcess game(KX_GAME_BINARY, "", home.path(), log);
    EXPECT_EQ(game.waitForExit(60), 1);
    bool said = false;
    for (const std::string& line : linesOf(log)) said = said || line.find("No display could be opened") != std::string::npos;
    EXPECT_TRUE(said) << "see " << log;
}

}  // namespace
