// The options screen's "Play in a window" box switches the shipped game between full screen and a window on
// X servers of the test's own, of screens with and without the game's 1024 by 768 mode. On each screen the
// game starts once full screen and once in a window (the saved window option), and each run switches to the
// other display and back twice, with plain pointer clicks. At the start and after every switch the window
// covers the screen from its corner (full screen) or has the size and place a start in a window gives,
// centred on the screen; after every switch the game runs, the picture shows scaled to fit and centred with
// black bars beside it, the options' note is the one a start on that display shows, and
// "OK" leads to the menu. The screens are written to build/screens/e2e-display/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"
#include "e2e/Landmarks.h"
#include "e2e/XScreen.h"
#include "e2e/XServer.h"
#include "kx/data/persist/options/Options.h"
#include "kx/states/menus/OptionsState.h"
#include "support/TempDir.h"

namespace {

using namespace kxe2e;

const std::filesystem::path SHOTS = std::filesystem::path(KX_SCREENS_DIR) / "e2e-display";
constexpr int SWITCHES = 4;

std::string describe(const Area& r) {
    std::ostringstream out;
    out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
    return out.str();
}

// The game's window as the X server has it, in root coordinates; none when there is no such window.
std::optional<Area> gameWindow(const std::string& display) {
    const std::string command =
        "DISPLAY=" + display + " xdotool search --name '^Ember&Frost$' getwindowgeometry --shell 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    Area r;
    int found = 0;
    char line[128];
    while (std::fgets(line, sizeof line, pipe)) {
        found += std::sscanf(line, "X=%d", &r.x) + std::sscanf(line, "Y=%d", &r.y) +
                 std::sscanf(line, "WIDTH=%d", &r.width) + std::sscanf(line, "HEIGHT=%d", &r.height);
    }
    const int status = ::pclose(pipe);
    if (status != 0 || found != 4) return std::nullopt;
    return r;
}

// The display the game should have on a screen of width by height: full screen covers it; a window is the
// picture's size, or scaled down to the largest of its shape that the screen holds, and centred as a new
// window is.
Area expectedWindow(int width, int height, bool fullscreen) {
    if (fullscreen) return {0, 0, width, height};
    Area window{0, 0, 1024, 768};
    if (width < 1024 || height < 768) {
        const double scale = PictureView{{0, 0, width, height}}.scale();
        window.width = int(std::lround(1024 * scale));
        window.height = int(std::lround(768 * scale));
    }
    window.x = (width - window.width) / 2;
    window.y = (height - window.height) / 2;
    return window;
}

// The options card: violet, lighter at the top than at the bottom.
bool optionsShows(const Screen& s, const PictureView& at) {
    return shows(s, {{at.x(300), at.y(160), {117, 84, 170}}, {at.x(720), at.y(160), {117, 84, 170}},
                     {at.x(300), at.y(640), {64, 43, 108}}, {at.x(720), at.y(640), {64, 43, 108}}});
}

// The note's label as the screen shows it, scaled as the display scales the picture.
struct Crop {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
};

Crop noteOf(const Screen& s, const PictureView& at) {
    constexpr auto note = kx::OptionsState::NOTE;
    Crop c;
    const int x0 = at.x(note.x), y0 = at.y(note.y);
    c.width = at.x(note.x + note.width) - x0;
    c.height = at.y(note.y + note.height) - y0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) c.pixels.push_back(s.at(x0 + x, y0 + y));
    return c;
}

// How many pixels of two crops of one display differ clearly; -1 when their sizes differ.
long differing(const Crop& a, const Crop& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    long n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) n += near(a.pixels[i], b.pixels[i], 48) ? 0 : 1;
    return n;
}

// A note seen after a switch, kept until both starts on the screen have shown theirs.
struct Seen {
    std::string what;
    bool fullscreen;
    Crop note;
};

