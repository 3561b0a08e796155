// The puzzle's play frames in the running game: one of the largest boards (36 tiles, zone 6, whose
// background runs a particle system under its heads-up frame) loaded as the zone map loads it, flown in and
// played to its end through its stored solution, every swap two clicks of the pointer, then the cleared box
// fading in. Every frame (the game's update and render with the zone background, the hud, the board's moving
// cells, flicker, popups and the banners) is timed; median, 95th percentile and worst are reported.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "FrameBench.h"
#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/games/blocks/Block.h"
#include "kx/games/puzzle/Puzzle.h"
#include "kx/levels/LevelDefinitions.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "support/Bot.h"
#include "support/GameDriver.h"
#include "support/PuzzlePlayer.h"

namespace {

constexpr int LEVEL = 68;
const kx::D ZONE = kx::D::ZONE6;

std::vector<kxtest::Swap> storedSolution() {
    auto path = kx::LevelDefinitions::boardPath(kx::D::PUZZLE, ZONE, LEVEL);
    path.replace(path.size() - 4, 4, ".solution");
    auto bytes = tavix::ResourceLoader::getResourceBytes(path);
    return kxtest::readSolution(std::string(bytes.begin(), bytes.end()));
}

// Plays the stored solution a swap at a time, each once every cell is at rest.
class PuzzleLevel : public kxtest::Bot::Level {
public:
    PuzzleLevel(kx::Puzzle& state, std::vector<kxtest::Swap> swaps) : state(state), swaps(std::move(swaps)) {}

    bool idle() override {
        const kx::Board* board = state.board.get();
        if (!board || !board->mounted || board->STATE != kx::Board::State::NULL_ ||
            kx::Statistics::getInstance().postRender_)
            return false;
        for (const auto& c : board->grid)
            if (c->mount_() || c->x != c->mtX || c->y != c->mtY) return false;
        return true;
    }

    std::vector<kxtest::Bot::Point> move() override {
        if (next == swaps.size()) return {};
        auto [a, b] = swaps[next++];
        return {centre(a), centre(b)};
    }

    bool ended() override { return kx::Statistics::getInstance().postRender_; }

private:
    static kxtest::Bot::Point centre(int cell) { return {int(kx::Block::xOf(cell)) + 25, int(kx::Block::yOf(cell)) + 25}; }

    kx::Puzzle& state;
    std::vector<kxtest::Swap> swaps;
    std::size_t next = 0;
};

void wholeLevel(benchmark::State& state) {
    // The loading card and the fades before the level uploads its pictures: timed apart.
    kxbench::FrameTimes entry, times;
    kxtest::Bot::Outcome out;
    for (auto _ : state) {
        kxtest::GameDriver game;
        if (!game.stepUntil(kx::D::MENU)) state.SkipWithError("the menu was not reached");
        kx::Config::profiles->add("Bench", 0);
        auto puzzle = std::dynamic_pointer_cast<kx::Puzzle>(game.game().getState(kx::D::PUZZLE));
        PuzzleLevel level(*puzzle, storedSolution());
        out = kxbench::playLevel(game, kx::D::PUZZLE, ZONE, kx::D::valueOf("LEVEL" + std::to_string(LEVEL)),
                                 kx::D::PUZZLE, level, entry, times);
        if (!out.ended || !puzzle->complete) state.SkipWithError("the stored solution did not clear the board");
    }
    times.report(state);
    entry.report(state, "entry_");
    state.counters["frames"] = double(times.size());
    state.counters["swaps"] = out.moves;
}

}  // namespace

int main(int argc, char** argv) {
    if (!kxbench::openFrameContext("PuzzleFrameBench")) return 1;
    benchmark::RegisterBenchmark("PuzzleFrame/36tilesZone6ByItsSolution", wholeLevel)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
