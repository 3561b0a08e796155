// Text drawing under Mesa's software OpenGL in an offscreen context: the same 40-character string 1,000
// times per frame, and a full screen of 300 glyphs, each with display-list caching on and off. Every frame
// ends with glFinish, since the offscreen driver renders only then. The counter main_cpu_ms is the main
// thread's CPU time per frame (the renderer's own threads are not counted).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "support/OffscreenContext.h"

namespace {

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
using FinishFunction = void (*)();
FinishFunction glFinishFunction = nullptr;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

bool openContext() {
    static kxtest::OffscreenContext context;
    if (!context.open("FontDrawBench", WIDTH, HEIGHT).empty()) return false;
    glFinishFunction = reinterpret_cast<FinishFunction>(SDL_GL_GetProcAddress("glFinish"));
    tavix::SGL& gl = *tavix::Renderer::get();
    gl.initDisplay(WIDTH, HEIGHT);
    gl.enterOrtho(WIDTH, HEIGHT);
    return glFinishFunction != nullptr;
}

std::unique_ptr<tavix::AngelCodeFont> defaultFont(bool caching) {
    return std::make_unique<tavix::AngelCodeFont>("resources/data/defaultfont.fnt", "resources/data/defaultfont.png",
                                                  caching);
}

template <typename Frame>
void runFrames(benchmark::State& state, Frame frame) {
    tavix::SGL& gl = *tavix::Renderer::get();
    const tavix::Color colour(1.0f, 0.9f, 0.6f, 1.0f);
    frame(colour);  // records what is cached before timing starts
    glFinishFunction();
    double cpu = 0;
    for (auto _ : state) {
        double start = threadCpuMs();
        gl.glClear(tavix::SGL::GL_COLOR_BUFFER_BIT);
        frame(colour);
        glFinishFunction();
        cpu += threadCpuMs() - start;
    }
    state.counters["main_cpu_ms"] = benchmark::Counter(cpu / static_cast<double>(state.iterations()));
}

void sameString(benchmark::State& state, bool caching) {
    auto font = defaultFont(caching);
    const std::string text = "The quick brown fox jumps over 12 walls!";  // 40 characters
    runFrames(state, [&](const tavix::Color& colour) {
        for (int i = 0; i < 1000; i++) {
            font->drawString(static_cast<float>((i % 4) * 250), static_cast<float>((i / 4) % 40 * 19), text, colour);
        }
    });
}

void fullScreen(benchmark::State& state, bool caching) {
    auto font = defaultFont(caching);
    // Ten different lines of 30 characters: 300 glyphs.
    std::vector<std::string> lines;
    for (int i = 0; i < 10; i++) lines.push_back("Level " + std::to_string(10 + i) + ": frost and ember, go!");
    runFrames(state, [&](const tavix::Color& colour) {
        for (std::size_t i = 0; i < lines.size(); i++) {
            font->drawString(40, static_cast<float>(40 + 60 * i), lines[i], colour);
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (!openContext()) {
        std::fprintf(stderr, "no offscreen OpenGL context: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::RegisterBenchmark("SameString1000/cached", sameString, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SameString1000/uncached", sameString, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FullScreen300/cached", fullScreen, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FullScreen300/uncached", fullScreen, false)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
