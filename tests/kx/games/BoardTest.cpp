// The board rules over small pictured boards: runs, gravity with locks, refill, the hint's rules, the move
// guarantee and its limits, random replacement, selection and swap, and the tutorial triggers.
#include <gtest/gtest.h>

#include "kx/data/persist/profiles/Profiles.h"
#include "kx/games/BoardFixture.h"
#include "kx/games/StepShow.h"
#include "kx/games/effects/Effects.h"
#include "org/brenlo/tavix/Animation.h"
#include "support/FixedImage.h"
#include "support/RecordingLog.h"
#include "support/RecordingEffectServices.h"
#include "support/StillBox.h"

using kx::Block;
using kx::Board;
using kx::D;
using kxtest::at;
using kxtest::BoardFixture;
using kxtest::ConstantRandom;
using kxtest::ScriptedRandom;
using Events = std::vector<std::string>;

namespace {

// Looks for the text anywhere inside each recorded line, so a check can name a fragment without
// the rest of the logged line; an empty log gives false.
bool logged(const kxtest::RecordingLog& log, const std::string& text) {
    for (const auto& line : log.lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

// The grid is one flat array of 260 cells, 20 to a row, and each cell's neighbours run up, right,
// down, left: for cell 47 that is 47−20, 47+1, 47+20 and 47−1, with −1 wherever the grid ends.
TEST(BoardTest, CellsStandOnTheirSquareAndNeighboursArePositional) {
    BoardFixture f({"###", "#G#", "###"});
    const Block& b = *f.board.grid[47];
    EXPECT_EQ(b.x, 364.0f);
    EXPECT_EQ(b.y, 190.0f);
    EXPECT_EQ(b.neighbours, (std::array<int, 4>{27, 48, 67, 46}));
    // The first cell has no cell above or to its left; the last none below or to its right.
    EXPECT_EQ(f.board.grid[0]->neighbours, (std::array<int, 4>{-1, 1, 20, -1}));
    EXPECT_EQ(f.board.grid[259]->neighbours, (std::array<int, 4>{239, -1, -1, 258}));
    // Indices outside 0 to 259 give no cell; they do not wrap round.
    EXPECT_EQ(f.board.cell(-1), nullptr);
    EXPECT_EQ(f.board.cell(260), nullptr);
}

TEST(BoardTest, RunsOfThreeOrMoreAreFoundWithTheirPoints) {
    // Each case is a small picture with the runs, distinct cells and score it must yield; the
    // score is 5 per cell per run, so the L's shared corner is paid twice: two runs of three give
    // 6 × 5 = 30 from only 5 cells.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::size_t runs;
        std::size_t cells;
        int points;
    } cases[] = {
        {"three in a row", {"#######", "#GGGOB#", "#OBWGW#", "#######"}, 1, 3, 15},
        {"four in a row", {"#######", "#GGGGB#", "#OBWOW#", "#######"}, 1, 4, 20},
        {"an L shares its corner", {"######", "#GOBW#", "#GBWO#", "#GGGB#", "######"}, 2, 5, 30},
        {"a plus", {"#######", "#OBGWO#", "#BGGGB#", "#WOGBW#", "#######"}, 2, 5, 30},
        {"three like specials", {"#######", "#LLLOB#", "#OBWGW#", "#######"}, 1, 3, 15},
        {"specials of three kinds", {"#######", "#LTXOB#", "#OBWGW#", "#######"}, 0, 0, 0},
        {"a wall breaks the line", {"#######", "#GG#GG#", "#OBWOB#", "#######"}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f(c.rows);
        // findAllMatches fills seq with one entry per run and sL with each matched index once; no
        // score is booked until showSequence runs.
        f.board.findAllMatches();
        EXPECT_EQ(f.board.seq.size(), c.runs);
        EXPECT_EQ(f.board.sL.size(), c.cells);
        // Every collected cell is marked found, and none in these pictures is left flagged
        // special, the run of three like specials included.
        for (int i : f.board.sL) {
            EXPECT_TRUE(f.board.grid[std::size_t(i)]->found);
            EXPECT_FALSE(f.board.grid[std::size_t(i)]->special);
        }
        f.board.showSequence();
        EXPECT_EQ(kx::Statistics::getInstance().score, c.points);
        // Every cell of every run is told to the heads-up display, the corner of an L twice.
        EXPECT_EQ(int(f.host.specials.size()), c.points / 5);
    }
}

// A board built with its own LevelContext books score and effects there: three cells give 15
// points and three score pictures in the given Effects, while the shared Statistics instance stays
// at 0.
TEST(BoardTest, ABoardCountsAndShowsIntoTheLevelObjectsItIsHandedNotTheGamesOwn) {
    BoardFixture f({"#######", "#GGGOB#", "#OBWGW#", "#######"});
    kx::Statistics stats;
    auto services = std::make_shared<kxtest::RecordingEffectServices>();
    std::shared_ptr<kx::Effects> effects = std::make_shared<kx::Effects>(services);
    std::unique_ptr<kx::Profiles> noProfiles;
    Board board(f.host, f.pool, std::make_shared<ScriptedRandom>(std::vector<int>{}), {},
                kx::LevelContext(stats, effects, noProfiles));
    board.buildCells(kxtest::layout(f.rows));
    for (auto& b : board.grid) b->Release();

    board.findAllMatches();
    board.showSequence();
    EXPECT_EQ(stats.score, 15);
    EXPECT_EQ(std::count(services->events.begin(), services->events.end(), "system SCORE 5.png"), 3);
    EXPECT_EQ(kx::Statistics::getInstance().score, 0);
}

// add and addAll skip an index already present, so {21, 22, 21}, then {23, 22}, then 21 leaves 21,
// 22, 23 in the order each first came.
TEST(BoardTest, ARemovalSetKeepsEachIndexOnceInItsFirstPlace) {
    BoardFixture f({"#####", "#GOB#", "#####"});
    f.board.addAll({21, 22, 21});
    f.board.addAll({23, 22});
    f.board.add(21);
    EXPECT_EQ(f.board.sL, (std::vector<int>{21, 22, 23}));
}

// One column, top to bottom: A, X, B, a lock L with two chains, then Y. X and Y are cleared; Y is
// under the lock and stays, while above it X rises to the top and A falls into X's square, and B,
// resting on the lock, does not move.
TEST(BoardTest, GravityKeepsTheCellsAboveALockAndLiftsTheClearedOnes) {
    BoardFixture f({"###", "#G#", "#O#", "#B#", "#W#", "#K#", "###"});
    auto A = f.board.grid[at(1, 1)], X = f.board.grid[at(2, 1)], B = f.board.grid[at(3, 1)];
    auto L = f.board.grid[at(4, 1)], Y = f.board.grid[at(5, 1)];
    L->addChains(2);
    f.board.sL = {at(2, 1), at(5, 1)};
    X->Empty();
    Y->Empty();
    f.board.gravity();
    EXPECT_EQ(f.board.grid[at(1, 1)], X);
    EXPECT_EQ(f.board.grid[at(2, 1)], A);
    EXPECT_EQ(f.board.grid[at(3, 1)], B);
    EXPECT_EQ(f.board.grid[at(4, 1)], L);
    EXPECT_EQ(f.board.grid[at(5, 1)], Y);
    // drop lists the squares whose cells changed and must glide: A's new square first, then X's.
    EXPECT_EQ(f.board.drop, (std::vector<int>{at(2, 1), at(1, 1)}));
    EXPECT_EQ(X->mtY, Block::yOf(at(1, 1)));
    EXPECT_EQ(A->mtY, Block::yOf(at(2, 1)));
    EXPECT_EQ(X->pos, at(1, 1));
    EXPECT_EQ(A->pos, at(2, 1));
    // The cleared cell rises past the falling one at the fast speed: 32 px, then the rest.
    X->update(16);
    EXPECT_EQ(X->y, Block::yOf(at(2, 1)) - 32);
    // The second step covers only the 18 px left of the 50 px square and stops on the target
    // instead of passing it.
    X->update(16);
    EXPECT_EQ(X->y, Block::yOf(at(1, 1)));

    // The refill grows new cells at the two cleared places only.
    f.board.refill();
    // Both fresh cells report mount_ as true; the squares between keep A and the lock unchanged.
    for (int row : {1, 5}) {
        const Block& fresh = f.cell(row, 1);
        EXPECT_FALSE(fresh.empty) << row;
        EXPECT_TRUE(fresh.mount_()) << row;
    }
    EXPECT_NE(f.board.grid[at(1, 1)], X);
    EXPECT_NE(f.board.grid[at(5, 1)], Y);
    EXPECT_EQ(f.board.grid[at(2, 1)], A);
    EXPECT_EQ(f.board.grid[at(4, 1)], L);
}

// A wall row splits the column into two stretches; B, cleared at the bottom of the upper one,
// rises over G and O, and K, cleared below W, swaps with it, with no cell crossing the wall.
TEST(BoardTest, GravityDropsEveryStretchOfAColumnIntoPlace) {
    BoardFixture f({"###", "#G#", "#O#", "#B#", "###", "#W#", "#K#", "###"});
    // Clear the bottom of both stretches: each stretch settles on its own.
    f.cell(3, 1).Empty();
    f.cell(6, 1).Empty();
    f.board.sL = {at(3, 1), at(6, 1)};
    f.board.gravity();
    EXPECT_EQ(f.picture(), (std::vector<std::string>{"###", "#B#", "#G#", "#O#", "###", "#K#", "#W#", "###"}));
    // The picture still prints a cleared cell by its kind, so emptiness is checked on the squares
    // the cleared cells rose to.
    EXPECT_TRUE(f.cell(1, 1).empty);
    EXPECT_TRUE(f.cell(5, 1).empty);
    // G fell one square, so its target y is that of its new square.
    EXPECT_EQ(f.cell(2, 1).mtY, Block::yOf(at(2, 1)));
}

TEST(BoardTest, GravityNeverRunsFromAWallCellOfTheRemovalSet) {
    // A cross's row takes a USED cell into the set ahead of a cleared cell below it, in the same column.
    kx::BoardRules rules;
    rules.clearedBecomes = D::USED;
    rules.crossPassesThrough = D::USED;
    BoardFixture f({"###", "#G#", "#U#", "#B#", "#O#", "#W#", "###"}, std::make_shared<ScriptedRandom>(std::vector<int>{}),
                   std::make_shared<ScriptedRandom>(std::vector<int>{}), rules);
    // W is cleared while the USED cell above it comes first in sL; gravity must skip that entry
    // and settle only from W, so G above the USED cell stays put.
    auto W = f.board.grid[at(5, 1)];
    W->Empty();
    f.board.sL = {at(2, 1), at(5, 1)};
    f.board.gravity();
    // The stretch below the USED cell settles once, from the cleared cell: it rises over the two above it.
    EXPECT_EQ(f.picture(), (std::vector<std::string>{"###", "#G#", "#U#", "#W#", "#B#", "#O#", "###"}));
    EXPECT_EQ(W->mtY, Block::yOf(at(3, 1)));
    // All three cells of the lower stretch moved, so all three squares are in drop.
    EXPECT_EQ(f.board.drop, (std::vector<int>{at(5, 1), at(3, 1), at(4, 1)}));
}

// Each case gives the one cell the sampled search examines and the expected pair. In the gap and
// pair cases hB1 is the filler and hB2 the square it fills: for the pair completed on the right,
// row 2 reads G G O B, the O at (2,3) breaks the pair, and the G above it at (1,3) fills it, so
// the hint is (1,3) with (2,3).
TEST(BoardTest, TheHintFollowsItsFiveRules) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int examined;
        int hB1;  // -1: no hint
        int hB2;
    } cases[] = {
        {"a special and its first neighbour", {"#####", "#GOB#", "#WLG#", "#BOW#", "#####"}, at(2, 2), at(2, 2),
         at(2, 1)},
        {"a gap in a row filled from above", {"#####", "#BGW#", "#GOG#", "#WBO#", "#####"}, at(2, 2), at(1, 2),
         at(2, 2)},
        {"a gap in a row with no filler leaves the cell", {"#####", "#BWO#", "#GOG#", "#WOB#", "#####"}, at(2, 2),
         -1, -1},
        {"a gap in a column filled from the left", {"#####", "#WGB#", "#GOB#", "#OGW#", "#####"}, at(2, 2),
         at(2, 1), at(2, 2)},
        {"a pair in a row completed on the right", {"######", "#BWGG#", "#GGOB#", "#WBWO#", "######"}, at(2, 2),
         at(1, 3), at(2, 3)},
        {"a pair in a row completed on the left", {"######", "#GWBO#", "#BOGG#", "#WGWO#", "######"}, at(2, 3),
         at(3, 2), at(2, 2)},
        {"a pair in a column completed above", {"#####", "#BOW#", "#GWB#", "#OGB#", "#WGO#", "#####"}, at(3, 2),
         at(2, 1), at(2, 2)},
        {"a pair in a column completed below", {"#####", "#WGO#", "#OGB#", "#BWO#", "#WGG#", "#####"}, at(2, 2),
         at(4, 2), at(3, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sampled search looks at the one cell only.
        BoardFixture f(c.rows, std::make_shared<ScriptedRandom>(std::vector<int>{}),
                       std::make_shared<ConstantRandom>(c.examined));
        f.board.getHint();
        // −1 stands for no cell; when a hint exists, the two cells must be neighbours so that the
        // hint is a legal swap.
        EXPECT_EQ(f.board.hB1 ? f.board.hB1->pos : -1, c.hB1);
        EXPECT_EQ(f.board.hB2 ? f.board.hB2->pos : -1, c.hB2);
        if (f.board.hB1) {
            EXPECT_TRUE(f.board.hB1->hasNeighbour(f.board.hB2->pos));
        }
    }
}

TEST(BoardTest, BeforeSayingNoMoveTheWholeBoardIsSearched) {
    // The samples all fall on a wall, so only the sweep finds the move.
    BoardFixture f({"######", "#BWGG#", "#GGOB#", "#WBWO#", "######"}, std::make_shared<ScriptedRandom>(std::vector<int>{}),
                   std::make_shared<ConstantRandom>(0));
    // getHint alone finds nothing; findMove's sweep then fills the same hB1 and hB2 fields.
    f.board.getHint();
    EXPECT_EQ(f.board.hB1, nullptr);
    EXPECT_TRUE(f.board.findMove());
    ASSERT_NE(f.board.hB1, nullptr);
    EXPECT_TRUE(f.board.hB1->hasNeighbour(f.board.hB2->pos));

    // A single row G O B G has no swap that lines up three, and a failed search leaves both hint
    // cells empty.
    BoardFixture stuck({"######", "#GOBG#", "######"});
    EXPECT_FALSE(stuck.board.findMove());
    EXPECT_EQ(stuck.board.hB1, nullptr);
    EXPECT_EQ(stuck.board.hB2, nullptr);
}

TEST(BoardTest, LoadingRemovesStartingRunsAndGuaranteesAMove) {
    // Preset runs, an L of three and locks; the pool draws its colours from a seeded generator.
    std::vector<std::string> rows = {"########", "#GGG?O?#", "#G???@?#", "#??B???#", "#?BB???#", "########"};
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        BoardFixture f(rows, kx::Random::seeded(seed), kx::Random::seeded(seed + 100));
        f.board.loadMatch3(kxtest::layout(rows), true);
        // No run and no L of three is left over.
        for (int i = 0; i < Board::size; ++i) {
            auto b = f.board.grid[std::size_t(i)];
            if (b->wall) continue;
            std::vector<int> set{i};
            for (D d : {D::LEFT, D::RIGHT, D::UP, D::DOWN}) f.board.Search(*b, d, set);
            EXPECT_LT(set.size(), 3u) << "at " << i;
        }
        EXPECT_TRUE(f.board.findMove());
        // The @ square keeps its lock of two chains through the re-rolls.
        EXPECT_EQ(f.cell(2, 5).chains, 2);
        EXPECT_TRUE(f.cell(2, 5).chained);
        // Flying in comes later: the 24 underlay tiles, the lock and every cell but EMPTY wait in the mount
        // list, invisible.
        EXPECT_EQ(f.board.back.size(), 24u);
        EXPECT_EQ(f.board.locks.size(), 1u);
        EXPECT_EQ(f.board.mount.size(), 24u + 1u + 260u);
        for (auto& m : f.board.mount) std::visit([](auto& item) { EXPECT_EQ(item->scale, 0.0f); }, m);
        // Double tiling puts two hits under each of the 24 playable squares.
        EXPECT_EQ(kx::Statistics::getInstance().tilesLeft, 2 * 24);
    }
}

TEST(BoardTest, RetryLoopsGiveUpAndSaySo) {
    kxtest::RecordingLog log;
    {
        // A pool that only ever draws green cannot clear the starting runs, nor keep three random
        // replacements in a row from sharing a kind.
        BoardFixture f({"#####", "#???#", "#???#", "#####"}, std::make_shared<ConstantRandom>(0));
        // With every draw green, no re-roll can break the runs; the pass limit ends the loop,
        // logs, and leaves the cells green.
        f.board.removeStartRuns();
        EXPECT_TRUE(logged(log, "starting runs still on the board after 10000 passes"));
        EXPECT_EQ(f.cell(1, 1).type, D::GREEN);
        // The redraw for the third replacement is green too, so the window check gives up and
        // keeps it.
        for (int col : {1, 2, 3}) f.board.ReplaceBlockInGrid(at(1, col), D::RANDOM);
        EXPECT_TRUE(logged(log, "a third cell of one kind in a row of random replacements"));
        EXPECT_EQ(f.cell(1, 3).type, D::GREEN);
    }
    {
        // A lone playable cell never has a move, whatever it is re-rolled to.
        std::vector<std::string> rows = {"###", "#?#", "###"};
        BoardFixture f(rows, kx::Random::seeded(7), std::make_shared<ConstantRandom>(at(1, 1)));
        // A lone cell can never take part in a move, so the re-roll limit is reached; loading
        // still finishes, with one tile for the single-tiled square.
        f.board.loadMatch3(kxtest::layout(rows), false);
        EXPECT_TRUE(logged(log, "no move on the board after 10000 re-rolled cells"));
        EXPECT_EQ(kx::Statistics::getInstance().tilesLeft, 1);
    }
}

TEST(BoardTest, ThreeRandomReplacementsInARowNeverShareAKind) {
    // The pool draws green, green, green, then orange for the redraw of the third.
    BoardFixture f({"#####", "#GOB#", "#OBG#", "#####"},
                   std::make_shared<ScriptedRandom>(std::vector<int>{0, 0, 0, 1}));
    // The first two replacements come out green; the third would make three greens in the window,
    // so it is drawn again.
    f.board.ReplaceBlockInGrid(at(1, 1), D::RANDOM);
    f.board.ReplaceBlockInGrid(at(1, 2), D::RANDOM);
    f.board.ReplaceBlockInGrid(at(1, 3), D::RANDOM);
    EXPECT_EQ(f.cell(1, 1).type, D::GREEN);
    EXPECT_EQ(f.cell(1, 2).type, D::GREEN);
    EXPECT_EQ(f.cell(1, 3).type, D::ORANGE);
    // The window starts again at its end cell, and the new cells grow in.
    ASSERT_EQ(f.board.rnd.size(), 1u);
    EXPECT_EQ(f.board.rnd[0], f.board.grid[at(1, 3)]);
    EXPECT_TRUE(f.cell(1, 3).mount_());
    EXPECT_EQ(f.cell(1, 3).neighbours, (std::array<int, 4>{at(0, 3), at(1, 4), at(2, 3), at(1, 2)}));
}

// The pool has no SHUFFLETAB cell: the pool reports an error, the board logs the index (22, which
// is row 1, column 2) and the old cell stays in the grid.
TEST(BoardTest, AKindWithoutACellKeepsTheOldCell) {
    BoardFixture f({"#####", "#GOB#", "#####"});
    auto before = f.board.grid[at(1, 2)];
    kxtest::RecordingLog log;
    f.board.ReplaceBlockInGrid(at(1, 2), D::SHUFFLETAB);
    EXPECT_TRUE(log.has("ERROR:no block found for type SHUFFLETAB"));
    EXPECT_EQ(f.board.grid[at(1, 2)], before);
    EXPECT_TRUE(logged(log, "no cell of kind SHUFFLETAB for index 22"));
}

TEST(BoardTest, SelectionAndSwapFollowTheClicks) {
    const std::vector<std::string> rows = {"######", "#GOBW#", "#OBWG#", "######"};
    const int a = at(1, 1), right = at(1, 2), far = at(1, 3);
    // Each case is a run of Notify calls with the expected selection, state and count of button
    // sounds; a silent call stands for a drag and so adds no sound.
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> clicks;  // index, silent (a drag)
        int b1;
        int b2;
        Board::State state;
        int sounds;
    } cases[] = {
        {"one click selects", {{a, false}}, a, -1, Board::State::NULL_, 1},
        {"the same cell again deselects", {{a, false}, {a, false}}, -1, -1, Board::State::NULL_, 1},
        {"a cell out of reach deselects and selects nothing", {{a, false}, {far, false}}, -1, -1,
         Board::State::NULL_, 1},
        {"a neighbour starts the swap", {{a, false}, {right, false}}, a, right, Board::State::SWAP, 2},
        {"a drag onto a neighbour sounds once", {{a, false}, {right, true}}, a, right, Board::State::SWAP, 1},
        {"a wall selects nothing", {{at(0, 1), false}}, -1, -1, Board::State::NULL_, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f(rows);
        auto first = f.board.grid[std::size_t(a)];
        auto second = f.board.grid[std::size_t(right)];
        for (auto [index, silent] : c.clicks) f.board.Notify(index, silent);
        EXPECT_EQ(f.board.b1 ? f.board.b1->pos : -1, c.b1);
        EXPECT_EQ(f.board.b2 ? f.board.b2->pos : -1, c.b2);
        EXPECT_EQ(f.board.STATE, c.state);
        EXPECT_EQ(int(f.host.sounds.size()), c.sounds);
        for (const auto& s : f.host.sounds) EXPECT_EQ(s, "BUTTON");
        // A lone selection pulses at 1.05 scale.
        if (c.b1 >= 0 && c.b2 < 0) {
            EXPECT_TRUE(first->pulse);
            EXPECT_EQ(first->scale, 1.05f);
        }
        if (c.b2 >= 0) {
            // Each glides to the other's square; the pair is in use.
            EXPECT_EQ(first->mtX, Block::xOf(right));
            EXPECT_EQ(second->mtX, Block::xOf(a));
            EXPECT_TRUE(first->moving && second->moving && first->inuse && second->inuse);
            EXPECT_FALSE(first->pulse);
        }
        // When the first clicked cell ends up deselected, it stops pulsing and returns to full
        // scale.
        if (c.b1 < 0 && !c.clicks.empty() && c.clicks[0].first == a) {
            EXPECT_FALSE(first->pulse);
            EXPECT_EQ(first->scale, 1.0f);
        }
    }
}

TEST(BoardTest, ClicksAreIgnoredWhileTheBoardCannotTakeThem) {
    const std::vector<std::string> rows = {"######", "#GOBW#", "#OBWG#", "######"};
    {
        BoardFixture f(rows);
        // While the first page is showing, a click only closes it.
        f.host.firstPageShowing = true;
        f.board.Notify(at(1, 1), false);
        EXPECT_EQ(f.host.closed, 1);
        EXPECT_EQ(f.board.b1, nullptr);
        EXPECT_TRUE(f.host.sounds.empty());
    }
    {
        BoardFixture f(rows);
        // Any current message box takes the click instead of the board.
        kx::Config::curMsg = std::make_shared<kxtest::StillBox>();
        f.board.Notify(at(1, 1), false);
        kx::Config::curMsg = nullptr;
        EXPECT_EQ(f.board.b1, nullptr);
    }
    {
        BoardFixture f(rows);
        // During a chain the board ignores clicks.
        f.board.STATE = Board::State::CHAIN;
        f.board.Notify(at(1, 1), false);
        EXPECT_EQ(f.board.b1, nullptr);
    }
    {
        BoardFixture f(rows);
        // Neither a chained cell nor one being mounted can be selected.
        f.cell(1, 1).addChains(1);
        f.cell(1, 2).mount();
        f.board.Notify(at(1, 1), false);
        f.board.Notify(at(1, 2), false);
        EXPECT_EQ(f.board.b1, nullptr);
    }
}

TEST(BoardTest, APressSelectsOnlyStrictlyInsideACell) {
    BoardFixture f({"##########", "#GOBWGOBW#", "#OBWGOBWG#", "#GOBWGOBW#", "##########"});
    // Cell 47 spans x 364 to 414 and y 190 to 240.
    f.board.mousePressed(0, 364, 200);
    // x 364 is the cell's left edge, which counts as outside; one pixel further in selects it.
    EXPECT_EQ(f.board.b1, nullptr);
    f.board.mousePressed(2, 365, 200);
    ASSERT_NE(f.board.b1, nullptr);
    EXPECT_EQ(f.board.b1->pos, 47);
    // A drag onto the cell to the right swaps; onto the selected cell itself it does nothing.
    f.board.mouseDragged(380, 200, 380, 201);
    EXPECT_EQ(f.board.b2, nullptr);
    f.board.mouseDragged(380, 200, 420, 201);
    ASSERT_NE(f.board.b2, nullptr);
    EXPECT_EQ(f.board.b2->pos, 48);
}

TEST(BoardTest, TutorialPagesFollowTheLevelAndTheScore) {
    // Each case is a level and score with the pages it must request in order; level 0 requests
    // nothing at 300 but pages 1 and 2 at 301, so the score must pass 300.
    struct Case {
        D level;
        int score;
        std::vector<D> pages;
    } cases[] = {
        {D::LEVEL0, 0, {D::TUTOR_M3_0}},
        {D::LEVEL0, 300, {}},
        {D::LEVEL0, 301, {D::TUTOR_M3_1, D::TUTOR_M3_2}},
        {D::LEVEL0, 1600, {D::TUTOR_M3_1, D::TUTOR_M3_2, D::TUTOR_M3_3, D::TUTOR_M3_4}},
        {D::LEVEL1, 0, {D::TUTOR_M3_5, D::TUTOR_M3_6}},
        {D::LEVEL5, 0, {D::TUTOR_M3_7}},
        {D::LEVEL10, 0, {}},
        {D::LEVEL10, 1001, {D::TUTOR_M3_9}},
        {D::LEVEL20, 0, {D::TUTOR_M3_8, D::TUTOR_M3_16}},
        {D::LEVEL45, 0, {D::TUTOR_M3_13}},
        {D::LEVEL55, 0, {D::TUTOR_M3_14}},
        {D::LEVEL65, 0, {D::TUTOR_M3_15}},
        {D::LEVEL2, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level.name() + " " + std::to_string(c.score));
        BoardFixture f({"###"});
        f.board.checkTutorMessages(c.level, c.score);
        EXPECT_TRUE(f.host.tutors.empty()) << "nothing before the board has flown in";
        // Setting mounted by hand stands in for the board having flown in.
        f.board.mounted = true;
        f.board.checkTutorMessages(c.level, c.score);
        EXPECT_EQ(f.host.tutors, c.pages);
    }
}

TEST(BoardTest, TilesBreakInOneHitOrTwoAndNeverUnderALock) {
    // Each case tiles the board singly or doubly and hits the same squares three times.
    struct Case {
        const char* name;
        bool doubleTiled;
        std::vector<int> pictures;  // the tile's picture after each of three hits
        std::vector<int> hits;      // the hits each effect shows
        Events effects;
        int broken;
    } cases[] = {
        {"single", false, {18, 18, 18}, {1}, {"system BUTTONS1"}, 1},
        {"double", true, {20, 18, 18}, {1, 2}, {"system BUTTONS1", "system BUTTONS2"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = {"######", "#GOGG#", "######"};
        BoardFixture f(rows);
        auto services = std::make_shared<kxtest::RecordingEffectServices>();
        kx::Config::effects = std::make_shared<kx::Effects>(services);
        kx::Config::effects->reset(D::ZONE0, true);
        // loadMatch3 lays a tile, or a double tile, under each of the four playable squares,
        // counting 4 or 8 hits left.
        f.board.loadMatch3(kxtest::layout(rows), c.doubleTiled);
        ASSERT_EQ(f.board.back.size(), 4u);
        const int tiles = c.doubleTiled ? 8 : 4;
        EXPECT_EQ(kx::Statistics::getInstance().tilesLeft, tiles);
        // Square (1,4) is locked, so of the two squares in sL only the tile under (1,1) is hit.
        f.cell(1, 4).addChains(1);
        f.board.sL = {at(1, 1), at(1, 4)};
        std::vector<int> seen, hits;
        for (int hit = 0; hit < 3; ++hit) {
            const auto shown = services->events;
            // setTiles works out the hits and their places, the centre of the cell's 50 px square,
            // without showing anything; showTiles shows them afterwards.
            const auto tiles = f.board.setTiles(c.doubleTiled);
            EXPECT_EQ(services->events, shown) << "hitting a tile shows nothing";
            for (const auto& t : tiles) {
                EXPECT_EQ(std::make_pair(t.x, t.y), std::make_pair(f.cell(1, 1).x + 25, f.cell(1, 1).y + 25));
                hits.push_back(t.hits);
            }
            kx::showTiles(tiles, *kx::Config::effects);
            // back[0] is the tile under (1,1); its picture index is recorded after each round.
            seen.push_back(f.board.back[0]->idx);
        }
        // A single tile breaks at the first hit and yields no record after that; a double tile
        // changes picture at the first hit and breaks at the second.
        EXPECT_EQ(seen, c.pictures);
        EXPECT_EQ(hits, c.hits);
        EXPECT_EQ(f.board.back[3]->idx, 19) << "the locked cell's tile is not hit";
        EXPECT_EQ(services->events, c.effects);
        EXPECT_EQ(kx::Statistics::getInstance().tilesBroken, c.broken);
        EXPECT_EQ(kx::Statistics::getInstance().tilesLeft, tiles - c.broken);
        // Effects live in a global, so each case puts back the empty set.
        kx::Config::effects = kx::Effects::none();
    }
}

// The lock animation is nine frames of 200 ms each; the view settles on frame 0, 4 or 8 as the
// lock has 2, 1 or 0 chains left.
TEST(BoardTest, ALockLosesAChainAtATime) {
    std::vector<std::string> rows = {"#######", "#G@BGG#", "#OBGOB#", "#######"};
    BoardFixture f(rows);
    auto frame = std::make_shared<kxtest::FixedImage>(50, 50, std::vector<tavix::Color>{});
    auto anim = std::make_shared<tavix::Animation>(false);
    for (int i = 0; i < 9; ++i) anim->addFrame(frame, 200);
    f.board.locksAnimation = anim;
    f.board.loadMatch3(kxtest::layout(rows), false);
    ASSERT_EQ(f.board.locks.size(), 1u);
    auto view = f.board.locks[0];
    EXPECT_EQ(view->pos, at(1, 2));
    EXPECT_EQ(view->idx, 14);
    EXPECT_NE(view->getAnimation(), anim) << "each lock view plays its own copy";
    Block& locked = f.cell(1, 2);
    // Sixty 16 ms updates, 960 ms in all, let the view reach its frame before it is read.
    auto settle = [&] {
        for (int i = 0; i < 60; ++i) view->update(16);
        return view->getAnimation()->getFrame();
    };
    EXPECT_EQ(settle(), 0);
    f.board.RemoveLock(locked);
    EXPECT_EQ(locked.chains, 1);
    EXPECT_TRUE(locked.chained);
    EXPECT_EQ(settle(), 4);
    f.board.RemoveLock(locked);
    EXPECT_EQ(locked.chains, 0);
    EXPECT_FALSE(locked.chained);
    EXPECT_EQ(settle(), 8);
}
