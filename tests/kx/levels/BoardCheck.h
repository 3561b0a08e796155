#pragma once
// The rules every shipped board keeps, checked over a level's definition. Each finding names its rule, so a
// test can tell that a broken board fails for the reason it was broken for.
//
//   kinds           only the kinds the mode allows; the pre-placed specials exactly those the level gets
//   ring            nothing playable on the outer ring (the neighbour relation wraps across rows)
//   column-0        column 0 holds nothing at all: boards use columns 1 to 19
//   cells           102 to 142 random cells (match-three 0: none, and 110 fixed colours); 0 to 16 locks;
//                   puzzles 9 to 36 tiles
//   start-run       no fixed cells that the board would re-roll at the start (three of a kind touching), and
//                   no run on a puzzle board
//   hint            match-three 0 has at least 14 cells where the move hint finds a move
//   stretch         every playable cell lies on a row or column stretch of at least three playable cells
//   colours         fixed colours are among the level's colours; at least four colours
//   buttons         nothing playable under the endurance colour buttons (row 11) or the map button
//   adjacent        identical pre-placed specials never touch
//   chains          match-three 20 has locked cells
//   frame           a puzzle's frame of wall pieces, with nothing outside it
//   stack           puzzle tiles stand on the frame's floor or on other tiles
//   colour-count    each puzzle colour is used 0 or at least 3 times
//   solution        the stored solution, played through the puzzle state, completes the level
// and over all the boards of a mode:
//   repeat          no board is the same as another board of its mode
//   outlines        match-three and endurance: at least seven different outlines (the playable cells) among
//                   the nine boards of each zone
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kx/levels/LevelDefinitions.h"
#include "kx/levels/BoardFile.h"
#include "support/PuzzlePlayer.h"

namespace kxtest {

struct BoardFinding {
    std::string rule;
    std::string text;
};

/// The pre-placed specials the level gets, by kind.
std::map<kx::D, int> presetSpecials(kx::D mode, int number);

/// Every rule the board of `definition` breaks; the solution is needed for puzzle boards.
std::vector<BoardFinding> checkBoard(const kx::LevelDefinitions::Entry& entry, const kx::LevelDefinition& definition,
                                     const std::optional<std::vector<Swap>>& solution);

/// One board of a mode with where it stands.
struct PlacedBoard {
    int number;
    kx::BoardFile::Board board;
};

/// Every rule the boards of one mode break together.
std::vector<BoardFinding> checkBoardSet(kx::D mode, const std::vector<PlacedBoard>& boards);

/// Runs of three or more of one colour on a board as it stands, as lists of indices.
std::vector<std::vector<int>> puzzleRuns(const kx::BoardFile::Board& board);

/// Cells of a match-three board where the move hint's rules find a move.
int hintCells(const kx::BoardFile::Board& board);

/// A board whose playable cells are `mask` ('#' playable, one string per row, 13 rows of 20), each filled
/// with `fill`, and framed by the wall pieces their playable neighbours call for.
kx::BoardFile::Board framedBoard(const std::vector<std::string>& mask, kx::D fill);

}  // namespace kxtest
