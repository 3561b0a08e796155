// The heaviest frame of an endurance board: a full board of 180 cells over their underlay tiles and the
// colour buttons on their shelf, where a charged button's lightning clears 45 tiles of its colour (the
// largest cascade banner, 45 tile breaks and score popups, the bolts from the button, 60 frames of flicker,
// then the fall). Updated and drawn through the game's drawing path under Mesa's software OpenGL in an
// offscreen context; each frame ends with glFinish, since the offscreen driver renders only then. The median,
// 95th percentile and worst frame are reported for the frames of the lightning, apart for the frame that
// sets it off, and apart for the board's first frame, drawn at rest before the button is pressed. And the
// whole endurance state in the real game with its zone background: a level of zone 1 played to its end by the
// test bot.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FrameBench.h"
#include "kx/KX.h"
#include "kx/data/Config.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/games/effects/Effects.h"
#include "kx/games/effects/Lightning.h"
#include "kx/games/endur/EndurFixture.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/XMLPackedSheet.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/particles/ParticleRandom.h"
#include "support/BoardPictures.h"
#include "support/EndurBot.h"
#include "support/GameDriver.h"
#include "support/RecordingEffectServices.h"

namespace {

using kxbench::DELTA;

const std::vector<kx::D> COLOURS{kx::D::GREEN, kx::D::ORANGE, kx::D::BLUE, kx::D::WHITE, kx::D::PURPLE, kx::D::YELLOW};

// Ten rows of 18 cells; every fourth cell green (45 of them), the others cycling through the other colours.
std::vector<std::string> picture() {
    std::vector<std::string> rows(13, std::string(20, '#'));
    const std::string others = "OBWPY";
    for (int k = 0; k < 180; ++k) {
        int r = 1 + k / 18, c = 1 + k % 18;
        rows[std::size_t(r)][std::size_t(c)] = k % 4 == 0 ? 'G' : others[std::size_t(k % 5)];
    }
    return rows;
}

struct Scene {
    Scene() : other("resources/images/sheets/other.png", "/kx/data/sheets/other.xml", tavix::Image::FILTER_NEAREST) {
        kx::Config::effects = std::make_shared<kx::Effects>(std::make_shared<kxtest::RecordingEffectServices>());
        kx::Config::effects->reset(kx::D::ZONE1, true);
        kx::Lightning::setRandom(kx::Random::seeded(4));
        tavix::ParticleRandom::seed(42);
        pool = std::make_shared<kx::BlockPool>(COLOURS, pictures.tiles(kx::D::ZONE1), kx::Random::seeded(2));
        table = other.getSprite("TABLE");
        shadow = other.getSprite("TABLE_SHADOW");
    }

    // A fresh board at rest with the green button charged, and the button pressed.
    void fire() {
        build();
        press();
    }

    // A fresh board at rest with the green button charged.
    void build() {
        board = std::make_unique<kx::EndurBoard>(host, pool, pictures.buttons(), kx::Random::seeded(3), kx::D::ZONE1);
        board->loadEndur(kxtest::layout(picture()), COLOURS, false);
        for (auto& m : board->mount) std::visit([](const auto& item) { item->scale = 1.0f; }, m);
        board->mount.clear();
        for (auto& c : board->core.grid) c->Release();
        board->started = board->core.mounted = true;
        board->core.STATE = kx::Board::State::NULL_;
        auto& green = *board->buttons.at(kx::D::GREEN.idx);
        for (int k = 0; k < 30; ++k) green.addCount();
    }

    void press() {
        auto& green = *board->buttons.at(kx::D::GREEN.idx);
        board->mousePressed(0, int(green.x) + 10, int(green.y) + 10);
    }

    void frame(tavix::Graphics& g) {
        board->update(DELTA);
        kx::Config::effects->updateFront(DELTA);
        tavix::Renderer::get()->glClear(tavix::SGL::GL_COLOR_BUFFER_BIT);
        kx::Config::effects->renderBack(g);
        table->draw(285, 730);
        board->render(shadow);
        kx::Config::effects->renderFront(g);
    }

    bool settled() const { return board->core.STATE == kx::Board::State::NULL_; }

    kxtest::BoardPictures pictures;
    tavix::XMLPackedSheet other;
    std::shared_ptr<tavix::Image> table, shadow;
    kxtest::RecordingEndurHost host;
    std::shared_ptr<kx::BlockPool> pool;
    std::unique_ptr<kx::EndurBoard> board;
};

void lightningFrames(benchmark::State& state) {
    Scene scene;
    tavix::Graphics g(kxbench::WIDTH, kxbench::HEIGHT);
    kxbench::FrameTimes first, running, firing;
    std::size_t systems = 0, cleared = 0;
    // The board as the level shows it before a button can be pressed: its pictures' first drawing is timed
    // apart, since a lightning can set off only once the board has been drawn.
    scene.build();
    first.time([&] { scene.frame(g); });
    scene.press();
    for (auto _ : state) {
        if (scene.settled()) {
            state.PauseTiming();
            scene.fire();
            state.ResumeTiming();
        }
        bool fires = scene.board->core.STATE == kx::Board::State::FLICKER;
        if (fires) cleared = scene.board->core.sL.size();
        (fires ? firing : running).time([&] { scene.frame(g); });
        systems = std::max(systems, kx::Config::effects->effects ? kx::Config::effects->effects->size() : 0);
    }
    running.report(state);
    firing.report(state, "firing_");
    state.counters["first_frame_ms"] = first.worst();
    state.counters["most_systems"] = double(systems);
    state.counters["tiles_cleared"] = double(cleared);
    kx::Config::effects = kx::Effects::none();
}

void wholeLevel(benchmark::State& state) {
    // The loading card and the fades before the level uploads its pictures: timed apart.
    kxbench::FrameTimes entry, times;
    kxtest::Bot::Outcome out;
    for (auto _ : state) {
        kxtest::GameDriver game;
        if (!game.stepUntil(kx::D::MENU)) state.SkipWithError("the menu was not reached");
        kx::Config::profiles->add("Bench", 0);
        auto endur = std::dynamic_pointer_cast<kx::Endur>(game.game().getState(kx::D::ENDUR));
        kxtest::EndurLevel level(*endur);
        out = kxbench::playLevel(game, kx::D::ENDUR, kx::D::ZONE1, kx::D::LEVEL13, kx::D::ENDUR, level, entry, times);
        if (!out.ended) state.SkipWithError("the level did not end");
    }
    times.report(state);
    entry.report(state, "entry_");
    state.counters["frames"] = double(times.size());
    state.counters["moves"] = out.moves;
    state.counters["lost"] = out.lost ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The scene runs with the allocator's settings of the game.
    kx::KX::configureMemory();
    if (!kxbench::openFrameContext("EndurFrameBench")) return 1;
    benchmark::RegisterBenchmark("EndurFrame/180cellsButtonLightning45", lightningFrames)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(600);
    benchmark::RegisterBenchmark("PlayFrame/endurLevelByTheBot", wholeLevel)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