struct Screenful {
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// The saved window option as a start in that display asks for it.
void prepare(const std::filesystem::path& folder, bool fullscreen) {
    std::filesystem::create_directories(folder);
    kx::Options options(folder.string());
    options.saveOptions(options.getOptions().volume_sfx, options.getOptions().volume_music,
                        options.useCustomCursors(), !fullscreen);
}

// One run: a start on `startFullscreen`'s display, then SWITCHES switches through the options' check box.
// The note the start shows goes to `startNote`, those after the switches to `seen`.
void run(const XServer& server, const Screenful& screen, bool startFullscreen, Crop& startNote,
         std::vector<Seen>& seen) {
    const std::string name = screen.name() + (startFullscreen ? "-from-fullscreen" : "-from-window");
    kxtest::TempDir home("e2e-display");
    prepare(home.path() / "Ember&Frost", startFullscreen);
    const auto log = SHOTS / (name + "-game.log");
    GameProcess game(KX_GAME_BINARY, server.display, home.path(), log);
    XScreen x(server.display);

    bool fullscreen = startFullscreen;
    auto view = [&] { return PictureView{expectedWindow(screen.width, screen.height, fullscreen)}; };
    std::optional<Area> window;
    for (int i = 0; i < 300 && !window; ++i) {
        window = gameWindow(server.display);
        if (!window) sleepFor(0.1);
    }
    ASSERT_TRUE(window) << name << ": no game window; see " << log;
    PictureView at{*window};
    Screen s = waitFor(x, [&](const Screen& s) { return menuShowsAt(s, at); }, 180);
    ASSERT_TRUE(menuShowsAt(s, at)) << name << ": no main menu; see " << log;
    EXPECT_EQ(describe(*window), describe(view().area)) << name << ": the window at start";
    sleepFor(0.8);

    auto toOptions = [&](const std::string& step) {
        s = clickUntil(server.display, x, at.x(500), at.y(535), [&](const Screen& s) { return optionsShows(s, at); });
        if (!optionsShows(s, at)) s.savePng(SHOTS / (name + "-no-options.png"));
        ASSERT_TRUE(optionsShows(s, at)) << name << " " << step << ": the click on Options did not land; see " << log;
        // The panels stop moving; until then the screen takes no clicks.
        sleepFor(1.2);
        s = x.grab();
    };
    toOptions("at start");
    startNote = noteOf(s, at);
    s.savePng(SHOTS / (name + "-start.png"));

    for (int k = 1; k <= SWITCHES; ++k) {
        const std::string step = "switch " + std::to_string(k) + (fullscreen ? " to a window" : " to full screen");
        // One click only: a second one would switch back.
        xdo(server.display, "mousemove " + std::to_string(at.x(520)) + " " + std::to_string(at.y(497)));
        sleepFor(0.25);
        xdo(server.display, "click 1");
        fullscreen = !fullscreen;
        const Area expected = view().area;
        for (int i = 0; i < 100; ++i) {
            window = gameWindow(server.display);
            if (window && *window == expected) break;
            sleepFor(0.1);
        }
        ASSERT_TRUE(window) << name << " " << step << ": no game window; see " << log;
        EXPECT_EQ(describe(*window), describe(expected)) << name << " " << step;
        at = PictureView{*window};
        s = waitFor(x, [&](const Screen& s) { return optionsShows(s, at); }, 10);
        sleepFor(0.8);
        ASSERT_TRUE(game.running()) << name << " " << step << ": the game ended; see " << log;
        s = x.grab();
        s.savePng(SHOTS / (name + "-switch" + std::to_string(k) + ".png"));
        EXPECT_TRUE(optionsShows(s, at)) << name << " " << step << ": the options screen is not where the picture "
                                         << "should show; see " << log;
        // Beside the picture (or above and below it) the screen is black.
        if (fullscreen) {
            const int left = at.left(), top = at.top();
            for (int y : {10, screen.height / 2, screen.height - 10})
                if (left > 0) {
                    EXPECT_TRUE(near(s.mean(left / 2, y, 2), {0, 0, 0}, 4)) << name << " " << step << ": left bar";
                    EXPECT_TRUE(near(s.mean(screen.width - 1 - left / 2, y, 2), {0, 0, 0}, 4))
                        << name << " " << step << ": right bar";
                }
            for (int x : {10, screen.width / 2, screen.width - 10})
                if (top > 0) {
                    EXPECT_TRUE(near(s.mean(x, top / 2, 2), {0, 0, 0}, 4)) << name << " " << step << ": top bar";
                    EXPECT_TRUE(near(s.mean(x, screen.height - 1 - top / 2, 2), {0, 0, 0}, 4))
                        << name << " " << step << ": bottom bar";
                }
        }
        seen.push_back({step, fullscreen, noteOf(s, at)});

        // "OK" leads to the menu, and Options back for the next switch.
        s = clickUntil(server.display, x, at.x(507), at.y(580), [&](const Screen& s) { return menuShowsAt(s, at); });
        ASSERT_TRUE(menuShowsAt(s, at)) << name << " " << step << ": the click on OK did not land; see " << log;
        sleepFor(0.8);
        toOptions(step);
    }
    EXPECT_TRUE(game.running()) << name << ": the game ended; see " << log;
}

void onScreen(int width, int height) {
    const Screenful screen{width, height};
    XServer server(width, height);
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    std::filesystem::create_directories(SHOTS);
    Crop fullscreenNote, windowNote;
    std::vector<Seen> seen;
    run(server, screen, true, fullscreenNote, seen);
    run(server, screen, false, windowNote, seen);
    // Each note after a switch is the one a start on that display shows.
    for (const Seen& after : seen) {
        const Crop& start = after.fullscreen ? fullscreenNote : windowNote;
        const long differ = differing(after.note, start);
        EXPECT_GE(differ, 0) << screen.name() << " " << after.what << ": the note is scaled otherwise than at a start";
        EXPECT_LE(differ, long(start.pixels.size()) / 100)
            << screen.name() << " " << after.what << ": the note differs from a start's in " << differ << " of "
            << start.pixels.size() << " pixels";
    }
}

TEST(DisplaySwitch, OnAScreenWithTheGamesOwnModeOf1024By768) { onScreen(1024, 768); }
TEST(DisplaySwitch, OnATallerScreenOf1280By1024) { onScreen(1280, 1024); }
TEST(DisplaySwitch, OnASmallScreenOf800By600) { onScreen(800, 600); }
TEST(DisplaySwitch, OnAWideScreenOf1920By1080) { onScreen(1920, 1080); }

}  // namespace
