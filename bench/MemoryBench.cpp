// Resident memory of the game through a whole level, under Mesa's software OpenGL in an offscreen context
// (which keeps every texture in the process's memory). Each case runs in a child process of its own, since
// the peak (VmHWM) belongs to the process: the real game in the test driver starts, reaches the main menu,
// loads a match-three level of a zone as the zone map does, and the test bot plays it to its end, the
// cleared box included. The counters are the resident memory at the menu (every resource registered, the
// menu drawn), at the end of the level, and the peak, in MB, from /proc/self/status.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "kx/data/Config.h"
#include "kx/games/match3/Match3.h"
#include "org/brenlo/tavix/util/Log.h"
#include "support/Bot.h"
#include "support/GameDriver.h"
#include "support/OffscreenContext.h"

namespace {

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;

/// A field of /proc/self/status in kilobytes: VmRSS now, VmHWM the peak so far.
long statusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

struct Figures {
    long menu = -1;     // VmRSS at the menu
    long end = -1;      // VmRSS when the level has ended
    long peak = -1;     // VmHWM when the level has ended
    int moves = 0;
    int failure = 0;    // 0 fine, 1 no context, 2 no menu, 3 no level, 4 not cleared
};

Figures playLevel(kx::D zone, kx::D levelId) {
    Figures f;
    setenv("ALSOFT_DRIVERS", "null", 0);
    kxtest::OffscreenContext context;
    using FinishFunction = void (*)();
    FinishFunction glFinish = nullptr;
    if (context.open("MemoryBench", WIDTH, HEIGHT).empty())
        glFinish = reinterpret_cast<FinishFunction>(SDL_GL_GetProcAddress("glFinish"));
    if (!glFinish) {
        f.failure = 1;
        return f;
    }
    kxtest::GameDriver game;
    // The offscreen driver renders only at glFinish; its swap does not flush as a display's does, and the
    // queued frames would pile up.
    auto frame = [&] {
        game.step();
        glFinish();
    };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) frame();
    };
    auto until = [&](kx::D target, int maxFrames) {
        for (int i = 0; i < maxFrames && (game.state() != target || game.game().transitioning()); ++i) frame();
        return game.state() == target && !game.game().transitioning();
    };
    // A level is asked for once the menu's fade has ended; a change asked for during one is dropped.
    if (!until(kx::D::MENU, 600)) {
        f.failure = 2;
        return f;
    }
    frames(30);
    f.menu = statusKilobytes("VmRSS");
    kx::Config::profiles->add("Bench", 0);
    kx::Config::MODUS = kx::D::MATCH3;
    game.game().ZONE = zone;
    game.game().loadLevel(levelId, false);
    if (!until(kx::D::MATCH3, 600)) {
        f.failure = 3;
        return f;
    }
    auto m3 = std::dynamic_pointer_cast<kx::Match3>(game.game().getState(kx::D::MATCH3));
    kxtest::Match3Level level(*m3);
    kxtest::Bot::Hands hands{frame, [&](int x, int y) {
                                 game.moveMouse(x, y);
                                 frame();
                                 game.pressMouse();
                                 frame();
                                 game.releaseMouse();
                                 frame();
                             }};
    kxtest::Bot::Outcome out = kxtest::Bot::play(level, hands, 60000);
    // The cleared box fades in over the last frames.
    frames(60);
    f.moves = out.moves;
    if (!out.ended) f.failure = 4;
    f.end = statusKilobytes("VmRSS");
    f.peak = statusKilobytes("VmHWM");
    return f;
}

void wholeLevel(benchmark::State& state, kx::D zone, kx::D levelId) {
    Figures f;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            Figures mine = playLevel(zone, levelId);
            ssize_t written = write(fds[1], &mine, sizeof mine);
            // No exit handlers: the parent's benchmark library is in this copy too.
            _exit(written == ssize_t(sizeof mine) ? 0 : 1);
        }
        close(fds[1]);
        ssize_t got = read(fds[0], &f, sizeof f);
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (got != ssize_t(sizeof f)) f.failure = -1;
    }
    static const char* const failures[] = {"", "no offscreen OpenGL context", "the menu was not reached",
                                           "the level was not reached", "the bot did not clear the level"};
    if (f.failure != 0) {
        state.SkipWithError(f.failure > 0 ? failures[f.failure] : "the child process died");
        return;
    }
    state.counters["menu_MB"] = double(f.menu) / 1024.0;
    state.counters["end_MB"] = double(f.end) / 1024.0;
    state.counters["peak_MB"] = double(f.peak) / 1024.0;
    state.counters["moves"] = f.moves;
}

}  // namespace

int main(int argc, char** argv) {
    tavix::Log::setVerbose(false);
    // Zone 0 has the first look, zone 4 the other one.
    benchmark::RegisterBenchmark("Memory/zone0Level3", wholeLevel, kx::D::ZONE0, kx::D::LEVEL3)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("Memory/zone4Level43", wholeLevel, kx::D::ZONE4, kx::D::LEVEL43)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
