// Every shipped board keeps the board rules, and a board broken on purpose fails on the rule it breaks.
#include <gtest/gtest.h>

#include <functional>

#include "kx/levels/BoardCheck.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace {

using kx::BoardFile;
using kx::D;
using kx::LevelDefinition;
using kx::LevelDefinitions;
using namespace kxtest;

// Copies the packed resource's bytes into a string unchanged.
std::string text(const std::string& path) {
    auto bytes = tavix::ResourceLoader::getResourceBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// The solution sits beside the board file: the path's last four characters (the board extension,
// ".txt" in the registry's paths) become ".solution"; with no such file, nullopt goes to
// checkBoard, whose "solution" rule fails a puzzle for it.
std::optional<std::vector<Swap>> storedSolution(const LevelDefinitions::Entry& e) {
    std::string path = LevelDefinitions::boardPath(e.mode, e.zone, e.number);
    path.replace(path.size() - 4, 4, ".solution");
    if (!tavix::ResourceLoader::resourceExists(path)) return std::nullopt;
    return readSolution(text(path));
}

// One indented "rule: text" line per finding, for test failure output.
std::string describe(const std::vector<BoardFinding>& findings) {
    std::string out;
    for (auto& f : findings) out += "  " + f.rule + ": " + f.text + "\n";
    return out;
}

TEST(LevelBoardsTest, EveryShippedBoardKeepsTheRules) {
    auto& defs = LevelDefinitions::getInstance();
    int boards = 0;
    for (auto& [key, e] : defs.entries()) {
        // Numbers ending in 9 are jigsaw levels with no board (DATA is empty for them), so they
        // are skipped.
        if (e.number % 10 == 9) continue;
        auto d = defs.find(key);
        ASSERT_TRUE(d) << key;
        auto findings = checkBoard(e, *d, e.mode == D::PUZZLE ? storedSolution(e) : std::nullopt);
        EXPECT_TRUE(findings.empty()) << key << "\n" << describe(findings);
        ++boards;
    }
    // 3 modes × 7 zones × 10 levels = 210 entries, less 21 jigsaws, leaves 189 boards.
    EXPECT_EQ(boards, 189);
}

// The boards of one mode with their level numbers, jigsaws left out; DATA.value() throws if any
// other level has no board.
std::vector<PlacedBoard> shippedBoards(D mode) {
    auto& defs = LevelDefinitions::getInstance();
    std::vector<PlacedBoard> boards;
    for (auto& [key, e] : defs.entries())
        if (e.mode == mode && e.number % 10 != 9) boards.push_back({e.number, defs.find(key)->DATA.value()});
    return boards;
}

TEST(LevelBoardsTest, EveryModesBoardsDifferFromEachOther) {
    for (D mode : LevelDefinitions::modes()) {
        auto boards = shippedBoards(mode);
        // 70 levels per mode less 7 jigsaws gives 63 boards, nine per zone.
        EXPECT_EQ(boards.size(), 63u);
        auto findings = checkBoardSet(mode, boards);
        EXPECT_TRUE(findings.empty()) << mode.name() << "\n" << describe(findings);
    }
}

// ---- boards broken on purpose

std::vector<std::string> rectangle(int top, int left, int bottom, int right) {
    // A 13×20 mask with '#' on rows top to bottom and columns left to right, both inclusive:
    // rectangle(2, 3, 9, 16) marks 8 × 14 = 112 cells.
    std::vector<std::string> mask(13, std::string(20, '.'));
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) mask[r][c] = '#';
    return mask;
}

// One cell to overwrite, given as its legend character.
struct Edit {
    int row, column;
    char cell;
};

BoardFile::Board edited(BoardFile::Board board, const std::vector<Edit>& edits) {
    // kindOf is dereferenced without a check, so every edit character must be in the legend.
    for (auto& e : edits) board[e.row][e.column] = *BoardFile::kindOf(e.cell);
    return board;
}

// The zone is the level's tens digit: level 25 lies in ZONE2.
LevelDefinitions::Entry entry(D mode, int number) {
    return {mode, D::valueOf("ZONE" + std::to_string(number / 10)), number};
}

// The real registry definition, so specials, colours and moves are the level's own; tests then
// replace only DATA, and BLOCKS where a case asks.
LevelDefinition definition(const LevelDefinitions::Entry& e) {
    return *LevelDefinitions::getInstance().find(LevelDefinitions::key(e.mode, e.zone, e.number));
}

