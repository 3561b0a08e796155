#pragma once
// Plays the real game in a GL test (kx_gl_tests only): KX in a desktop container over a fake platform that
// draws into the tests' shared offscreen context, a fresh user folder (XDG_DATA_HOME), a fake clock, a fixed
// random seed and openal-soft's loopback device. Every frame is one pass of the container's loop, 16 ms long.
// Scripts read as a player's actions:
//
//     kxtest::GameDriver game;            // the splash is up, nothing loaded yet
//     game.stepUntil(kx::D::MENU);        // fade in, load, fade out and in
//     game.click(500, 475);               // move there, a frame, press, a frame, release
//     game.step(20);
//     EXPECT_EQ(game.state(), kx::D::SUBMENU);
//     game.screenshot("submenu", 1);      // build/screens/submenu-1.png
//
// Coordinates are the game's: x from the left, y from the top of the 1024 by 768 screen. Everything the
// driver changes for the process (platform, clocks, hooks, Config's registries, deferred loading, the user
// folder) is put back when it ends. One driver at a time.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kx/KX.h"
#include "kx/data/UserData.h"
#include "support/FakeClock.h"
#include "support/FakePlatform.h"
#include "support/LoopbackAudio.h"

namespace kxtest {

class GameDriver {
public:
    /// Milliseconds per frame: the period of the game's 60 frames a second.
    static constexpr int DELTA = 1000 / 60;

    struct Setup {
        /// Seeds the particles and every generator the game's owners make (kx::Random::fromClock).
        std::uint64_t seed = 1;
        /// Runs in the fresh user folder before the game starts, to put saved files there.
        std::function<void(const std::filesystem::path& folder)> beforeStart;
        /// The screen's one mode, which is also the desktop's; the game's own 1024 by 768 when unset.
        std::optional<tavix::DisplayMode> screen;
    };

    GameDriver();
    explicit GameDriver(Setup setup);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    /// Runs frames of the container's loop: input, update, render, frame sync (which moves the clock).
    void step(int frames = 1);
    /// Steps until the state is current and no transition runs; false when maxFrames pass first.
    bool stepUntil(kx::D state, int maxFrames = 600);

    /// The pointer moves there; the game sees it in the next frame.
    void moveMouse(int x, int y);
    /// The button (0 left, 1 right) goes down or up where the pointer is.
    void pressMouse(int button = 0);
    void releaseMouse(int button = 0);
    /// moveMouse, a frame, pressMouse, a frame, releaseMouse: a button that decides in its draw clicks.
    void click(int x, int y, int button = 0);
    /// Press and release both in the next frame, with no frame between them or before them: a quick
    /// click (a touchpad tap, xdotool's plain click) where the pointer has not been seen yet.
    void tap(int x, int y, int button = 0);
    /// A key pressed and released in the next frame; codes are the engine's (tavix::Input::KEY_...).
    void key(int code, char16_t character = 0);
    /// The key goes down (and stays down) or comes up in the next frame.
    void pressKey(int code, char16_t character = 0);
    void releaseKey(int code, char16_t character = 0);

    /// The current state's id.
    kx::D state();
    kx::KX& game() { return *kx; }
    tavix::AppGameContainer& container() { return *app; }
    FakePlatform& platform() { return *fakePlatform; }
    FakeClock& clock() { return *fakeClock; }
    LoopbackAudio& audio() { return loopback; }
    /// The game's folder of saved files.
    std::filesystem::path userFolder() const { return data.folder(); }
    /// Frames run so far.
    int frames() const { return frameCount; }

    /// The colour of the last frame's pixel, red, green, blue, alpha.
    std::array<std::uint8_t, 4> pixel(int x, int y);
    /// Writes the last frame to build/screens/<screen>-<step>.png and returns the path.
    std::filesystem::path screenshot(const std::string& screen, int step);
    /// Writes the back buffer as it stands to build/screens/<name>.png and returns the path.
    static std::filesystem::path saveFrame(const std::string& name);

private:
    UserData data{false};
    LoopbackAudio loopback;
    std::shared_ptr<FakeClock> fakeClock = std::make_shared<FakeClock>();
    std::shared_ptr<FakePlatform> fakePlatform;
    std::shared_ptr<kx::KX> kx;
    std::unique_ptr<tavix::AppGameContainer> app;
    int frameCount = 0;
};

}  // namespace kxtest
