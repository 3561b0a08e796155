// Start-up speed: from the container's creation to the first frame of the main menu, with every item of the
// resource list registered, in an offscreen context under Mesa's software OpenGL. The game runs on the test
// driver's fake clock, so the 300 ms fades cost their frames' work, not their wall time; the context is made
// once, outside the timing. A second benchmark times each item of the list alone, in list order, and prints
// the slowest ones. Cutting the atlases' sprites and the fonts' glyphs asks each deferred texture for its
// size, which it reads from the picture's header; the pixels wait for the first draw.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kx/data/Config.h"
#include "kx/data/ResourceList.h"
#include "kx/data/UserData.h"
#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/util/LoadingList.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "org/brenlo/tavix/platform/Platform.h"
#include "support/FakePlatform.h"
#include "support/GameDriver.h"
#include "support/LoopbackAudio.h"
#include "support/RecordingGameFactory.h"

namespace {

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;

bool openContext() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    if (std::string(SDL_GetCurrentVideoDriver()) != "offscreen") return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("StartupBench", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    return window && SDL_GL_CreateContext(window);
}

void BM_StartToMenu(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        {
            kxtest::GameDriver game;
            while (game.state() != kx::D::MENU && game.frames() < 200) game.step();
            frames = game.frames();
            if (game.state() != kx::D::MENU) state.SkipWithError("the menu was not reached");
        }
        state.PauseTiming();
        // Each run reads every picture again, as a new process would.
        tavix::InternalTextureLoader::get().clear();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

std::string document(const kx::ResourceList::Item& item) {
    std::string xml = "<resources><item";
    for (const auto& [name, value] : item.attributes) xml += " " + name + "=\"" + escape(value) + "\"";
    return xml + ">" + escape(item.text) + "</item></resources>";
}

void BM_EachItem(benchmark::State& state) {
    auto list = tavix::ResourceLoader::getResourceBytes(kx::Config::RESOURCE_LIST);
    auto items = kx::ResourceList::parse(list);
    std::vector<std::pair<double, std::string>> slowest;
    for (auto _ : state) {
        state.PauseTiming();
        kxtest::LoopbackAudio audio;
        kxtest::UserData data;
        kx::Config::setGameFactory(std::make_shared<kxtest::RecordingGameFactory>());
        // The offscreen platform makes no cursors; the game's would.
        tavix::Platform::setDefault(std::make_shared<kxtest::FakePlatform>());
        tavix::InternalTextureLoader::get().clear();
        tavix::LoadingList::setDeferredLoading(true);
        std::vector<std::pair<double, std::string>> times;
        state.ResumeTiming();
        for (const auto& item : items) {
            std::string xml = document(item);
            auto start = std::chrono::steady_clock::now();
            kx::Config::getInstance().loadItems({reinterpret_cast<const unsigned char*>(xml.data()), xml.size()});
            std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            times.push_back({took.count(), item.type + " " + item.id});
        }
        state.PauseTiming();
        kxtest::clearResources();
        tavix::LoadingList::setDeferredLoading(false);
        tavix::Platform::setDefault(nullptr);
        std::sort(times.rbegin(), times.rend());
        slowest = times;
        state.ResumeTiming();
    }
    std::fprintf(stderr, "Slowest items of the last run (ms):\n");
    for (size_t i = 0; i < std::min<size_t>(10, slowest.size()); i++) {
        std::fprintf(stderr, "  %7.2f  %s\n", slowest[i].first, slowest[i].second.c_str());
    }
}
BENCHMARK(BM_EachItem)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (!openContext()) {
        std::fprintf(stderr, "No offscreen OpenGL context: %s\n", SDL_GetError());
        return 1;
    }
    tavix::Log::setVerbose(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
