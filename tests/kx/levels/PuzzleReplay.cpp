/*
 * Replays puzzle solutions on a 13-row by 20-column board, with every cell addressed as row * 20 +
 * column. readSolution turns text into swap pairs. puzzleRuns finds row and column runs of three
 * or more of one tile colour. replayPuzzle takes its own copy of the board, applies each swap,
 * then clears runs and lets the columns fall, repeating until no run is left.
 */
#include "kx/levels/PuzzleReplay.h"

#include <set>
#include <sstream>
#include <stdexcept>

using kx::D;

namespace kxtest {

namespace {

// Only these six colours count as tiles: walls, EMPTY and any other kind never match, fall or take
// part in a swap.
bool isTile(D kind) {
    return kind == D::ORANGE || kind == D::GREEN || kind == D::YELLOW || kind == D::BLUE || kind == D::PURPLE ||
           kind == D::WHITE;
}

// The index is split into row and column, so index 47 is row 2, column 7.
D& at(kx::BoardFile::Board& b, int index) { return b[index / 20][index % 20]; }

}  // namespace

std::vector<Swap> readSolution(std::string_view text) {
    std::vector<Swap> swaps;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        // Everything from '#' on is dropped; a line with no '#' is kept whole, since find gives
        // npos and substr then takes the rest.
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        int a, b;
        std::string rest;
        // A line with no leading number is skipped only when nothing but blanks remains; any other
        // text, such as "abc", throws.
        if (!(fields >> a)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            throw std::invalid_argument("not a swap: " + line);
        }
        // A missing second number or a third token (as in "1 2 3") throws; the indices are not
        // range-checked here, since replayPuzzle checks them.
        if (!(fields >> b) || (fields >> rest)) throw std::invalid_argument("not a swap: " + line);
        swaps.push_back({a, b});
    }
    return swaps;
}

std::vector<std::vector<int>> puzzleRuns(const kx::BoardFile::Board& board) {
    std::vector<std::vector<int>> runs;
    // Walks each of the given lines cell by cell, with start marking the first cell of the current
    // streak. The extra step at i == length closes the last streak. cell gives both the kind and
    // the board index, so one loop serves rows and columns. For the row A A A B, the B at i = 3
    // ends the streak: 3 - 0 >= 3 gives a run of three, and start moves to 3.
    auto scan = [&](int lines, int length, auto cell) {
        for (int l = 0; l < lines; ++l) {
            int start = 0;
            for (int i = 1; i <= length; ++i) {
                bool same = i < length && isTile(cell(l, i)) && cell(l, i) == cell(l, start);
                if (same) continue;
                // The isTile check stops a streak of walls or EMPTY cells from being reported as a
                // run.
                if (i - start >= 3 && isTile(cell(l, start))) {
                    std::vector<int> run;
                    for (int j = start; j < i; ++j) run.push_back(cell.index(l, j));
                    runs.push_back(run);
                }
                start = i;
            }
        }
    };
    struct Rows {
        const kx::BoardFile::Board& b;
        D operator()(int r, int c) const { return b[r][c]; }
        int index(int r, int c) const { return r * 20 + c; }
    };
    struct Columns {
        const kx::BoardFile::Board& b;
        D operator()(int c, int r) const { return b[r][c]; }
        int index(int c, int r) const { return r * 20 + c; }
    };
    // A tile in both a row run and a column run appears in two lists, which replayPuzzle uses to
    // detect runs that share a tile.
    scan(13, 20, Rows{board});
    scan(20, 13, Columns{board});
    return runs;
}

ReplayResult replayPuzzle(kx::BoardFile::Board board, const std::vector<Swap>& swaps) {
    ReplayResult result;
    // A board that already holds a run is refused before any move is counted.
    if (!puzzleRuns(board).empty()) {
        result.problem = "the board starts with a run";
        return result;
    }
    for (auto [a, b] : swaps) {
        ++result.movesUsed;
        std::string move = "move " + std::to_string(result.movesUsed) + " (" + std::to_string(a) + " with " +
                           std::to_string(b) + "): ";
        // 260 is 13 * 20. Sideways neighbours must share a row, so 19 and 20 differ by one but are
        // not neighbours; cells one above the other differ by 20.
        bool inside = a >= 0 && a < 260 && b >= 0 && b < 260;
        bool neighbours = inside && ((a / 20 == b / 20 && (a - b == 1 || b - a == 1)) || a - b == 20 || b - a == 20);
        if (!neighbours || !isTile(at(board, a)) || !isTile(at(board, b))) {
            result.problem = move + "not a swap of two neighbouring tiles";
            return result;
        }
        std::swap(at(board, a), at(board, b));
        // After each fall the board is scanned again, so runs made by falling tiles are cleared in
        // turn; the loop ends when a scan finds none.
        for (auto runs = puzzleRuns(board); !runs.empty(); runs = puzzleRuns(board)) {
            std::set<int> cleared;
            for (auto& run : runs) {
                // The replay stops at the first run longer than three, and movesUsed already
                // counts the move that caused it.
                if (run.size() != 3) {
                    result.problem = move + "a run of " + std::to_string(run.size()) + " would make a special";
                    return result;
                }
                for (int i : run)
                    if (!cleared.insert(i).second) {
                        result.problem = move + "two runs share a tile and would make a special";
                        return result;
                    }
            }
            // Each column: the tiles that stay fall to the bottom of their stack, the cleared cells above them
            // turn into EMPTY walls.
            for (int c = 0; c < 20; ++c) {
                // Each column is read from the bottom row upward in separate stacks of tiles, so
                // any non-tile cell splits a stack and no tile falls past it. For a stack on rows
                // 12 to 9 with row 11 cleared, rows 12, 10 and 9 are written to 12, 11 and 10, and
                // row 9 becomes EMPTY.
                int r = 12;
                while (r >= 0) {
                    if (!isTile(board[r][c])) {
                        --r;
                        continue;
                    }
                    int bottom = r;
                    while (r >= 0 && isTile(board[r][c])) --r;
                    std::vector<D> kept;
                    int gone = 0;
                    for (int k = bottom; k > r; --k) {
                        if (cleared.count(k * 20 + c)) ++gone;
                        else kept.push_back(board[k][c]);
                    }
                    int k = bottom;
                    for (D kind : kept) board[k--][c] = kind;
                    for (int g = 0; g < gone; ++g) board[k--][c] = D::EMPTY;
                }
            }
        }
    }
    // Cleared only when no tile is left anywhere; every early return above leaves it false and
    // sets problem.
    result.cleared = true;
    for (auto& row : board)
        for (D kind : row)
            if (isTile(kind)) result.cleared = false;
    return result;
}

}  // namespace kxtest
