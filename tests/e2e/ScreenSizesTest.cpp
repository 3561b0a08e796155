// The shipped game on screens that have no 1024 by 768 mode, each on an X server of its own that the test
// starts: it reaches the main menu full screen with its picture scaled to fit and centred, the options
// screen says so, and clicks land where the scaled picture shows the buttons. Without any display it says
// that no display could be opened. The screens are written to build/screens/e2e-screens/.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "e2e/GameProcess.h"
#include "e2e/Landmarks.h"
#include "e2e/XScreen.h"
#include "e2e/XServer.h"
#include "support/TempDir.h"

namespace {

using namespace kxe2e;
using Clock = std::chrono::steady_clock;

const std::filesystem::path SHOTS = std::filesystem::path(KX_SCREENS_DIR) / "e2e-screens";

// The new-profile screen's grey name field (from PlayerJourneyTest).
bool newProfileShows(const Screen& s, const PictureView& at) {
    return near(s.mean(at.x(500), at.y(535), 2), {178, 178, 178}, 16);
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
    const PictureView at{{0, 0, width, height}};

    Screen s = waitFor(x, [&](const Screen& s) { return menuShowsAt(s, at); }, 180);
    ASSERT_TRUE(menuShowsAt(s, at)) << name << ": no main menu; see " << log;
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
    s = clickUntil(server.display, x, at.x(500), at.y(535), [&](const Screen& s) { return !menuShowsAt(s, at); });
    ASSERT_FALSE(menuShowsAt(s, at)) << name << ": the click on Options did not land";
    sleepFor(1.0);
    s = x.grab();
    EXPECT_FALSE(menuShowsAt(s, at)) << name << ": the menu is back without a click";
    s.savePng(SHOTS / (name + "-options.png"));
    // "OK" (422,555, 170 by 50) leads back to the menu.
    s = clickUntil(server.display, x, at.x(507), at.y(580), [&](const Screen& s) { return menuShowsAt(s, at); });
    ASSERT_TRUE(menuShowsAt(s, at)) << name << ": the click on OK did not land";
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
    // Said once: on its dated line, not repeated on an indented one below it.
    int said = 0;
    for (const std::string& line : linesOf(log)) {
        said += line.find("No display could be opened") != std::string::npos ? 1 : 0;
        EXPECT_NE(line.rfind('\t', 0), 0u) << "a repeated line: " << line;
    }
    EXPECT_EQ(said, 1) << "see " << log;
}

}  // namespace
