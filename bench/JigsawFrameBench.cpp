// The jigsaw's play frames in the running game: the jigsaw that ends zone 6 (its background runs a particle
// system under the heads-up frame) loaded as the zone map loads it, its 16 pieces flown in, and the picture
// put back together by clicks, each slot in turn getting its piece, until the 16 score popups, the cleared
// banner and the end. Every frame (the game's update and render with the zone background, the frame around
// the picture, the pieces gliding and breathing, the effects) is timed; median, 95th percentile and worst are
// reported.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "FrameBench.h"
#include "kx/data/Config.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/games/jigsaw/Jigsaw.h"
#include "support/Bot.h"
#include "support/GameDriver.h"

namespace {

using Jigsaw = kx::Jigsaw;

// Brings the first slot not holding its piece that piece: up its column, then along the row (the last slot of a
// row neighbours the first of the next), so a finished slot is never touched again.
class JigsawLevel : public kxtest::Bot::Level {
public:
    explicit JigsawLevel(Jigsaw& state) : state(state) {}

    bool idle() override { return state.mounted && state.STATE == Jigsaw::State::NULL_ && !state.complete; }

    std::vector<kxtest::Bot::Point> move() override {
        for (int k = 0; k < 16; ++k) {
            int s = slotOf(Jigsaw::arr()[std::size_t(k)]);
            if (s != k) return {centre(s), centre(s - 4 >= k ? s - 4 : s - 1)};
        }
        return {};
    }

    bool ended() override { return state.STATE == Jigsaw::State::TEARDOWN; }

private:
    int slotOf(const std::string& name) const {
        for (int k = 0; k < 16; ++k)
            if (state.grid[std::size_t(k)]->name == name) return k;
        return -1;
    }
    static kxtest::Bot::Point centre(int slot) {
        return {int(Jigsaw::Piece::xOf(slot)) + 50, int(Jigsaw::Piece::yOf(slot)) + 50};
    }

    Jigsaw& state;
};

void wholeJigsaw(benchmark::State& state) {
    // The loading card and the fades before the level uploads its pictures: timed apart.
    kxbench::FrameTimes entry, times;
    kxtest::Bot::Outcome out;
    for (auto _ : state) {
        kxtest::GameDriver game;
        if (!game.stepUntil(kx::D::MENU)) state.SkipWithError("the menu was not reached");
        kx::Config::profiles->add("Bench", 0);
        auto jigsaw = std::dynamic_pointer_cast<Jigsaw>(game.game().getState(kx::D::JIGSAW));
        JigsawLevel level(*jigsaw);
        out = kxbench::playLevel(game, kx::D::PUZZLE, kx::D::ZONE6, kx::D::LEVEL69, kx::D::JIGSAW, level, entry, times);
        if (!out.ended || !jigsaw->complete) state.SkipWithError("the picture was not put back together");
    }
    times.report(state);
    entry.report(state, "entry_");
    state.counters["frames"] = double(times.size());
    state.counters["swaps"] = out.moves;
}

}  // namespace

int main(int argc, char** argv) {
    if (!kxbench::openFrameContext("JigsawFrameBench")) return 1;
    benchmark::RegisterBenchmark("JigsawFrame/zone6PutTogether", wholeJigsaw)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
