// The puzzle state over small pictured boards: the move budget deciding the end, swaps that stand, cleared
// cells that stay EMPTY, the cross through them, the cascade sounds, the first puzzle's tutorial pages.
#include <gtest/gtest.h>

#include <algorithm>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/games/BoardFixture.h"
#include "kx/games/effects/Effects.h"
#include "kx/games/puzzle/Puzzle.h"
#include "kx/games/puzzle/PuzzleFixture.h"
#include "support/DefaultsGuard.h"
#include "support/RecordingEffectServices.h"

using kx::D;
using kx::Puzzle;
using kxtest::at;
using kxtest::PuzzleFixture;
using kxtest::TWO_GROUPS;

TEST(PuzzleTest, TheBudgetDecidesBetweenCompleteAndGameOver) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> swaps;
        bool complete;
        int movesLeft;
    } cases[] = {
        {"within the budget", {{at(2, 3), at(2, 4)}, {at(2, 10), at(2, 11)}}, true, 0},
        // Two blues exchanged change nothing on the board but still cost a move.
        {"one move over", {{at(2, 3), at(2, 4)}, {at(2, 8), at(2, 9)}, {at(2, 10), at(2, 11)}}, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleFixture f(TWO_GROUPS, 2);
        for (auto [a, b] : c.swaps) f.swap(a, b);
        auto& stats = kx::Statistics::getInstance();
        EXPECT_EQ(f.puzzle.complete, c.complete);
        EXPECT_EQ(f.puzzle.gameOver, !c.complete);
        EXPECT_TRUE(f.puzzle.cleared);
        EXPECT_EQ(stats.movesLeft, c.movesLeft);
        EXPECT_EQ(stats.movesUsed, int(c.swaps.size()));
        EXPECT_TRUE(stats.postRender_);
        // Only a complete board shows the banner and flies out; a game over simply vanishes.
        EXPECT_EQ(f.count("system MESSAGE1 l_txt_cleared.png"), c.complete ? 1 : 0);
        for (auto& cell : f.puzzle.board->grid)
            EXPECT_EQ(cell->dismount_() || cell->scale < 0.0f, c.complete && cell->type != D::EMPTY) << cell->pos;
    }
}

TEST(PuzzleTest, AWaitingBoardNeverShowsAMoveHintOrATileWave) {
    PuzzleFixture f(TWO_GROUPS, 2);
    // 40 s of waiting, past the board modes' delays of both (10 s and 30 s).
    for (int n = 0; n < 2500; ++n) {
        kx::Config::effects->updateBack(16);
        f.puzzle.updateBoard(16, f.level);
        kx::Config::effects->updateFront(16);
        for (const auto& v : f.puzzle.board->back) ASSERT_FALSE(v->flash) << "a tile lit at frame " << n;
        for (const auto& c : f.puzzle.board->grid) ASSERT_FALSE(c->flash) << "a cell lit at frame " << n;
    }
    EXPECT_EQ(f.puzzle.HINTSTATE, Puzzle::State::NULL_);
    EXPECT_EQ(f.puzzle.TILESSTATE, Puzzle::State::NULL_);
}

TEST(PuzzleTest, ASwapWithoutARunCostsAMoveAndStays) {
    PuzzleFixture f(TWO_GROUPS, 2);
    f.swap(at(2, 4), at(2, 5));
    EXPECT_EQ(f.kind(2, 4), D::ORANGE);
    EXPECT_EQ(f.kind(2, 5), D::GREEN);
    EXPECT_EQ(kx::Statistics::getInstance().movesLeft, 1);
    EXPECT_EQ(f.puzzle.board->b1, nullptr);
    EXPECT_EQ(f.host->sounds, (std::vector<std::string>{"BUTTON", "BUTTON"}));
    EXPECT_FALSE(f.puzzle.cleared);

    // The budget can be overspent; the board waits for the player all the same.
    f.swap(at(2, 4), at(2, 5));
    f.swap(at(2, 4), at(2, 5));
    EXPECT_EQ(kx::Statistics::getInstance().movesLeft, -1);
    EXPECT_EQ(f.puzzle.phase(), Puzzle::State::NULL_);
    EXPECT_FALSE(kx::Statistics::getInstance().postRender_);
}

