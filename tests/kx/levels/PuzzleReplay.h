#pragma once
// Replays a stored puzzle solution on a board by the puzzle's rules: a swap of two neighbouring tiles costs
// one move; runs of three of one colour are cleared; in each column the tiles above fall into the gaps and
// the cleared cells, now at the top of the stack, become EMPTY walls for good; runs the fall makes are cleared
// in turn. Shapes that would make a special (a run longer than three, two runs sharing a tile) are reported
// rather than played, since the solutions are made without them.
//
// Solution files list one swap per line as two board indices (row * 20 + column), in play order; text
// after '#' is a comment.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kx/levels/BoardFile.h"

namespace kxtest {

using Swap = std::pair<int, int>;

/// The swaps of a solution file; throws std::invalid_argument on a line that is not two indices.
std::vector<Swap> readSolution(std::string_view text);

struct ReplayResult {
    bool cleared = false;  // no tile left after the last swap
    int movesUsed = 0;
    std::string problem;   // why the replay stopped, or empty
};

ReplayResult replayPuzzle(kx::BoardFile::Board board, const std::vector<Swap>& swaps);

/// Runs of three or more of one colour on a board as it stands, as lists of indices.
std::vector<std::vector<int>> puzzleRuns(const kx::BoardFile::Board& board);

}  // namespace kxtest
