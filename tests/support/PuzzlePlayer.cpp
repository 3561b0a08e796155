#include "support/PuzzlePlayer.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/games/BoardHost.h"
#include "kx/games/puzzle/Puzzle.h"
#include "support/DefaultsGuard.h"

using kx::D;

namespace kxtest {

namespace {

constexpr int FRAME = 16;
// A move of the largest board settles in a few hundred frames; far more means it never will.
constexpr int MAX_FRAMES = 20000;

class QuietHost : public kx::BoardHost {
public:
    void playSound(const std::string& id) override { sounds.push_back(id); }
    void updateSpecial(const kx::Block&) override {}
    void showTutor(D) override {}
    bool closeFirstTutorPage() override { return false; }
    std::vector<std::string> sounds;
};

bool isSpecialKind(D k) {
    return k == D::LIGHTNING || k == D::TORL || k == D::BOM || k == D::SHUFFLE || k == D::SOLVE ||
           k == D::CLUSTER || k == D::SWAPS;
}

bool isTile(D k) {
    return k == D::ORANGE || k == D::GREEN || k == D::YELLOW || k == D::BLUE || k == D::PURPLE || k == D::WHITE ||
           k == D::BLACK || isSpecialKind(k);
}

PuzzleBoard rowsOf(const std::vector<D>& cells) {
    PuzzleBoard rows(13, std::vector<D>(20, D::EMPTY));
    for (std::size_t i = 0; i < cells.size() && i < 260; ++i) rows[i / 20][i % 20] = cells[i];
    return rows;
}

bool neighbours(int a, int b) {
    if (a < 0 || b < 0 || a >= 260 || b >= 260) return false;
    return (a / 20 == b / 20 && (a - b == 1 || b - a == 1)) || a - b == 20 || b - a == 20;
}

/// One puzzle state over one board, stepped frame by frame.
class Session {
public:
    Session(const PuzzleBoard& board, int moves)
        : host(std::make_shared<QuietHost>()), puzzle(host, kx::Random::seeded(1)) {
        level.LEVEL = D::LEVEL1;
        level.ZONE = D::ZONE0;
        level.TYPE = D::PUZZLE;
        level.MOVES = moves;
        // Puzzle boards hold no random cells: the factory needs no colours.
        puzzle.loadPuzzle(std::make_shared<kx::BlockPool>(std::vector<D>{}, nullptr, kx::Random::seeded(1)), board,
                          moves);
    }

    /// Runs frames until the state waits for the player and every cell stands still; false when that never
    /// happens.
    bool settle() {
        for (int f = 0; f < MAX_FRAMES; ++f) {
            puzzle.updateBoard(FRAME, level);
            if (puzzle.phase() != kx::Puzzle::State::NULL_ || !puzzle.board->mounted) continue;
            bool still = true;
            for (const auto& c : puzzle.board->grid)
                still = still && !c->mount_() && !c->moving && c->x == c->mtX && c->y == c->mtY;
            if (still) return true;
        }
        return false;
    }

    std::string swap(int a, int b) {
        auto& grid = puzzle.board->grid;
        if (!neighbours(a, b) || grid[std::size_t(a)]->wall || grid[std::size_t(b)]->wall)
            return "not a swap of two neighbouring tiles";
        auto click = [&](int i) {
            puzzle.mousePressed(0, int(kx::Block::xOf(i)) + 25, int(kx::Block::yOf(i)) + 25);
        };
        click(a);
        click(b);
        if (puzzle.phase() != kx::Puzzle::State::SWAP) return "the puzzle refused the swap";
        if (!settle()) return "the board did not settle";
        return "";
    }

    std::vector<D> cells() const {
        std::vector<D> out;
        for (const auto& c : puzzle.board->grid) out.push_back(c->type);
        return out;
    }

    std::shared_ptr<QuietHost> host;
    kx::Puzzle puzzle;
    kx::LevelDescriptor level;
};

}  // namespace

std::vector<Swap> readSolution(std::string_view text) {
    std::vector<Swap> swaps;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        int a, b;
        std::string rest;
        if (!(fields >> a)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            throw std::invalid_argument("not a swap: " + line);
        }
        if (!(fields >> b) || (fields >> rest)) throw std::invalid_argument("not a swap: " + line);
        swaps.push_back({a, b});
    }
    return swaps;
}

std::string writeSolution(const std::vector<Swap>& swaps) {
    std::string out;
    for (auto [a, b] : swaps) out += std::to_string(a) + " " + std::to_string(b) + "\n";
    return out;
}

