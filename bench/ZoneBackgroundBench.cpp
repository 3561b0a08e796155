// The zone backgrounds' cost per frame under Mesa's software OpenGL in an offscreen context, in the running
// game (resources loaded as the game loads them): each large background with its heads-up frame alone
// (update and draw), the seven small world-map ones together, and the whole play screen of a match-three level
// over a zone of each look (one pass of the container's loop: input, update, draw of background, board, strip
// and effects). Each frame ends with glFinish, since the offscreen driver renders only then.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FrameBench.h"
#include "kx/data/Config.h"
#include "kx/games/effects/Effects.h"
#include "kx/games/effects/zones/ZoneBackgrounds.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Graphics.h"
#include "support/GameDriver.h"

namespace {

const kx::D ZONES[] = {kx::D::ZONE0, kx::D::ZONE1, kx::D::ZONE2, kx::D::ZONE3,
                       kx::D::ZONE4, kx::D::ZONE5, kx::D::ZONE6};

// Times each frame; reports the median, 95th percentile and worst.
void timeFrames(benchmark::State& state, const std::function<void()>& frame) {
    kxbench::FrameTimes times;
    for (auto _ : state) times.time(frame);
    times.report(state);
}

kxtest::GameDriver* game = nullptr;

tavix::Graphics& graphics() { return *game->container().getGraphics(); }

void bigBackground(benchmark::State& state) {
    kx::D zone = ZONES[state.range(0)];
    kx::Effects& effects = *kx::Config::effects;
    effects.reset(zone, true);
    // Past the first second, so the particle systems run full.
    for (int i = 0; i < 120; ++i) effects.updateBack(16);
    timeFrames(state, [&] {
        effects.updateBack(16);
        graphics().clear();
        effects.renderBack(graphics());
        graphics().resetTransform();
    });
    state.SetLabel(zone.name());
}

void smallBackgrounds(benchmark::State& state) {
    std::vector<std::unique_ptr<kx::BgEffect>> smalls;
    for (kx::D zone : ZONES) smalls.push_back(kx::makeSmallBackground(zone, false));
    for (int i = 0; i < 120; ++i)
        for (auto& s : smalls) s->update(16);
    timeFrames(state, [&] {
        graphics().clear();
        for (auto& s : smalls) {
            s->update(16);
            s->render(graphics());
        }
    });
}

// The levels are 10 a zone: the third of the zone.
void playScreen(benchmark::State& state) {
    kx::D zone = ZONES[state.range(0)];
    kx::Config::profiles->add("Bench", 0);
    kx::Config::MODUS = kx::D::MATCH3;
    game->game().ZONE = zone;
    game->game().loadLevel(kx::D::valueOf("LEVEL" + std::to_string(zone.idx * 10 + 2)), false);
    game->stepUntil(kx::D::MATCH3, 900);
    // No story or tutorial box in front: the board is what is measured.
    for (int i = 0; i < 300; ++i) {
        kx::Config::profiles->clearMessages();
        kx::Config::curMsg = nullptr;
        game->step();
    }
    timeFrames(state, [] { game->step(); });
    state.SetLabel(zone.name());
}

}  // namespace

int main(int argc, char** argv) {
    if (!kxbench::openFrameContext("ZoneBackgroundBench")) return 1;
    kxtest::GameDriver driver;
    game = &driver;
    if (!driver.stepUntil(kx::D::MENU)) return 1;
    benchmark::RegisterBenchmark("ZoneBig", bigBackground)
        ->DenseRange(0, 6)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(300);
    benchmark::RegisterBenchmark("ZoneSmall/all7", smallBackgrounds)->Unit(benchmark::kMillisecond)->Iterations(300);
    // Loads a level of the zone and plays on from whatever screen the last one left.
    benchmark::RegisterBenchmark("PlayScreen", playScreen)
        ->Arg(1)
        ->Arg(5)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(300);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    game = nullptr;
    return 0;
}