// Match-three level 0: 110 fixed colours in pairs along the rows, shifted by a pair on every row.
BoardFile::Board pairedColours(int shift) {
    // rectangle(1, 4, 10, 14) is 10 × 11 = 110 cells, the count of fixed colours level 0 needs;
    // each is overwritten with a colour.
    auto board = framedBoard(rectangle(1, 4, 10, 14), D::RANDOM);
    const D order[] = {D::ORANGE, D::GREEN, D::YELLOW, D::BLUE};
    for (int r = 1; r <= 10; ++r)
        for (int c = 4; c <= 14; ++c) board[r][c] = order[(c / shift + r) % 4];
    return board;
}

// Cell index is row × 20 + column: 171 is row 8, column 11 (blue) and 191 is row 9, column 11
// (orange); the swap gives OOO on row 8 and BBB on row 9, and the green from row 7 then falls
// between the two greens on row 9.
const std::vector<Swap> PUZZLE0_SOLUTION = {{171, 191}};

// A board broken on purpose with the rule it must fail; a non-empty `blocks` replaces the level's
// colours.
struct Broken {
    const char* name;
    D mode;
    int number;
    BoardFile::Board base;
    std::vector<Edit> edits;
    const char* rule;
    std::optional<std::vector<Swap>> solution = std::nullopt;
    std::vector<D> blocks = {};
};

