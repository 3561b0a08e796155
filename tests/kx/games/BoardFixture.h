#pragma once
// Boards from ASCII pictures for the board rules: a picture is laid at the board's top-left corner and the
// rest of the 20 by 13 grid is wall. One letter per cell:
//   # wall   . EMPTY   U USED   ? RANDOM   @ LOCKS
//   G green  O orange  B blue  W white  P purple  Y yellow  K black
//   L lightning  T cross  X bomb  S shuffle  V solve  C cluster  Z swaps
#include <memory>
#include <string>
#include <vector>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/games/Board.h"
#include "kx/games/BoardHost.h"
#include "kx/games/effects/Effects.h"
#include "kx/utils/Random.h"
#include "support/DefaultsGuard.h"
#include "support/ScriptedRandom.h"

namespace kxtest {

inline kx::D kindOf(char c) {
    using kx::D;
    switch (c) {
    case '.': return D::EMPTY;
    case 'U': return D::USED;
    case '?': return D::RANDOM;
    case '@': return D::LOCKS;
    case 'G': return D::GREEN;
    case 'O': return D::ORANGE;
    case 'B': return D::BLUE;
    case 'W': return D::WHITE;
    case 'P': return D::PURPLE;
    case 'Y': return D::YELLOW;
    case 'K': return D::BLACK;
    case 'L': return D::LIGHTNING;
    case 'T': return D::TORL;
    case 'X': return D::BOM;
    case 'S': return D::SHUFFLE;
    case 'V': return D::SOLVE;
    case 'C': return D::CLUSTER;
    case 'Z': return D::SWAPS;
    default: return D::WALL1;
    }
}

inline char letterOf(const kx::Block& b) {
    const std::string letters = "#.U?@GOBWPYKLTXSVCZ";
    for (char c : letters)
        if (kindOf(c) == b.type) return c;
    return '#';
}

/// The 260 kinds of a picture.
inline std::vector<kx::D> layout(const std::vector<std::string>& rows) {
    std::vector<kx::D> data(260, kx::D::WALL1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) data[r * 20 + c] = kindOf(rows[r][c]);
    return data;
}

inline int at(int row, int col) { return row * 20 + col; }

/// Always the same draw: a one-colour pool, or a hint that looks at one cell only.
class ConstantRandom : public kx::Random {
public:
    explicit ConstantRandom(int value) : value(value) {}
    int nextInt(int bound) override { return bound <= 1 ? 0 : value % bound; }
    float nextFloat() override { return 0.0f; }
    bool nextBoolean() override { return false; }
    int value;
};

class RecordingHost : public kx::BoardHost {
public:
    void playSound(const std::string& id) override { sounds.push_back(id); }
    void updateSpecial(const kx::Block& cell) override { specials.push_back(cell.pos); }
    void showTutor(kx::D page) override { tutors.push_back(page); }
    bool closeFirstTutorPage() override {
        if (!firstPageShowing) return false;
        firstPageShowing = false;
        closed++;
        return true;
    }
    std::vector<std::string> sounds;
    std::vector<int> specials;
    std::vector<kx::D> tutors;
    bool firstPageShowing = false;
    int closed = 0;
};

/// A board over a picture, with a pool of the four colours G O B W drawn by the pool's own generator.
struct BoardFixture {
    explicit BoardFixture(const std::vector<std::string>& rows,
                          std::shared_ptr<kx::Random> poolRandom = std::make_shared<ScriptedRandom>(std::vector<int>{}),
                          std::shared_ptr<kx::Random> boardRandom = std::make_shared<ScriptedRandom>(std::vector<int>{}),
                          kx::BoardRules rules = {})
        : pool(std::make_shared<kx::BlockPool>(
              std::vector<kx::D>{kx::D::GREEN, kx::D::ORANGE, kx::D::BLUE, kx::D::WHITE}, nullptr,
              std::move(poolRandom))),
          board(host, pool, std::move(boardRandom), rules), rows(rows) {
        kx::Config::effects = kx::Effects::none();
        kx::Config::curMsg = nullptr;
        kx::Statistics::getInstance().reset();
        board.buildCells(layout(rows));
        for (auto& b : board.grid) b->Release();
    }

    kx::Block& cell(int row, int col) { return *board.grid[std::size_t(at(row, col))]; }

    /// The picture's region as it stands now.
    std::vector<std::string> picture() const {
        std::vector<std::string> out;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::string line;
            for (std::size_t c = 0; c < rows[r].size(); ++c) line += letterOf(*board.grid[r * 20 + c]);
            out.push_back(line);
        }
        return out;
    }

    /// The level's record and the rest of the process's defaults, as the test found them, come back last.
    DefaultsGuard defaults;
    RecordingHost host;
    std::shared_ptr<kx::BlockPool> pool;
    kx::Board board;
    std::vector<std::string> rows;
};

}  // namespace kxtest
