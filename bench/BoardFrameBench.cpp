// Two benchmarks of the play screen's frame, under Mesa's software OpenGL in an offscreen context, each frame
// ended with glFinish since the offscreen driver renders only then. The heaviest frame of a board: a full
// board of 198 cells over their underlay tiles, in a chain reaction with bomb, cross and lightning effects,
// tile breaks and score popups running, updated and drawn through the game's drawing path; the median, 95th
// percentile and worst frame are reported, for the frames in between and for the frames that set the reaction
// off, and apart the board's first frame, drawn before the first reaction as a level's first frame is. And the
// whole play state in the real game, a level played to its end (see wholeLevel below).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "FrameBench.h"
#include "kx/KX.h"
#include "kx/data/Config.h"
#include "kx/games/Board.h"
#include "kx/games/BoardFixture.h"
#include "kx/games/StepShow.h"
#include "kx/games/effects/Effects.h"
#include "kx/games/match3/Match3.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/particles/ParticleRandom.h"
#include "support/BoardPictures.h"
#include "support/Bot.h"
#include "support/GameDriver.h"
#include "support/RecordingEffectServices.h"

namespace {

using kxbench::DELTA;

struct Scene {
    Scene() {
        kx::Config::effects = std::make_shared<kx::Effects>(std::make_shared<kxtest::RecordingEffectServices>());
        kx::Config::effects->reset(kx::D::ZONE1, true);
        kx::Lightning::setRandom(kx::Random::seeded(4));
        tavix::ParticleRandom::seed(42);
        std::vector<std::string> rows(13, std::string(20, '?'));
        rows[0] = rows[12] = std::string(20, '#');
        for (auto& r : rows) r.front() = r.back() = '#';
        for (int c : {3, 8, 15}) rows[6][std::size_t(c)] = '@';
        pool = std::make_shared<kx::BlockPool>(
            std::vector<kx::D>{kx::D::GREEN, kx::D::ORANGE, kx::D::BLUE, kx::D::WHITE, kx::D::PURPLE, kx::D::YELLOW},
            pictures.tiles(kx::D::ZONE1), kx::Random::seeded(2));
        board = std::make_unique<kx::Board>(host, pool, kx::Random::seeded(3));
        board->locksAnimation = pictures.locks();
        board->loadMatch3(kxtest::layout(rows), false);
        for (auto& m : board->mount) std::visit([](auto& item) { item->scale = 1.0f; }, m);
        for (auto& b : board->grid) b->Release();
    }

    // A chain reaction: a bomb setting off a cross, and a lightning on the most common colour, with their
    // tile breaks and popups; the cleared cells flash.
    void fire() {
        kx::Board& b = *board;
        for (auto& cell : b.grid) cell->Release();
        b.sL.clear();
        b.seq.reset();
        b.ReplaceBlockInGrid(kxtest::at(4, 4), kx::D::BOM);
        b.ReplaceBlockInGrid(kxtest::at(4, 5), kx::D::TORL);
        b.ReplaceBlockInGrid(kxtest::at(8, 12), kx::D::LIGHTNING);
        for (int i : {kxtest::at(4, 4), kxtest::at(4, 5), kxtest::at(8, 12)}) b.grid[std::size_t(i)]->Release();
        b.runSpecial(b.grid[kxtest::at(4, 4)], nullptr);
        b.b1 = b.grid[kxtest::at(8, 12)];
        b.runSpecial(b.b1, b.grid[kxtest::at(8, 13)]);
        for (auto& v : b.back) v->setImage(v->getImage(), kx::Tiles::WALL_BG2);
        kx::StepOutcome step;
        step.tiles = b.setTiles(false);
        kx::showStep(b, b.scoreSequence(std::move(step)), *kx::Config::effects, host);
        for (int i : b.sL) b.grid[std::size_t(i)]->Flash(true);
    }

