// The game's display at start on screens of every kind: its own 1024 by 768 mode when the screen has one,
// full screen at the desktop's mode with the picture scaled to fit (or at its own size, centred, on a screen
// as tall or as wide as it) when not, a window scaled down on a small screen, and what the options screen and
// the log then say.
#include <gtest/gtest.h>

#include "kx/KX.h"
#include "kx/data/Config.h"
#include "kx/states/menus/OptionsState.h"
#include "org/brenlo/tavix/Game.h"
#include "org/brenlo/tavix/TavixException.h"
#include "support/FakeClock.h"
#include "support/FakePlatform.h"
#include "support/RecordingBackEnd.h"
#include "support/RecordingLog.h"

namespace {

using tavix::DisplayMode;
using tavix::PictureArea;

// A game with no content of its own, so a container can be built around it; it answers every close
// check with true.
class NoGame : public tavix::Game {
public:
    bool closeRequested() override { return true; }
    std::string getTitle() override { return "Display"; }
    void init(tavix::GameContainer&) override {}
    void update(tavix::GameContainer&, int) override {}
    void render(tavix::GameContainer&, tavix::Graphics&) override {}
};

TEST(KXDisplayTest, TheDisplayFitsTheScreenAndTheOptionsScreenSaysWhatWasChosen) {
    // One start: the switch asked for, the desktop and the modes the fake platform offers, and
    // what must follow. `display` is the mode the platform must be left in, and `area` is where
    // the 1024 by 768 picture lands in it (none when it fills that mode as it is).
    struct Case {
        const char* what;
        bool fullscreen;
        DisplayMode desktop;
        std::vector<DisplayMode> modes;
        DisplayMode display;
        bool fullscreenAfter;
        std::optional<PictureArea> area;
        std::string note;
        // Part of the one line logged of the fallback; empty when none is logged.
        std::string logged;
    };
    // Worked numbers: on `wide` the picture scales to the height, 1024 * 1080 / 768 = 1440 wide,
    // centred at (1920 - 1440) / 2 = 240. On `small`, 800 / 1024 = 600 / 768, so it fills the mode
    // from 0,0. On `asTall` it is unscaled, at (1366 - 1024) / 2 = 171.
    const DisplayMode wide{1920, 1080, 24, 60}, small{800, 600, 24, 60}, asTall{1366, 768, 24, 60};
    // Each case expects one of these wordings inside its one logged line; the window case has its
    // own.
    const std::string scaled = "the picture scaled to fit", ownSize = "the picture at its own size, centred";
    const std::vector<Case> cases = {
        {"the screen has the mode", true, wide, {{1024, 768, 24, 60}, wide}, {1024, 768, 24, 60}, true, {}, "", ""},
        {"wide screen without it", true, wide, {wide}, wide, true, PictureArea{1024, 768, 240, 0, 1440, 1080},
         "Full screen 1920 x 1080, picture scaled", scaled},
        {"small screen without it", true, small, {small}, small, true, PictureArea{1024, 768, 0, 0, 800, 600},
         "Full screen 800 x 600, picture scaled", scaled},
        {"a screen as tall as the picture without it", true, asTall, {asTall}, asTall, true,
         PictureArea{1024, 768, 171, 0, 1024, 768}, "Full screen 1366 x 768, centred, not scaled",
         ownSize},
        {"a window on a small screen", false, small, {small}, {800, 600}, false, PictureArea{1024, 768, 0, 0, 800, 600},
         "Window 800 x 600, scaled to fit", "it is scaled to 800x600"},
        {"a window on a wide screen", false, wide, {wide}, {1024, 768}, false, {}, "", ""},
    };
    // Each case gets a fresh clock, platform and back end, so no mode or area is carried over from
    // the case before. The back end shares the platform's call record.
    for (const Case& c : cases) {
        auto clock = std::make_shared<kxtest::FakeClock>();
        auto platform = std::make_shared<kxtest::FakePlatform>(clock);
        auto backEnd = std::make_shared<kxtest::RecordingBackEnd>(platform->calls);
        platform->desktop = c.desktop;
        platform->modes = c.modes;
        // The container is made at 640 by 480 in a window, so the width of 1024 checked below must
        // come from chooseDisplay.
        tavix::AppGameContainer container(std::make_shared<NoGame>(), 640, 480, false, platform, clock, backEnd);
        // The log is made before chooseDisplay runs, so anything chooseDisplay logs is counted
        // below.
        kxtest::RecordingLog log;
        kx::KX::chooseDisplay(container, c.fullscreen);
        EXPECT_EQ(platform->mode, c.display) << c.what;
        EXPECT_EQ(platform->fullscreen, c.fullscreenAfter) << c.what;
        EXPECT_EQ(platform->pictureArea, c.area) << c.what;
        EXPECT_EQ(container.getWidth(), 1024) << c.what;
        EXPECT_EQ(kx::OptionsState::displayNote(container), c.note) << c.what;
        // An assert rather than an expect, so that `lines()[0]` below is only read when exactly
        // one line is there.
        ASSERT_EQ(log.lines().size(), c.logged.empty() ? 0u : 1u) << c.what;
        if (!c.logged.empty()) {
            EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
        }
    }
}

TEST(KXDisplayTest, SwitchingBackAndForthGivesEachTimeTheDisplayAStartInItGives) {
    // What a display is: the platform's mode, full-screen switch and picture area, the container's logical
    // size and what the options screen says.
    struct Display {
        DisplayMode mode;
        bool fullscreen;
        std::optional<PictureArea> area;
        int width, height;
        std::string note;
    };
    // Turns a display into one string, so that a mismatch prints the mode, the switch, the area
    // and the note side by side in the failure message.
    auto describe = [](const Display& d) {
        return d.mode.toString() + (d.fullscreen ? " full screen" : " window") +
               (d.area ? " picture at " + std::to_string(d.area->x) + "," + std::to_string(d.area->y) + " " +
                             std::to_string(d.area->width) + "x" + std::to_string(d.area->height)
                       : std::string()) +
               " \"" + d.note + "\"";
    };
    struct Screen {
        DisplayMode desktop;
        std::vector<DisplayMode> modes;
    };
    // The last screen has the same desktop as the one before it, but also offers 1024 by 768. The
    // full-screen starts of those two screens therefore differ.
    const std::vector<Screen> screens = {
        {{1024, 768, 24, 60}, {{1024, 768, 24, 60}}},
        {{1280, 1024, 24, 60}, {{1280, 1024, 24, 60}}},
        {{800, 600, 24, 60}, {{800, 600, 24, 60}}},
        {{1920, 1080, 24, 60}, {{1920, 1080, 24, 60}}},
        {{1920, 1080, 24, 60}, {{1920, 1080, 24, 60}, {1024, 768, 24, 60}}},
    };
    for (const Screen& screen : screens) {
        // Each start gets its own platform and container, built from the same screen.
        auto made = [&] {
            auto clock = std::make_shared<kxtest::FakeClock>();
            auto platform = std::make_shared<kxtest::FakePlatform>(clock);
            auto backEnd = std::make_shared<kxtest::RecordingBackEnd>(platform->calls);
            platform->desktop = screen.desktop;
            platform->modes = screen.modes;
            auto container = std::make_shared<tavix::AppGameContainer>(std::make_shared<NoGame>(), 640, 480, false,
                                                                       platform, clock, backEnd);
            container->setForceExit(false);
            return std::make_pair(platform, container);
        };
        auto now = [](kxtest::FakePlatform& p, tavix::AppGameContainer& c) {
            return Display{p.mode, p.fullscreen, p.pictureArea, c.getWidth(), c.getHeight(),
                           kx::OptionsState::displayNote(c)};
        };
        kxtest::RecordingLog log;
        // Indexed by the full-screen switch: `started[false]` is a fresh start in a window and
        // `started[true]` a fresh start at full screen.
        Display started[2];
        for (bool fullscreen : {false, true}) {
            auto [platform, container] = made();
            kx::KX::chooseDisplay(*container, fullscreen);
            container->setup();
            started[fullscreen] = now(*platform, *container);
        }
        // Starts in each mode and then switches four times. The switches alternate, so switches 1
        // and 3 reach the other mode and switches 2 and 4 return to the first. Every result must
        // match a fresh start in that mode.
        for (bool first : {true, false}) {
            auto [platform, container] = made();
            kx::KX::chooseDisplay(*container, first);
            container->setup();
            bool fullscreen = first;
            for (int k = 1; k <= 4; ++k) {
                fullscreen = !fullscreen;
                kx::KX::chooseDisplay(*container, fullscreen);
                EXPECT_EQ(describe(now(*platform, *container)), describe(started[fullscreen]))
                    << screen.desktop.toString() << " with " << screen.modes.size() << " modes, started "
                    << (first ? "full screen" : "in a window") << ", switch " << k;
            }
        }
    }
}

TEST(KXDisplayTest, FullScreenThatFailsToOpenLeavesAWindowAndTheOptionsScreenSaysSo) {
    auto clock = std::make_shared<kxtest::FakeClock>();
    auto platform = std::make_shared<kxtest::FakePlatform>(clock);
    auto backEnd = std::make_shared<kxtest::RecordingBackEnd>(platform->calls);
    // The platform refuses full screen, though 1024 by 768 is among its modes. The start must
    // still create a window, and the note must say so.
    platform->refuseFullscreen = true;
    platform->modes = {{1024, 768, 24, 60}};
    tavix::AppGameContainer container(std::make_shared<NoGame>(), 640, 480, false, platform, clock, backEnd);
    container.setForceExit(false);
    kxtest::RecordingLog log;
    kx::KX::chooseDisplay(container, true);
    container.setup();
    EXPECT_TRUE(platform->created);
    EXPECT_FALSE(platform->fullscreen);
    EXPECT_EQ(kx::OptionsState::displayNote(container), "No full screen here: in a window");
}

TEST(KXDisplayTest, WithoutAnyDisplayStartUpSaysSo) {
    auto clock = std::make_shared<kxtest::FakeClock>();
    auto platform = std::make_shared<kxtest::FakePlatform>(clock);
    auto backEnd = std::make_shared<kxtest::RecordingBackEnd>(platform->calls);
    // With this set, the platform has no display to open, and its message must come through inside
    // the exception's text.
    platform->noDisplay = "Unable to start the video subsystem (DISPLAY is not set)";
    kxtest::RecordingLog log;
    tavix::AppGameContainer container(std::make_shared<NoGame>(), 640, 480, false, platform, clock, backEnd);
    // Both switches must fail the same way. FAIL is reached only if neither chooseDisplay nor
    // setup throws.
    for (bool fullscreen : {true, false}) {
        try {
            kx::KX::chooseDisplay(container, fullscreen);
            container.setup();
            FAIL() << "started without a display";
        } catch (const tavix::TavixException& e) {
            EXPECT_EQ(std::string(e.what()),
                      "No display could be opened: Unable to start the video subsystem (DISPLAY is not set)");
        }
    }
}

}  // namespace
