// A player's first session with the shipped game, run as its own process on the test run's X server and
// driven only by X input (xdotool), with a fresh user folder. Every step's screen is written to
// build/screens/e2e/; at the end the saved files and the game's log are checked.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/Boxes.h"
#include "e2e/GameProcess.h"
#include "e2e/XScreen.h"
#include "kx/data/persist/options/Options.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/data/persist/scores/Scores.h"
#include "support/TempDir.h"
#include "support/XDisplayLock.h"

namespace {

using namespace kxe2e;
using Clock = std::chrono::steady_clock;

const std::filesystem::path SHOTS = std::filesystem::path(KX_SCREENS_DIR) / "e2e";

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

bool near(Rgb a, Rgb b, int tolerance) { return distance2(a, b) <= tolerance * tolerance; }

/// The player: looks at the screen, moves the mouse, clicks and types.
class Player {
public:
    explicit Player(std::string display) : display(std::move(display)), x(this->display) {}

    Screen look() { return x.grab(); }

    /// The screen once `ready` holds, looking every fifth of a second; fails the test after `seconds`.
    Screen waitFor(const std::string& what, const std::function<bool(const Screen&)>& ready, double seconds = 30) {
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        Screen s = look();
        while (!ready(s)) {
            if (Clock::now() > end) {
                s.savePng(SHOTS / ("timeout-" + slug(what) + ".png"));
                ADD_FAILURE() << "waited " << seconds << " s for " << what;
                return s;
            }
            sleepFor(0.2);
            s = look();
        }
        return s;
    }

    /// Clicks at (cx, cy) until `done` holds, at most `tries` times: a click the game was not yet ready for
    /// (a screen still fading in) is made again, as a player would.
    Screen clickUntil(int cx, int cy, const std::string& what, const std::function<bool(const Screen&)>& done,
                      int tries = 4) {
        for (int i = 1; i < tries; ++i) {
            click(cx, cy);
            auto end = Clock::now() + std::chrono::seconds(4);
            while (Clock::now() < end) {
                Screen s = look();
                if (done(s)) return s;
                sleepFor(0.2);
            }
        }
        click(cx, cy);
        return waitFor(what, done, 10);
    }

    /// The pointer goes there and rests, so the button under it sees it before the press (a button clicks
    /// only after a frame has drawn it under the pointer); the press lasts a few frames.
    void click(int cx, int cy) {
        xdo(display, "mousemove " + std::to_string(cx) + " " + std::to_string(cy));
        sleepFor(0.25);
        xdo(display, "mousedown 1");
        sleepFor(0.15);
        xdo(display, "mouseup 1");
        sleepFor(0.1);
    }
    void key(const std::string& name) {
        xdo(display, "keydown " + name);
        sleepFor(0.15);
        xdo(display, "keyup " + name);
        sleepFor(0.1);
    }
    void type(const std::string& text) { xdo(display, "type --delay 90 " + text); }

    /// Writes the screen as build/screens/e2e/<nn>-<name>.png.
    void shot(const std::string& name) { look().savePng(SHOTS / (two(++shots) + "-" + name + ".png")); }

    const std::string display;

private:
    static std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
    static std::string slug(std::string s) {
        for (char& c : s)
            if (c == ' ') c = '-';
        return s;
    }

    XScreen x;
    int shots = 0;
};

// What the screens show at a few fixed places.
bool menuShows(const Screen& s) { return near(s.mean(400, 150, 2), {252, 183, 75}, 40); }
bool newProfileShows(const Screen& s) { return near(s.mean(500, 535, 2), {178, 178, 178}, 12); }
bool boxShows(const Screen& s) { return boxButton(s).has_value(); }

TEST(PlayerJourney, FromTheSplashThroughANewProfileAndTheModeChoiceToQuitting) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) KX_SKIP_WITHOUT_X("DISPLAY is not set");
    // The game takes the whole screen: no other test may use the X server meanwhile.
    kxtest::XDisplayLock lock;
    kxtest::TempDir home("e2e");
    std::filesystem::remove_all(SHOTS);
    const auto log = SHOTS / "game.log";
    Player player(display);
    GameProcess game(KX_GAME_BINARY, display, home.path(), log);

    // The splash, then the main menu greeting a newcomer.
    player.waitFor("the splash", [](const Screen& s) { return s.mean(512, 384, 20).r + s.mean(512, 384, 20).g > 60; },
                   90);
    player.shot("splash");
    player.waitFor("the main menu", menuShows, 120);
    sleepFor(0.5);
    player.shot("menu");

    // Play: with no profile yet, the new-profile screen; a name, then play.
    player.clickUntil(500, 475, "the new-profile screen", newProfileShows);
    sleepFor(0.5);
    player.click(500, 535);
    player.type("Ada");
    sleepFor(0.3);
    player.shot("new-profile");

    // The mode choice opens with the box that announces the story mode.
    player.clickUntil(512, 590, "the new-mode box", boxShows);
    sleepFor(0.8);
    player.shot("mode-choice-box");
    auto next = boxButton(player.look());
    ASSERT_TRUE(next);
    player.clickUntil(next->x, next->y, "the box to close", [](const Screen& s) { return !boxShows(s); });
    sleepFor(0.6);
    player.shot("mode-choice");

    // Back to the main menu and out through the exit question.
    player.key("Escape");
    player.waitFor("the main menu again", menuShows);
    sleepFor(0.6);
    player.clickUntil(497, 655, "the exit question", boxShows);
    sleepFor(0.4);
    player.shot("exit-question");
    player.click(392, 405);
    EXPECT_EQ(game.waitForExit(20), 0) << "the game did not end";

    // The saved files: the new profile as the current one, the options, the score list.
    const std::string folder = (home.path() / "Ember&Frost").string();
    kx::Profiles profiles(folder);
    ASSERT_EQ(profiles.getProfiles().size(), 1u);
    EXPECT_EQ(profiles.getProfiles()[0]->name, "Ada");
    kx::Options options(folder);
    EXPECT_EQ(options.getOptions().defaultProfile, 0);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / kx::Scores::FILE_NAME));

    // The log: no error line.
    for (const std::string& line : linesOf(log)) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
}

}  // namespace