TEST(LevelBoardsTest, EachBrokenBoardFailsOnItsRule) {
    // 112 random cells lie inside the 102 to 142 range; `small` has 7 × 14 = 98, below it.
    auto plain = framedBoard(rectangle(2, 3, 9, 16), D::RANDOM);  // 112 random cells
    auto small = framedBoard(rectangle(2, 3, 8, 16), D::RANDOM);  // 98
    // Two bombs on row 4, columns 5 and 10, not touching; endurance 5 passes with exactly these.
    auto bombs = edited(plain, {{4, 5, 'm'}, {4, 10, 'm'}});
    auto locked = edited(plain, {{3, 4, 'L'}, {3, 15, 'L'}});
    auto manyLocks = plain;
    // Rows 5 and 6 fully locked: 2 × 14 = 28 locks, above the 16 allowed, leaving 112 − 28 = 84
    // random cells.
    for (int c = 3; c <= 16; ++c) manyLocks[5][c] = manyLocks[6][c] = D::LOCKS;  // 28 locks, 84 random
    auto puzzle = definition(entry(D::PUZZLE, 0)).DATA.value();
    auto level0 = pairedColours(2);

    // The bases themselves pass.
    struct Base {
        D mode;
        int number;
        const BoardFile::Board& board;
        std::optional<std::vector<Swap>> solution;
    } bases[] = {{D::MATCH3, 1, plain, {}},  {D::ENDUR, 1, plain, {}},   {D::ENDUR, 5, bombs, {}},
                 {D::MATCH3, 20, locked, {}}, {D::MATCH3, 0, level0, {}}, {D::PUZZLE, 0, puzzle, PUZZLE0_SOLUTION}};
    // Every base must pass first, so a broken case's finding comes from its edit and not from the
    // base.
    for (auto& b : bases) {
        auto e = entry(b.mode, b.number);
        auto d = definition(e);
        d.DATA = b.board;
        auto findings = checkBoard(e, d, b.solution);
        EXPECT_TRUE(findings.empty()) << b.mode.name() << " " << b.number << "\n" << describe(findings);
    }

    // noClear swaps row 8 column 12 with row 7 column 12; overBudget spends two moves where puzzle
    // 0 allows one.
    const std::vector<Swap> noClear = {{172, 152}}, overBudget = {{189, 190}, {171, 191}};
    // A case passes when its rule is among the findings; an edit may break other rules too, which
    // is not checked.
    Broken cases[] = {
        {"playable ring", D::MATCH3, 1, plain, {{2, 0, '?'}, {2, 1, '?'}, {2, 2, '?'}}, "ring"},
        {"a wall in column 0", D::MATCH3, 1, plain, {{5, 0, 'a'}}, "column-0"},
        {"locks before zone 2", D::MATCH3, 1, plain, {{4, 4, 'L'}}, "kinds"},
        {"locks in endurance", D::ENDUR, 21, plain, {{4, 4, 'L'}}, "kinds"},
        {"lightning in endurance", D::ENDUR, 1, plain, {{4, 4, 'z'}}, "kinds"},
        {"a special the level does not place", D::MATCH3, 1, plain, {{4, 4, 'm'}}, "kinds"},
        {"one of two pre-placed bombs", D::ENDUR, 5, bombs, {{4, 10, '?'}}, "kinds"},
        {"too few random cells", D::MATCH3, 1, small, {}, "cells"},
        {"too many locks", D::MATCH3, 25, manyLocks, {}, "cells"},
        {"three fixed in a row", D::MATCH3, 1, plain, {{4, 5, 'G'}, {4, 6, 'G'}, {4, 7, 'G'}}, "start-run"},
        {"three fixed in an L", D::MATCH3, 1, plain, {{4, 5, 'B'}, {4, 6, 'B'}, {5, 5, 'B'}}, "start-run"},
        {"no moves for the hint", D::MATCH3, 0, pairedColours(1), {}, "hint"},
        {"a cell on no stretch", D::MATCH3, 1, plain, {{2, 4, 'f'}, {3, 3, 'f'}}, "stretch"},
        {"a colour the level lacks", D::MATCH3, 1, plain, {{4, 4, 'P'}}, "colours"},
        {"three colours", D::ENDUR, 1, plain, {}, "colours", {}, {D::ORANGE, D::GREEN, D::YELLOW}},
        {"under the endurance buttons", D::ENDUR, 1, plain, {{10, 8, '?'}, {11, 8, '?'}}, "buttons"},
        {"under the map button", D::MATCH3, 1, plain, {{9, 17, '?'}, {10, 17, '?'}, {11, 17, '?'}}, "buttons"},
        {"touching pre-placed specials", D::ENDUR, 5, bombs, {{4, 10, '?'}, {4, 6, 'm'}}, "adjacent"},
        {"level 20 without chains", D::MATCH3, 20, plain, {}, "chains"},
        {"a gap in the puzzle frame", D::PUZZLE, 0, puzzle, {{1, 9, '.'}}, "frame", PUZZLE0_SOLUTION},
        {"the wide frame on a narrow level", D::PUZZLE, 3, puzzle, {}, "frame", PUZZLE0_SOLUTION},
        {"a tile outside the frame", D::PUZZLE, 0, puzzle, {{11, 9, 'G'}}, "frame", PUZZLE0_SOLUTION},
        {"a puzzle tile in the air", D::PUZZLE, 0, puzzle, {{7, 11, '.'}, {6, 11, 'G'}}, "stack", PUZZLE0_SOLUTION},
        {"random cells in a puzzle", D::PUZZLE, 0, puzzle, {{7, 11, '?'}}, "kinds", PUZZLE0_SOLUTION},
        {"a colour used once", D::PUZZLE, 0, puzzle, {{7, 11, 'Y'}}, "colour-count", PUZZLE0_SOLUTION},
        {"too few puzzle tiles", D::PUZZLE, 0, puzzle, {{7, 11, '.'}}, "cells", PUZZLE0_SOLUTION},
        {"a puzzle starting with a run", D::PUZZLE, 0, puzzle, {{8, 11, 'O'}, {9, 11, 'B'}}, "start-run",
         PUZZLE0_SOLUTION},
        {"no stored solution", D::PUZZLE, 0, puzzle, {}, "solution"},
        {"a solution that leaves tiles", D::PUZZLE, 0, puzzle, {}, "solution", noClear},
        {"a solution over the budget", D::PUZZLE, 0, puzzle, {}, "solution", overBudget},
    };
    for (auto& c : cases) {
        auto e = entry(c.mode, c.number);
        auto d = definition(e);
        d.DATA = edited(c.base, c.edits);
        // Only the colours case sets blocks; the others keep the level's own colours.
        if (!c.blocks.empty()) d.BLOCKS = c.blocks;
        auto findings = checkBoard(e, d, c.solution);
        bool found = false;
        for (auto& f : findings) found = found || f.rule == c.rule;
        EXPECT_TRUE(found) << c.name << " should fail on " << c.rule << "; found:\n" << describe(findings);
    }
}