    void frame(tavix::Graphics& g, int n) {
        if (n % 60 == 0) fire();
        kx::Config::effects->updateFront(DELTA);
        for (auto& v : board->back) v->update(DELTA);
        for (auto& c : board->grid) c->update(DELTA);
        for (auto& v : board->locks) v->update(DELTA);
        draw(g);
    }

    void draw(tavix::Graphics& g) {
        tavix::Renderer::get()->glClear(tavix::SGL::GL_COLOR_BUFFER_BIT);
        kx::Config::effects->renderBack(g);
        for (auto& v : board->back) v->render();
        for (auto& c : board->grid) c->render();
        for (auto& v : board->locks) v->render();
        kx::Config::effects->renderFront(g);
    }

    kxtest::BoardPictures pictures;
    kxtest::RecordingHost host;
    std::shared_ptr<kx::BlockPool> pool;
    std::unique_ptr<kx::Board> board;
};

void heaviestFrame(benchmark::State& state) {
    Scene scene;
    tavix::Graphics g(kxbench::WIDTH, kxbench::HEIGHT);
    int n = 0;
    // The frames that set a chain reaction off build some hundred particle systems: timed apart.
    kxbench::FrameTimes first, running, firing;
    // The board as the level's first frame shows it, before any move can fire: a chain reaction can set
    // off only once the board has been drawn, so the first drawing of its pictures is timed apart.
    first.time([&] { scene.draw(g); });
    std::size_t systems = 0;
    for (auto _ : state) {
        bool fires = n % 60 == 0;
        (fires ? firing : running).time([&] { scene.frame(g, n++); });
        systems = std::max(systems, kx::Config::effects->effects->size());
    }
    running.report(state);
    firing.report(state, "firing_");
    state.counters["first_frame_ms"] = first.worst();
    state.counters["most_systems"] = double(systems);
    kx::Config::effects = kx::Effects::none();
}


// The whole play state through the real game: a level of zone 0 loaded as the zone map loads it, flown in and
// played to its end by the test bot, each frame (the game's update and render, the display and the effects)
// ended with glFinish. The median, 95th percentile and worst play frame are reported (the frames of the loading
// card and the fades before it apart), the resident memory at the menu (every resource loaded) and the
// process's peak after the level. Run it alone (--benchmark_filter=PlayFrame) for a peak that owes nothing to
// the other benchmark.
// A field of /proc/self/status in kilobytes: VmRSS now, VmHWM the peak so far.
long statusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

void wholeLevel(benchmark::State& state) {
    // The loading card and the fades before the level uploads its pictures: timed apart.
    kxbench::FrameTimes entry, times;
    kxtest::Bot::Outcome out;
    long atMenu = 0;
    for (auto _ : state) {
        kxtest::GameDriver game;
        // A level is asked for once the menu's fade has ended; a change asked for during one is dropped.
        if (!game.stepUntil(kx::D::MENU)) state.SkipWithError("the menu was not reached");
        kx::Config::profiles->add("Bench", 0);
        atMenu = statusKilobytes("VmRSS");
        auto m3 = std::dynamic_pointer_cast<kx::Match3>(game.game().getState(kx::D::MATCH3));
        kxtest::Match3Level level(*m3);
        out = kxbench::playLevel(game, kx::D::MATCH3, kx::D::ZONE0, kx::D::LEVEL3, kx::D::MATCH3, level, entry, times);
        if (!out.ended) state.SkipWithError("the bot did not clear the level");
    }
    times.report(state);
    entry.report(state, "entry_");
    state.counters["frames"] = double(times.size());
    state.counters["moves"] = out.moves;
    state.counters["menu_MB"] = double(atMenu) / 1024.0;
    state.counters["peak_MB"] = double(statusKilobytes("VmHWM")) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    // The scene runs with the allocator's settings of the game.
    kx::KX::configureMemory();
    if (!kxbench::openFrameContext("BoardFrameBench")) return 1;
    benchmark::RegisterBenchmark("BoardFrame/198cellsChainReaction", heaviestFrame)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(600);
    benchmark::RegisterBenchmark("PlayFrame/wholeLevelByTheBot", wholeLevel)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
