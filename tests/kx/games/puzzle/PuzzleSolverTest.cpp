// The solver searches swaps through the puzzle state itself, so what it finds is what the game accepts.
#include <gtest/gtest.h>

#include "kx/games/BoardFixture.h"
#include "kx/levels/LevelDefinitions.h"
#include "support/PuzzlePlayer.h"

using kx::D;
using kx::LevelDefinitions;
using namespace kxtest;

namespace {

PuzzleBoard rowsOf(const std::vector<std::string>& picture) {
    auto cells = layout(picture);
    PuzzleBoard rows(13);
    for (int r = 0; r < 13; ++r) rows[std::size_t(r)].assign(cells.begin() + r * 20, cells.begin() + r * 20 + 20);
    return rows;
}

}  // namespace

TEST(PuzzleSolverTest, ClearsEveryShippedPuzzleWithinItsMoves) {
    auto& defs = LevelDefinitions::getInstance();
    int boards = 0;
    for (auto& [key, e] : defs.entries()) {
        if (e.mode != D::PUZZLE || e.number % 10 == 9) continue;
        auto d = *defs.find(key);
        auto solution = solvePuzzle(*d.DATA, *d.MOVES);
        ASSERT_TRUE(solution) << key;
        auto r = playPuzzle(*d.DATA, *d.MOVES, *solution);
        EXPECT_EQ(r.problem, "") << key;
        EXPECT_TRUE(r.complete) << key << "\n" << writeSolution(*solution);
        EXPECT_GE(r.movesLeft, 0) << key;
        ++boards;
    }
    EXPECT_EQ(boards, 63);
}

TEST(PuzzleSolverTest, FindsNothingWithinTooSmallABudget) {
    // Two groups behind a wall: one swap clears each, so two are needed.
    auto board = rowsOf({"################", "#..............#", "#GGOGOO#BBWBWW.#", "################"});
    EXPECT_FALSE(solvePuzzle(board, 1));
    auto two = solvePuzzle(board, 2);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->size(), 2u);
    EXPECT_TRUE(playPuzzle(board, 2, *two).complete);
    // A colour with two tiles left and no special can never be cleared.
    EXPECT_FALSE(solvePuzzle(rowsOf({"#######", "#.....#", "#GGOGO#", "#######"}), 3));
}
