#pragma once
// A puzzle level without a display over a pictured board (see BoardFixture.h): the state with a recording host,
// the effects facade noting its systems and sounds, frames that step the board as the state does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kx/data/Config.h"
#include "kx/games/BoardFixture.h"
#include "kx/games/effects/Effects.h"
#include "kx/games/puzzle/Puzzle.h"
#include "support/DefaultsGuard.h"
#include "support/RecordingEffectServices.h"

namespace kxtest {

struct PuzzleFixture {
    /// settled: flown in and waiting for the player; draw: what every random draw gives.
    PuzzleFixture(const std::vector<std::string>& picture, int moves, bool settled = true, int draw = 0)
        : host(std::make_shared<RecordingHost>()),
          services(std::make_shared<RecordingEffectServices>()),
          puzzle(host, std::make_shared<ConstantRandom>(draw)) {
        kx::Config::curMsg = nullptr;
        kx::Config::effects = std::make_shared<kx::Effects>(services);
        kx::Config::effects->reset(kx::D::ZONE0, true);
        level.LEVEL = kx::D::LEVEL1;
        level.ZONE = kx::D::ZONE0;
        level.MOVES = moves;
        auto cells = layout(picture);
        std::vector<std::vector<kx::D>> rows(13);
        for (int r = 0; r < 13; ++r) rows[std::size_t(r)].assign(cells.begin() + r * 20, cells.begin() + r * 20 + 20);
        puzzle.loadPuzzle(std::make_shared<kx::BlockPool>(std::vector<kx::D>{}, nullptr, nullptr), rows, moves);
        if (settled) settle();
        host->sounds.clear();
        services->events.clear();
    }
    ~PuzzleFixture() { kx::Config::effects = kx::Effects::none(); }

    /// Frames until the state waits for the player with every cell at rest; the frames it took.
    int settle(int most = 5000) {
        for (int f = 1; f <= most; ++f) {
            kx::Config::effects->updateBack(16);
            puzzle.updateBoard(16, level);
            kx::Config::effects->updateFront(16);
            if (puzzle.phase() != kx::Puzzle::State::NULL_ || !puzzle.board->mounted) continue;
            bool still = true;
            for (auto& c : puzzle.board->grid) still = still && !c->mount_() && c->x == c->mtX && c->y == c->mtY;
            if (still) return f;
        }
        ADD_FAILURE() << "the board never settled";
        return most;
    }
    void click(int index) {
        puzzle.mousePressed(0, int(kx::Block::xOf(index)) + 25, int(kx::Block::yOf(index)) + 25);
    }
    void swap(int a, int b) {
        click(a);
        click(b);
        ASSERT_EQ(puzzle.phase(), kx::Puzzle::State::SWAP);
        settle();
    }
    kx::D kind(int row, int col) const { return puzzle.board->grid[std::size_t(at(row, col))]->type; }
    int count(const std::string& event) const {
        return int(std::count(services->events.begin(), services->events.end(), event));
    }

    /// The level's record and the rest of the process's defaults, as the test found them, come back last.
    DefaultsGuard defaults;
    std::shared_ptr<RecordingHost> host;
    std::shared_ptr<RecordingEffectServices> services;
    kx::Puzzle puzzle;
    kx::LevelDescriptor level;
};

/// Row 2: each group clears with one swap (the O and G in the middle): GGGOOO and BBBWWW.
inline const std::vector<std::string> TWO_GROUPS = {"################", "#..............#", "#GGOGOO#BBWBWW.#",
                                                    "################"};

}  // namespace kxtest