TEST(PuzzleTest, ClearedCellsStayEmptyAndCascadesPlayTheNextSound) {
    // Three blues made in the bottom row clear; the green above falls and completes GGG, a cascade.
    PuzzleFixture f({"#######", "#..G.B#", "#GGBBW#", "#######"}, 1);
    f.swap(at(1, 5), at(2, 5));
    EXPECT_EQ(f.host->sounds, (std::vector<std::string>{"BUTTON", "BUTTON", "CHAIN2", "CHAIN3"}));
    EXPECT_EQ(f.puzzle.chaincount, 2);
    EXPECT_EQ(kx::Statistics::getInstance().score, 30);
    // Nothing refills: the white fell onto the floor and every other cell is an EMPTY wall for good.
    EXPECT_EQ(f.kind(2, 5), D::WHITE);
    for (int row : {1, 2})
        for (int col = 1; col <= 5; ++col)
            if (!(row == 2 && col == 5)) {
                EXPECT_EQ(f.kind(row, col), D::EMPTY) << row << "," << col;
            }
    EXPECT_FALSE(f.puzzle.cleared);
    EXPECT_TRUE(f.host->tutors.empty());
    // No cascade bonus and no cascade record in the puzzle.
    EXPECT_EQ(kx::Statistics::getInstance().biggestCascade, 0);
}

