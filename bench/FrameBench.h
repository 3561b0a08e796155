#pragma once
// What the play-frame benchmarks share: the offscreen context of the game's screen (Mesa's software OpenGL),
// glFinish at the end of every timed frame since the offscreen driver renders only then, and the frame times
// reported as counters: median, 95th percentile and worst, in milliseconds. The machine is shared, so the wall
// times swing with its load; the median processor time of a frame, summed over the process's threads (the
// software rasterizer's among them), is reported too and swings much less.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "kx/data/Config.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "support/Bot.h"
#include "support/GameDriver.h"
#include "support/OffscreenContext.h"

namespace kxbench {

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
/// Milliseconds per frame at the game's 60 frames a second.
constexpr int DELTA = 16;

namespace detail {
using FinishFunction = void (*)();
inline FinishFunction finish = nullptr;
}  // namespace detail

/// Opens the context for the whole run with the game's 2D view; false, with why on stderr, when it cannot.
inline bool openFrameContext(const char* title) {
    static kxtest::OffscreenContext context;
    std::string failure = context.open(title, WIDTH, HEIGHT);
    if (failure.empty()) {
        detail::finish = reinterpret_cast<detail::FinishFunction>(SDL_GL_GetProcAddress("glFinish"));
        if (!detail::finish) failure = "no glFinish";
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "No offscreen OpenGL context: %s\n", failure.c_str());
        return false;
    }
    tavix::SGL& gl = *tavix::Renderer::get();
    gl.initDisplay(WIDTH, HEIGHT);
    gl.enterOrtho(WIDTH, HEIGHT);
    return true;
}

/// Waits until the frame is drawn.
inline void finishFrame() { detail::finish(); }

class FrameTimes {
public:
    /// Runs the frame, waits until it is drawn and notes how long that took.
    template <class Frame>
    void time(Frame&& frame) {
        auto start = std::chrono::steady_clock::now();
        double cpuStart = processMilliseconds();
        std::forward<Frame>(frame)();
        finishFrame();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpu.push_back(processMilliseconds() - cpuStart);
    }

    std::size_t size() const { return times.size(); }
    /// The longest frame so far, in milliseconds; 0 when none was timed.
    double worst() const { return times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()); }

    /// <prefix>median_ms, <prefix>p95_ms, <prefix>worst_ms and <prefix>cpu_median_ms; nothing when no frame
    /// was timed.
    void report(benchmark::State& state, const std::string& prefix = "") {
        if (times.empty()) return;
        std::sort(times.begin(), times.end());
        state.counters[prefix + "median_ms"] = times[times.size() / 2];
        state.counters[prefix + "p95_ms"] = times[times.size() * 95 / 100];
        state.counters[prefix + "worst_ms"] = times.back();
        std::sort(cpu.begin(), cpu.end());
        state.counters[prefix + "cpu_median_ms"] = cpu[cpu.size() / 2];
    }

private:
    static double processMilliseconds() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }

    std::vector<double> times, cpu;
};

/// From the menu, loads the level as the zone map loads it and times the frames until its state is current
/// and its fade has ended (the loading card, whose pictures are read then) into entry; then the bot plays it,
/// every swap clicks of the pointer, and its frames are timed into play, with 60 more while the end's box fades
/// in.
inline kxtest::Bot::Outcome playLevel(kxtest::GameDriver& game, kx::D mode, kx::D zone, kx::D levelId, kx::D state,
                                      kxtest::Bot::Level& level, FrameTimes& entry, FrameTimes& play) {
    kx::Config::MODUS = mode;
    game.game().ZONE = zone;
    game.game().loadLevel(levelId, false);
    for (int i = 0; i < 400 && (game.state() != state || game.game().transitioning()); ++i)
        entry.time([&] { game.step(); });
    auto frame = [&] { play.time([&] { game.step(); }); };
    kxtest::Bot::Hands hands{frame, [&](int x, int y) {
                                 game.moveMouse(x, y);
                                 frame();
                                 game.pressMouse();
                                 frame();
                                 game.releaseMouse();
                             }};
    auto out = kxtest::Bot::play(level, hands, 60000);
    for (int i = 0; i < 60; ++i) frame();
    return out;
}

}  // namespace kxbench
