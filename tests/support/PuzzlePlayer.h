#pragma once
// Plays puzzle boards through the game's own puzzle state (kx::Puzzle), without a display: the board flies
// in, each swap is two clicks on the cells' centres, and the state's update runs frame by frame (16 ms) until
// the board has settled. The solver searches swap sequences the same way, so a solution it finds is one the
// game accepts. The plays use the level's numbers (kx::Statistics) like the game does: not while a level runs.
//
// Solution files list one swap per line as two board indices (row * 20 + column), in play order: the cell
// clicked first, then the one clicked second. Text after '#' is a comment.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kx/data/enums/D.h"

namespace kxtest {

using Swap = std::pair<int, int>;
using PuzzleBoard = std::vector<std::vector<kx::D>>;

/// The swaps of a solution file; throws std::invalid_argument on a line that is not two indices.
std::vector<Swap> readSolution(std::string_view text);
/// A solution file's text, one swap per line.
std::string writeSolution(const std::vector<Swap>& swaps);

struct PuzzleOutcome {
    bool complete = false;   // the state says so: cleared within the budget
    bool gameOver = false;   // cleared beyond the budget
    bool recorded = false;   // the result went to the level's record
    int movesLeft = 0;
    int movesUsed = 0;
    int score = 0;
    std::vector<std::string> sounds;
    /// Why the play stopped before its last swap, or empty.
    std::string problem;
    /// The kinds of the board's 260 cells as the play left them.
    std::vector<kx::D> cells;
};

/// Plays the swaps on the board with the budget, then runs the state until it has recorded the end or
/// waits for the player.
PuzzleOutcome playPuzzle(const PuzzleBoard& board, int moves, const std::vector<Swap>& swaps);

struct SolverLimits {
    /// Boards played before the search gives up.
    long maxPlays = 200000;
};

/// A sequence of at most `moves` swaps that the puzzle state takes to "complete", or none when there is none
/// or the search gave up first (plays: how many boards were played).
std::optional<std::vector<Swap>> solvePuzzle(const PuzzleBoard& board, int moves, SolverLimits limits = {},
                                             long* plays = nullptr);

}  // namespace kxtest