// A board set broken on purpose: a copy of another level's board, and a zone of too few outlines.
TEST(LevelBoardsTest, BrokenBoardSetsFailOnTheirRule) {
    // Read once; each case works on its own copy, as breakIt changes the boards it gets.
    const auto shipped = shippedBoards(D::ENDUR);
    struct Case {
        const char* name;
        D mode;
        std::function<void(std::vector<PlacedBoard>&)> breakIt;
        const char* rule;
    } cases[] = {
        {"a board two zones on", D::ENDUR, [](auto& b) { b[40].board = b[3].board; }, "repeat"},
        {"a puzzle board twice", D::PUZZLE, [](auto& b) { b[8].board = b[7].board; }, "repeat"},
        // Zone 2 with three boards on the outline of its first, locked or coloured differently.
        {"six outlines in a zone", D::MATCH3,
         [](auto& b) {
             // Copies of board 18 go to 19, 20 and 21, so four boards share one outline; each copy
             // then gets a different kind in place of a random cell so the "repeat" rule is not
             // what fails.
             for (int i : {19, 20, 21}) {
                 b[std::size_t(i)].board = b[18].board;
                 for (auto& row : b[std::size_t(i)].board)
                     for (D& k : row)
                         if (k == D::RANDOM) {
                             k = i == 19 ? D::LOCKS : i == 20 ? D::ORANGE : D::GREEN;
                             // break leaves only the loop over one row, so the first random cell
                             // of every row that has one is changed, not only the board's first.
                             break;
                         }
             }
         },
         "outlines"},
    };
    for (auto& c : cases) {
        auto boards = c.mode == D::ENDUR ? shipped : shippedBoards(c.mode);
        ASSERT_EQ(boards.size(), 63u);
        // The unbroken set must pass, so a finding after breakIt comes from the break.
        EXPECT_TRUE(checkBoardSet(c.mode, boards).empty()) << c.name;
        c.breakIt(boards);
        auto findings = checkBoardSet(c.mode, boards);
        bool found = false;
        for (auto& f : findings) found = found || f.rule == c.rule;
        EXPECT_TRUE(found) << c.name << " should fail on " << c.rule << "; found:\n" << describe(findings);
    }
}

// Stored solutions are played through the puzzle state itself. On the first puzzle one swap makes two runs,
// the green tile above falls onto the floor and completes a third.
TEST(LevelBoardsTest, SolutionsArePlayedThroughThePuzzleState) {
    auto board = definition(entry(D::PUZZLE, 0)).DATA.value();
    // readSolution skips '#' comments and blank lines and takes one pair of cell indices per line;
    // the 1 is the move budget, puzzle 0's table value.
    auto result = playPuzzle(board, 1, readSolution("# one swap\n171 191   # down the middle\n\n"));
    EXPECT_EQ(result.problem, "");
    EXPECT_TRUE(result.complete);
    EXPECT_TRUE(result.recorded);
    EXPECT_EQ(result.movesUsed, 1);
    EXPECT_EQ(result.movesLeft, 0);

    // A swap that makes no run still costs its move and stands.
    result = playPuzzle(board, 1, {{189, 190}});
    EXPECT_EQ(result.problem, "");
    EXPECT_EQ(result.movesUsed, 1);
    EXPECT_FALSE(result.complete);
    EXPECT_FALSE(result.gameOver);
    EXPECT_EQ(result.cells[189], board[9][10]);
    EXPECT_EQ(result.cells[190], board[9][9]);

    // 171/173 are two columns apart; 131 (row 6, column 11) is an empty cell; 179/180 are
    // consecutive indices but row 8, column 19 and row 9, column 0, so not neighbours.
    struct Bad {
        std::vector<Swap> swaps;
        const char* problem;
    } bad[] = {
        {{{171, 173}}, "move 1 (171 with 173): not a swap of two neighbouring tiles"},
        {{{131, 151}}, "move 1 (131 with 151): not a swap of two neighbouring tiles"},
        {{{179, 180}}, "move 1 (179 with 180): not a swap of two neighbouring tiles"},
    };
    for (auto& b : bad) EXPECT_EQ(playPuzzle(board, 1, b.swaps).problem, b.problem);

    // A run of four is played as the game plays it: the three others clear and the swapped cell becomes a
    // bomb, which stays with the orange tile above it.
    BoardFile::Board four = board;
    // Empties rows 2 to 9, columns 8 to 14, then places blues at row 9 columns 8, 9, 11 and row 8
    // column 10, with orange at row 9 column 10.
    for (int r = 2; r <= 9; ++r)
        for (int c = 8; c <= 14; ++c) four[r][c] = D::EMPTY;
    four[9][8] = four[9][9] = four[9][11] = four[8][10] = D::BLUE;
    four[9][10] = D::ORANGE;
    // Swapping 170 (blue) with 190 (orange) makes four blues on row 9, columns 8 to 11.
    result = playPuzzle(four, 1, {{170, 190}});
    EXPECT_EQ(result.problem, "");
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.cells[190], D::BOM);
    EXPECT_EQ(result.cells[170], D::ORANGE);
    for (int i : {188, 189, 191}) EXPECT_EQ(result.cells[std::size_t(i)], D::EMPTY) << i;
    // A solution line needs exactly two numbers; one or three throw.
    EXPECT_THROW(readSolution("171\n"), std::invalid_argument);
    EXPECT_THROW(readSolution("171 191 3\n"), std::invalid_argument);
}

}  // namespace