PuzzleOutcome playPuzzle(const PuzzleBoard& board, int moves, const std::vector<Swap>& swaps) {
    // The record of the level and the box showing are the caller's again afterwards.
    DefaultsGuard defaults;
    kx::Config::curMsg = nullptr;
    PuzzleOutcome out;
    {
        Session s(board, moves);
        if (!s.settle()) out.problem = "the board never stood still after flying in";
        for (std::size_t k = 0; k < swaps.size() && out.problem.empty(); ++k) {
            auto [a, b] = swaps[k];
            std::string problem = s.swap(a, b);
            if (!problem.empty())
                out.problem = "move " + std::to_string(k + 1) + " (" + std::to_string(a) + " with " +
                              std::to_string(b) + "): " + problem;
        }
        const auto& stats = kx::Statistics::getInstance();
        out.complete = s.puzzle.complete;
        out.gameOver = s.puzzle.gameOver;
        out.recorded = stats.postRender_;
        out.movesLeft = stats.movesLeft;
        out.movesUsed = stats.movesUsed;
        out.score = stats.score;
        out.sounds = s.host->sounds;
        out.cells = s.cells();
    }
    return out;
}

namespace {

class Solver {
public:
    explicit Solver(SolverLimits limits) : limits(limits) {}

    /// Looks for a way to clear the board in `left` swaps, at most `idle` of them clearing nothing.
    bool search(const std::vector<D>& cells, int left, int idle) {
        if (!tileLeft(cells)) return true;
        if (left == 0 || plays >= limits.maxPlays || hopeless(cells)) return false;
        std::string key(cells.size(), ' ');
        for (std::size_t i = 0; i < cells.size(); ++i) key[i] = char(cells[i].ordinal());
        auto [at, fresh] = seen.emplace(key, std::pair{left, idle});
        if (!fresh) {
            if (at->second.first >= left && at->second.second >= idle) return false;
            at->second = {std::max(left, at->second.first), std::max(idle, at->second.second)};
        }
        // Every swap is played once; the search goes on from the boards with the fewest tiles first.
        struct Child {
            Swap swap;
            std::vector<D> cells;
            int tiles;
        };
        const int before = tiles(cells);
        std::vector<Child> children;
        for (Swap s : candidates(cells)) {
            if (plays >= limits.maxPlays) return false;
            ++plays;
            Session session(rowsOf(cells), left);
            if (!session.settle() || !session.swap(s.first, s.second).empty()) continue;
            auto next = session.cells();
            if (!tileLeft(next) && session.puzzle.complete) {
                path.push_back(s);
                return true;
            }
            int n = tiles(next);
            if (n < before || idle > 0) children.push_back({s, next, n});
        }
        std::stable_sort(children.begin(), children.end(),
                         [](const Child& a, const Child& b) { return a.tiles < b.tiles; });
        for (auto& c : children) {
            path.push_back(c.swap);
            if (search(c.cells, left - 1, c.tiles < before ? idle : idle - 1)) return true;
            path.pop_back();
        }
        return false;
    }

    /// Fewest idle swaps first: most boards clear with every swap clearing something.
    bool solve(const std::vector<D>& cells, int moves) {
        for (int idle = 0; idle < std::max(moves, 1); ++idle) {
            seen.clear();
            if (search(cells, moves, idle)) return true;
        }
        return false;
    }

    std::vector<Swap> path;
    long plays = 0;

private:
    static int tiles(const std::vector<D>& cells) {
        return int(std::count_if(cells.begin(), cells.end(), [](D k) { return isTile(k); }));
    }
    static bool tileLeft(const std::vector<D>& cells) { return tiles(cells) > 0; }

    // Without a special on the board a colour with one or two tiles left can never be cleared.
    static bool hopeless(const std::vector<D>& cells) {
        std::map<D, int> counts;
        for (D k : cells) {
            if (isSpecialKind(k)) return false;
            if (isTile(k)) ++counts[k];
        }
        for (auto [kind, n] : counts)
            if (n < 3) return true;
        return false;
    }

    // Swaps that change something: two tiles of different kinds, or a special, which goes off even next to
    // its own kind; with a special the order of the clicks can matter, so both are tried.
    static std::vector<Swap> candidates(const std::vector<D>& cells) {
        std::vector<Swap> out;
        for (int i = 0; i < 260; ++i) {
            for (int j : {i + 1, i + 20}) {
                if (j >= 260 || (j == i + 1 && i % 20 == 19)) continue;
                D a = cells[std::size_t(i)], b = cells[std::size_t(j)];
                if (!isTile(a) || !isTile(b)) continue;
                bool special = isSpecialKind(a) || isSpecialKind(b);
                if (a == b && !special) continue;
                out.push_back({i, j});
                if (special) out.push_back({j, i});
            }
        }
        return out;
    }

    SolverLimits limits;
    std::unordered_map<std::string, std::pair<int, int>> seen;
};

}  // namespace

std::optional<std::vector<Swap>> solvePuzzle(const PuzzleBoard& board, int moves, SolverLimits limits, long* plays) {
    // The record of the level and the box showing are the caller's again afterwards.
    DefaultsGuard defaults;
    kx::Config::curMsg = nullptr;
    std::vector<D> cells;
    for (const auto& row : board) cells.insert(cells.end(), row.begin(), row.end());
    Solver solver(limits);
    bool found = solver.solve(cells, moves);
    if (plays) *plays = solver.plays;
    if (!found) return std::nullopt;
    return solver.path;
}

}  // namespace kxtest
