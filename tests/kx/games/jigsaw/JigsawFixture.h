#pragma once
// A jigsaw without a display: the state with scripted shuffles, its sounds noted, frames that step it with
// the effects facade as the state does, and presses and drags on slots.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kx/data/Config.h"
#include "kx/games/BoardFixture.h"
#include "kx/games/effects/Effects.h"
#include "kx/games/jigsaw/Jigsaw.h"
#include "support/DefaultsGuard.h"
#include "support/ScriptedRandom.h"

namespace kxtest {

/// Fisher-Yates draws that leave the names in solved order, or with the first two exchanged.
inline std::vector<int> solvedDraws(bool firstTwoExchanged) {
    std::vector<int> draws;
    for (int i = 16; i >= 2; --i) draws.push_back(i - 1);
    if (firstTwoExchanged) draws.back() = 0;
    return draws;
}

/// Draws that move every piece: each step exchanges with slot 0.
inline std::vector<int> scrambledDraws() { return std::vector<int>(15, 0); }

struct JigsawFixture {
    explicit JigsawFixture(std::vector<int> draws = scrambledDraws())
        : jigsaw(std::make_shared<ScriptedRandom>(std::move(draws)),
                 std::make_shared<ConstantRandom>(0),
                 [this](const std::string& id) { sounds.push_back(id); }) {
        kx::Config::curMsg = nullptr;
        level.LEVEL = kx::D::LEVEL9;
        level.ZONE = kx::D::ZONE0;
        jigsaw.loadJigsaw(nullptr);
    }

    void step(int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            kx::Config::effects->updateBack(16);
            jigsaw.step(16, level);
            kx::Config::effects->updateFront(16);
        }
    }
    /// Until every piece has flown in and stands in its slot.
    void settle() {
        for (int f = 0; f < 2000; ++f) {
            bool still = jigsaw.STATE == kx::Jigsaw::State::NULL_;
            for (auto& p : jigsaw.grid) still = still && !p->mount_ && !p->moving && p->x == p->mtX && p->y == p->mtY;
            if (still) return;
            step();
        }
        ADD_FAILURE() << "the pieces never came to rest";
    }
    void press(int slot) {
        jigsaw.mousePressed(0, int(kx::Jigsaw::Piece::xOf(slot)) + 50, int(kx::Jigsaw::Piece::yOf(slot)) + 50);
    }
    void drag(int from, int to) {
        jigsaw.mouseDragged(int(kx::Jigsaw::Piece::xOf(from)) + 50, int(kx::Jigsaw::Piece::yOf(from)) + 50,
                            int(kx::Jigsaw::Piece::xOf(to)) + 50, int(kx::Jigsaw::Piece::yOf(to)) + 50);
    }
    std::string name(int slot) const { return jigsaw.grid[std::size_t(slot)]->name; }

    /// The level's record and the rest of the process's defaults, as the test found them, come back last.
    DefaultsGuard defaults;
    std::vector<std::string> sounds;
    kx::Jigsaw jigsaw;
    kx::LevelDescriptor level;
};

}  // namespace kxtest