TEST(PuzzleTest, FromTheFifthClearingOfAMoveTheSoundIsDrawnAmongChainThreeToFive) {
    struct Case {
        int clearedBefore;
        int draw;
        const char* sound;
    } cases[] = {{0, 0, "CHAIN2"}, {3, 0, "CHAIN5"}, {3, 1, "CHAIN5"}, {4, 0, "CHAIN3"}, {4, 1, "CHAIN4"},
                 {9, 2, "CHAIN5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.clearedBefore) + " clearings before, draw " + std::to_string(c.draw));
        PuzzleFixture f({"#####", "#GGG#", "#####"}, 1, true, c.draw);
        // A run the board starts with is not taken away; it waits to be cleared like any other.
        for (int col = 1; col <= 3; ++col) ASSERT_EQ(f.kind(1, col), D::GREEN);
        auto& b = *f.puzzle.board;
        b.findMatch(*b.grid[std::size_t(at(1, 1))]);
        f.puzzle.chaincount = c.clearedBefore;
        b.STATE = Puzzle::State::CHAIN;
        f.puzzle.updateBoard(16, f.level);
        f.puzzle.updateBoard(16, f.level);
        EXPECT_EQ(f.host->sounds, std::vector<std::string>{c.sound});
    }
}

TEST(PuzzleTest, TheBoardFliesInTwoItemsAnUpdateLeavingTheEmptyCellsOut) {
    // 15 EMPTY cells and 3 tiles with an underlay view each; the other 242 cells are wall pieces.
    PuzzleFixture f({"########", "#......#", "#.....O#", "#....GO#", "########"}, 1, false);
    const auto& b = *f.puzzle.board;
    ASSERT_EQ(b.back.size(), 3u);
    for (const auto& view : b.back) {
        EXPECT_EQ(view->idx, kx::Tiles::WALL_BG2);
        EXPECT_FALSE(b.grid[std::size_t(view->pos)]->wall);
    }
    ASSERT_EQ(b.mount.size(), 3u + 3u + 242u);
    EXPECT_EQ(kx::Statistics::getInstance().movesLeft, 1);
    int updates = 0;
    while (f.puzzle.phase() == Puzzle::State::MOUNT && updates < 500) {
        f.puzzle.updateBoard(16, f.level);
        ++updates;
        if (f.puzzle.phase() == Puzzle::State::MOUNT) {
            EXPECT_EQ(b.mount.size(), 248u - 2u * std::size_t(updates));
        }
    }
    // 124 updates take the 248 items; the next finds the list empty.
    EXPECT_EQ(updates, 125);
    EXPECT_TRUE(b.mounted);
    for (int i = 0; i < kx::Board::size; ++i)
        if (b.grid[std::size_t(i)]->type == D::EMPTY) {
            EXPECT_FALSE(b.grid[std::size_t(i)]->mount_()) << i;
        }
}

TEST(PuzzleTest, ACrossPassesThroughEmptyCellsAndScoresThem) {
    // The cross swapped right goes off at (2, 4): its row through the EMPTY cells up to the wall pieces, its
    // column up through one EMPTY cell; the green it swapped with is on the row.
    PuzzleFixture f({"########", "#......#", "#..TG..#", "########"}, 1);
    f.swap(at(2, 3), at(2, 4));
    // The cross's own cell, the green, four EMPTY cells on the row and one above: 7 cells of 10 points.
    EXPECT_EQ(kx::Statistics::getInstance().score, 70);
    EXPECT_EQ(f.count("system SCORE 10.png"), 7);
    EXPECT_EQ(f.count("system TORL"), 1);
    for (int col = 1; col <= 6; ++col) EXPECT_EQ(f.kind(2, col), D::EMPTY) << col;
    EXPECT_TRUE(f.puzzle.complete);
}

TEST(PuzzleTest, ALineOfFiveMakesALightningThatClearsAColour) {
    PuzzleFixture f({"##########", "#..B.....#", "#..G.....#", "#GGWGGWBW#", "##########"}, 2);
    f.swap(at(2, 3), at(3, 3));  // the white up, GGGGG in the bottom row
    EXPECT_EQ(f.kind(3, 3), D::LIGHTNING);
    EXPECT_EQ(f.host->sounds[2], "SPECIAL");
    int before = kx::Statistics::getInstance().score;
    EXPECT_EQ(before, 25);
    // The lightning swapped with the white above strikes every white: itself and three whites, 15 each.
    f.swap(at(3, 3), at(2, 3));
    EXPECT_EQ(kx::Statistics::getInstance().score - before, 60);
    for (int col : {3, 6, 8}) EXPECT_EQ(f.kind(3, col), col == 3 ? D::BLUE : D::EMPTY) << col;
    EXPECT_EQ(f.count("sound WHOLE"), 1);
}

TEST(PuzzleTest, ASwappedSolveClusterOrShuffleIsNeitherRunAsInMatchThreeNorReRolled) {
    // No shipped puzzle holds these kinds; a board that does must not solve, scatter or re-roll.
    struct Case {
        char special;
        int sounds;  // the special's sound, played by the step's own entry
        const char* sound;
        D after;  // what stands where the special went
    } cases[] = {{'V', 0, "sound SOLVE", D::SOLVE},
                 {'C', 0, "sound CLUSTER", D::CLUSTER},
                 {'S', 1, "sound SHUFFLE", D::EMPTY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.special));
        // Nothing lines up after the swap: whatever clears is the special's own doing.
        PuzzleFixture f({"#######", std::string("#OB") + c.special + "GW#", "#BOWOB#", "#######"}, 1);
        f.swap(at(1, 3), at(1, 4));
        // The green stands where the special stood, not a re-rolled cell; no shape sound.
        EXPECT_EQ(f.kind(1, 3), D::GREEN);
        EXPECT_EQ(std::count(f.host->sounds.begin(), f.host->sounds.end(), "SPECIAL"), 0);
        EXPECT_EQ(f.puzzle.board->solvecount, 0);
        EXPECT_EQ(kx::Statistics::getInstance().score, 0);
        EXPECT_EQ(f.count(c.sound), c.sounds);
        EXPECT_EQ(f.count("system CLUSTER"), 0);
        // Every tile is still there. A solve or a cluster does nothing and stays; the shuffle's entry is a
        // clearing step, after which its emptied cell is EMPTY for good.
        for (int col = 1; col <= 5; ++col) EXPECT_NE(f.kind(2, col), D::EMPTY) << col;
        EXPECT_EQ(f.kind(1, 4), c.after);
        EXPECT_EQ(f.puzzle.phase(), Puzzle::State::NULL_);
    }
}

TEST(PuzzleTest, TheFirstPuzzleQueuesItsTutorialPagesWhileNothingIsScored) {
    struct Case {
        D level;
        int score;
        bool pages;
    } cases[] = {{D::LEVEL0, 0, true}, {D::LEVEL0, 5, false}, {D::LEVEL1, 0, false}};
    for (const auto& c : cases) {
        PuzzleFixture f(TWO_GROUPS, 2);
        f.level.LEVEL = c.level;
        kx::Statistics::getInstance().score = c.score;
        f.puzzle.checkTutorMessages(f.level);
        std::vector<D> pages;
        if (c.pages) pages = {D::TUTOR_PZ_0, D::TUTOR_PZ_1, D::TUTOR_PZ_2, D::TUTOR_PZ_3, D::TUTOR_PZ_4};
        EXPECT_EQ(f.host->tutors, pages) << c.level.name() << " " << c.score;
    }
}
