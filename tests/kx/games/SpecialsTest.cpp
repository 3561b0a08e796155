// Specials on pictured boards: the shapes a swap turns into specials, each special's reach, chain reactions
// and the points of a step.
#include <gtest/gtest.h>

#include "kx/games/BoardFixture.h"
#include "kx/games/StepShow.h"
#include "kx/games/effects/Effects.h"
#include "support/DefaultsGuard.h"
#include "support/RecordingEffectServices.h"

using kx::Block;
using kx::Board;
using kx::D;
using kxtest::at;
using kxtest::BoardFixture;
using kxtest::ScriptedRandom;

namespace {

// The player's swap of two cells, evaluated and its specials announced as the match-three state does.
bool swapAndEvaluate(BoardFixture& f, int first, int second) {
    // Puts the two cells into the board's selection slots b1 and b2 before evaluating the swap.
    // Afterwards showMade announces, and so empties, whatever specials the swap noted. Returns
    // evaluateSwap's result.
    Board& b = f.board;
    b.b1 = b.grid[std::size_t(first)];
    b.b2 = b.grid[std::size_t(second)];
    bool cleared = b.evaluateSwap();
    kx::showMade(b.made, f.host);
    return cleared;
}

// The running score in the shared Statistics singleton, which showSequence and scoreSequence add
// to.
int score() { return kx::Statistics::getInstance().score; }

// Turns (row, column) pairs into grid indices and keeps their order, because removal lists are
// compared in order.
std::vector<int> cells(std::initializer_list<std::pair<int, int>> rowCols) {
    std::vector<int> out;
    for (auto [r, c] : rowCols) out.push_back(at(r, c));
    return out;
}

}  // namespace

// In the table a straight line scores 5 a cell: five cells give 25, six give 30, four give 20, and
// two lines of four give 40.
TEST(SpecialsTest, SwappedShapesBecomeSpecials) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::pair<int, int> first, second;
        std::vector<std::pair<std::pair<int, int>, D>> made;
        std::vector<D> pages;
        int points;
    } cases[] = {
        {"a line of five makes a lightning in its middle",
         {"########", "#GGOGGB#", "#OBGWOW#", "########"}, {1, 3}, {2, 3}, {{{1, 3}, D::LIGHTNING}},
         {D::TUTOR_M3_12}, 25},
        {"a line of six makes nothing",
         {"#########", "#GGOGGGB#", "#OBGWOWB#", "#########"}, {1, 3}, {2, 3}, {}, {}, 30},
        {"an L makes a cross at its joint",
         {"#######", "#GOBWO#", "#GBWOB#", "#OGGWB#", "#GWBOW#", "#######"}, {3, 1}, {4, 1},
         {{{3, 1}, D::TORL}}, {D::TUTOR_M3_11}, 30},
        {"a T makes a cross at its joint",
         {"#######", "#WGGOB#", "#OBGWO#", "#BGOGW#", "#OBGWO#", "#######"}, {3, 3}, {4, 3},
         {{{3, 3}, D::TORL}}, {D::TUTOR_M3_11}, 30},
        {"a line of four puts a bomb on the swapped cell in it",
         {"#######", "#GGOGB#", "#OBGWO#", "#######"}, {1, 3}, {2, 3}, {{{1, 3}, D::BOM}}, {D::TUTOR_M3_10},
         20},
        {"two lines of four put a bomb on each swapped cell",
         {"#######", "#GGOGB#", "#OOGOW#", "#######"}, {1, 3}, {2, 3},
         {{{2, 3}, D::BOM}, {{1, 3}, D::BOM}}, {D::TUTOR_M3_10, D::TUTOR_M3_10}, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f(c.rows);
        // Evaluated by hand instead of through swapAndEvaluate so that made can be inspected
        // before showMade consumes it.
        f.board.b1 = f.board.grid[std::size_t(at(c.first.first, c.first.second))];
        f.board.b2 = f.board.grid[std::size_t(at(c.second.first, c.second.second))];
        f.board.evaluateSwap();
        // The rules note what they made and announce nothing; the shape's one sound and its pages follow.
        EXPECT_TRUE(f.host.sounds.empty() && f.host.tutors.empty());
        // A swap notes at most one entry here. In the two-fours case that single entry holds both
        // bomb cells and two pages.
        ASSERT_EQ(f.board.made.size(), c.made.empty() ? 0u : 1u);
        if (!c.made.empty()) {
            const kx::SpecialMade& m = f.board.made[0];
            EXPECT_EQ(m.kind, c.made[0].second);
            std::vector<int> where;
            // The positions come in the order the case lists them, so for two fours (2, 3) comes
            // before (1, 3).
            for (auto [rc, kind] : c.made) where.push_back(at(rc.first, rc.second));
            EXPECT_EQ(m.cells, where);
            EXPECT_EQ(m.pages, c.pages);
        }
        kx::showMade(f.board.made, f.host);
        EXPECT_TRUE(f.board.made.empty()) << "announced once";
        int specials = 0;
        // The line of six makes no special, so the count must be zero there.
        for (auto& b : f.board.grid)
            if (b->special) specials++;
        EXPECT_EQ(specials, int(c.made.size()));
        for (auto [where, kind] : c.made) {
            const Block& made = f.cell(where.first, where.second);
            EXPECT_EQ(made.type, kind);
            EXPECT_TRUE(made.special);
            EXPECT_TRUE(made.mount_()) << "a new special grows in";
        }
        EXPECT_EQ(f.host.tutors, c.pages);
        EXPECT_EQ(std::count(f.host.sounds.begin(), f.host.sounds.end(), "SPECIAL"), c.made.empty() ? 0 : 1);
        // The run still scores every index, the new special's included.
        f.board.showSequence();
        EXPECT_EQ(score(), c.points);
    }
}

TEST(SpecialsTest, EveryOrientationOfTheLAndTheTMakesACrossAndAnUprightFourABomb) {
    // A 7 by 7 field with no run in it (and no green): the shape's greens around a black joint at (4, 4),
    // and one more green beside the joint that the swap brings in.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> greens;
        std::pair<int, int> extra;
        D made;
        int points;
    } cases[] = {
        {"L left and down", {{4, 2}, {4, 3}, {5, 4}, {6, 4}}, {3, 4}, D::TORL, 30},
        {"L left and up", {{4, 2}, {4, 3}, {3, 4}, {2, 4}}, {4, 5}, D::TORL, 30},
        {"L up and right", {{3, 4}, {2, 4}, {4, 5}, {4, 6}}, {4, 3}, D::TORL, 30},
        {"L right and down", {{4, 5}, {4, 6}, {5, 4}, {6, 4}}, {3, 4}, D::TORL, 30},
        {"T with its stem down", {{4, 3}, {4, 5}, {5, 4}, {6, 4}}, {3, 4}, D::TORL, 30},
        {"T with its stem up", {{4, 3}, {4, 5}, {3, 4}, {2, 4}}, {5, 4}, D::TORL, 30},
        {"T with its stem left", {{3, 4}, {5, 4}, {4, 3}, {4, 2}}, {4, 5}, D::TORL, 30},
        {"T with its stem right", {{3, 4}, {5, 4}, {4, 5}, {4, 6}}, {4, 3}, D::TORL, 30},
        {"an upright line of four", {{2, 4}, {3, 4}, {5, 4}}, {4, 5}, D::BOM, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows(9, std::string(9, '#'));
        // Along a row the column step moves the pattern by 2 mod 4, so a row alternates between
        // two letters. In row 1, (1 + 2) % 4 = 3 and (1 + 4) % 4 = 1 give P, B, P, B. Along a
        // column all four letters cycle, so the field starts with no run.
        for (int r = 1; r <= 7; ++r)
            for (int col = 1; col <= 7; ++col) rows[std::size_t(r)][std::size_t(col)] = "OBWP"[(r + 2 * col) % 4];
        for (auto [r, col] : c.greens) rows[std::size_t(r)][std::size_t(col)] = 'G';
        // The joint is set after the greens so that the swap moves this black cell out and brings
        // the extra green in.
        rows[4][4] = 'K';
        rows[std::size_t(c.extra.first)][std::size_t(c.extra.second)] = 'G';
        BoardFixture f(rows);
        ASSERT_TRUE(swapAndEvaluate(f, at(4, 4), at(c.extra.first, c.extra.second)));
        // For the shapes this is the joint. For the upright four it is the swapped cell: (2, 4),
        // (3, 4), the incoming green at (4, 4) and (5, 4) make the line.
        EXPECT_EQ(f.cell(4, 4).type, c.made);
        int specials = 0;
        for (auto& b : f.board.grid) specials += b->special;
        EXPECT_EQ(specials, 1);
        f.board.showSequence();
        EXPECT_EQ(score(), c.points);
    }
}

TEST(SpecialsTest, EachSpecialReachesItsArea) {
    {
        // The bomb's square without walls, a locked cell included.
        BoardFixture f({"#####", "#XOB#", "#WGG#", "#BOW#", "#####"});
        // The lock does not keep (2, 2) out of the bomb's reach. Four cells at 10 each make the 40
        // below.
        f.cell(2, 2).addChains(2);
        f.board.runSpecial(f.board.grid[at(1, 1)], f.board.grid[at(1, 2)]);
        EXPECT_EQ(f.board.sL, cells({{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
        ASSERT_EQ(f.board.seq.size(), 1u);
        EXPECT_EQ(f.board.seq.entries()[0].code(), kx::Sequence::BOMB);
        f.board.showSequence();
        EXPECT_EQ(score(), 40);
    }
    {
        // The cross's row and column to the walls; a cell already spent is passed over.
        BoardFixture f({"#######", "#GOBWG#", "#WBTOB#", "#BOWGW#", "#######"});
        // Because (2, 2) is marked spent it is missing from the list: the cross's own cell comes
        // first, then its row, then its column. Six cells at 10 make 60.
        f.cell(2, 2).executed = true;
        f.board.runSpecial(f.board.grid[at(2, 3)], f.board.grid[at(2, 4)]);
        EXPECT_EQ(f.board.sL, cells({{2, 3}, {2, 1}, {2, 4}, {2, 5}, {1, 3}, {3, 3}}));
        f.board.showSequence();
        EXPECT_EQ(score(), 60);
    }
    {
        // The lightning clears every cell of its partner's kind, from the last index down.
        BoardFixture f({"######", "#GOGB#", "#LGWO#", "#BGOG#", "######"});
        // After the swap the lightning stands at (2, 2) and the green partner at (2, 1). The list
        // starts with the lightning's own cell, then the greens by falling index. Six cells at 15
        // make 90.
        swapAndEvaluate(f, at(2, 1), at(2, 2));
        EXPECT_EQ(f.board.ltp, D::GREEN);
        EXPECT_EQ(f.board.sL, cells({{2, 2}, {3, 4}, {3, 2}, {2, 1}, {1, 3}, {1, 1}}));
        auto services = std::make_shared<kxtest::RecordingEffectServices>();
        // Recording services let the started effect systems be read back by id; effects are reset
        // to none at the end.
        kx::Config::effects = std::make_shared<kx::Effects>(services);
        f.board.showSequence();
        EXPECT_EQ(score(), 6 * 15);
        EXPECT_EQ(f.board.flickerBounds, 60);
        // Its burst stands at the centre of the first selected cell, now where its partner stood.
        const kx::Block& from = *f.board.b1;
        ASSERT_EQ(from.pos, at(2, 2));
        std::vector<std::pair<float, float>> lightnings;
        for (const auto& system : *kx::Config::effects->effects)
            if (system->getId() == "LIGHTNING") lightnings.emplace_back(system->getX(), system->getY());
        EXPECT_EQ(lightnings, (std::vector<std::pair<float, float>>{{from.x + 25, from.y + 25}}));
        kx::Config::effects = kx::Effects::none();
    }
    {
        // Two lightnings swapped strike nothing: the removal set stays empty and the pair goes back.
        BoardFixture f({"######", "#GOGB#", "#LLWO#", "#BGOB#", "######"});
        // The swap reports that nothing cleared, yet both lightnings are still marked as spent.
        EXPECT_FALSE(swapAndEvaluate(f, at(2, 1), at(2, 2)));
        EXPECT_TRUE(f.board.sL.empty());
        EXPECT_TRUE(f.board.grid[at(2, 1)]->executed && f.board.grid[at(2, 2)]->executed);
    }
}

TEST(SpecialsTest, AClusterTakesAtMostTenPlainCellsAndRerollsTheSwappedPair) {
    // The board's draws: the same cell twice, a special (refused), another cell; then only walls.
    std::vector<int> draws = {at(1, 3), at(1, 3), at(2, 2), at(2, 1), 0};
    // Only the second random source gets the scripted draws; the first has none to give.
    BoardFixture f({"######", "#CGOB#", "#WXGO#", "######"}, std::make_shared<ScriptedRandom>(std::vector<int>{}),
                   std::make_shared<ScriptedRandom>(draws));
    auto cluster = f.board.grid[at(1, 1)];
    auto partner = f.board.grid[at(1, 2)];
    swapAndEvaluate(f, at(1, 1), at(1, 2));
    // The removal set lists each cell once, while the sequence entry keeps the cell drawn twice,
    // starting from the partner's place.
    EXPECT_EQ(f.board.sL, cells({{1, 2}, {1, 3}, {2, 1}}));
    ASSERT_EQ(f.board.seq.size(), 1u);
    EXPECT_EQ(f.board.seq.entries()[0].cells, cells({{1, 2}, {1, 3}, {1, 3}, {2, 1}}));
    // Both swapped places hold fresh cells at once.
    EXPECT_NE(f.board.grid[at(1, 1)], partner);
    EXPECT_NE(f.board.grid[at(1, 2)], cluster);
    EXPECT_TRUE(f.cell(1, 1).mount_() && f.cell(1, 2).mount_());
    EXPECT_EQ(f.host.sounds, std::vector<std::string>{"SPECIAL"});
    EXPECT_EQ(f.board.STATE, Board::State::NULL_);
    f.board.showSequence();
    EXPECT_EQ(score(), 40) << "a cell drawn twice scores twice";
}

// A shuffle clears no cells; it only records its entry, changes the board's state and counts as
// one special used.
TEST(SpecialsTest, ASwappedShuffleIsRecordedAndStartsTheShuffle) {
    BoardFixture f({"######", "#SGOB#", "#WBGO#", "######"});
    swapAndEvaluate(f, at(1, 1), at(1, 2));
    EXPECT_TRUE(f.board.sL.empty());
    ASSERT_EQ(f.board.seq.size(), 1u);
    EXPECT_EQ(f.board.seq.entries()[0].code(), kx::Sequence::SHUFFLE);
    EXPECT_EQ(f.board.STATE, Board::State::SHUFFLE);
    EXPECT_EQ(kx::Statistics::getInstance().specialsUsed, 1);
}

TEST(SpecialsTest, ChainReactionsRunEachSpecialOnce) {
    // The bomb's square holds a cross and a lightning: the cross goes off and passes over the spent bomb;
    // the lightning is cleared without striking.
    BoardFixture f({"#######", "#GOBWG#", "#WXTOB#", "#BLWGW#", "#######"});
    // The bomb's nine cells are rows 1 to 3 and columns 1 to 3. The cross's entry adds (2, 4) and
    // (2, 5), giving the 11 in the removal set. Cells in both entries score twice: 90 + 60.
    f.board.runSpecial(f.board.grid[at(2, 2)], f.board.grid[at(1, 2)]);
    const auto& entries = f.board.seq.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].code(), kx::Sequence::BOMB);
    EXPECT_EQ(entries[0].cells.size(), 9u);
    EXPECT_EQ(entries[1].code(), kx::Sequence::TORL);
    EXPECT_EQ(entries[1].cells, cells({{2, 3}, {2, 1}, {2, 4}, {2, 5}, {1, 3}, {3, 3}}));
    EXPECT_EQ(f.board.sL.size(), 11u);
    const Block& lightning = f.cell(3, 2);
    EXPECT_FALSE(lightning.special);
    EXPECT_FALSE(lightning.executed);
    EXPECT_TRUE(f.cell(2, 3).executed);
    f.board.showSequence();
    EXPECT_EQ(score(), 9 * 10 + 6 * 10);
    EXPECT_EQ(kx::Statistics::getInstance().specialsUsed, 2);
}

TEST(SpecialsTest, AStepIsScoredWithoutShowingAndShownFromItsOutcomeInOrder) {
    // A bomb that sets off a cross, its cells emptied as the modes do before a step is shown.
    BoardFixture f({"#######", "#GOBWG#", "#WXTOB#", "#BLWGW#", "#######"});
    auto services = std::make_shared<kxtest::RecordingEffectServices>();
    kx::Config::effects = std::make_shared<kx::Effects>(services);
    f.board.runSpecial(f.board.grid[at(2, 2)], f.board.grid[at(1, 2)]);
    // Emptied before scoring, as the modes do. The expected popups below show that the cells still
    // count.
    for (int i : f.board.sL) f.board.grid[std::size_t(i)]->Empty();
    // Collects the ids of the running effect systems and copes with an effects list that is
    // absent.
    auto started = [] {
        std::vector<std::string> ids;
        if (const auto& running = kx::Config::effects->effects)
            for (const auto& system : *running) ids.push_back(system->getId());
        return ids;
    };
    const auto before = started();

    const kx::StepOutcome step = f.board.scoreSequence();
    EXPECT_EQ(step.points, 9 * 10 + 6 * 10);
    EXPECT_EQ(score(), step.points);
    EXPECT_EQ(started(), before) << "working out a step shows nothing";
    ASSERT_EQ(step.entries.size(), 2u);
    const Block& bombFirst = *f.board.grid[std::size_t(step.entries[0].cells.at(0))];
    const Block& crossFirst = *f.board.grid[std::size_t(step.entries[1].cells.at(0))];
    EXPECT_EQ(step.entries[0].code, kx::Sequence::BOMB);
    // Each entry's anchor is the centre of its first cell, 25 px into the cell.
    EXPECT_EQ(step.entries[0].at, std::make_pair(bombFirst.x + 25, bombFirst.y + 25));
    EXPECT_EQ(step.entries[1].code, kx::Sequence::TORL);
    EXPECT_EQ(step.entries[1].at, std::make_pair(crossFirst.x + 25, crossFirst.y + 25));
    // An emptied cell keeps its kind, so every listed cell shows a popup.
    std::vector<std::string> expected = before;
    std::size_t popups = 0;
    for (const auto& e : step.entries) {
        expected.push_back(e.code == kx::Sequence::BOMB ? "BOMB" : "TORL");
        for (const auto& p : e.popups) {
            EXPECT_STREQ(p.image, "10.png");
            expected.push_back("SCORE");
            ++popups;
        }
    }
    // One popup per listed cell: nine for the bomb and six for the cross.
    EXPECT_EQ(popups, 15u);

    // Each entry's effect, then its popups.
    kx::showStep(f.board, step, *kx::Config::effects, f.host);
    EXPECT_EQ(started(), expected);
    EXPECT_EQ(score(), step.points) << "showing adds no points";
    kx::Config::effects = kx::Effects::none();
}

TEST(SpecialsTest, ASolveScoresOnceAndPlaysTheNextFiveMoves) {
    BoardFixture f({"######", "#VGOB#", "#WBGO#", "######"});
    // The solve's removal set holds only its own cell, and its count of 5 covers the next moves.
    f.board.runSpecial(f.board.grid[at(1, 1)], f.board.grid[at(1, 2)]);
    EXPECT_EQ(f.board.solvecount, 5);
    EXPECT_EQ(f.board.sL, cells({{1, 1}}));
    f.board.showSequence();
    EXPECT_EQ(score(), 350);
}

TEST(SpecialsTest, ASequenceNumbersItsEntriesAndCountsTheSpecialsUsed) {
    kxtest::DefaultsGuard defaults;
    // The statistics are reset so that the specials count starts from zero.
    kx::Statistics::getInstance().reset();
    kx::Sequence seq;
    seq.addMatch({1, 2, 3});
    seq.addLightning({4});
    seq.addShuffleTab({});
    seq.addBomb({5});
    std::vector<std::string> keys;
    for (const auto& e : seq.entries()) keys.push_back(e.key);
    // The part after the underscore is the entry's position counting from one. The match and the
    // shuffle-tab entry do not count as specials used; the lightning and the bomb do, giving 2.
    EXPECT_EQ(keys, (std::vector<std::string>{"4_1", "2_2", "9_3", "1_4"}));
    EXPECT_EQ(kx::Statistics::getInstance().specialsUsed, 2);
    for (auto add : {&kx::Sequence::addTorl, &kx::Sequence::addShuffle, &kx::Sequence::addSolve,
                     &kx::Sequence::addCluster, &kx::Sequence::addSwaps})
        (seq.*add)({});
    // Each of the five further adders counts one more, so 2 + 5 = 7.
    EXPECT_EQ(kx::Statistics::getInstance().specialsUsed, 7);
    seq.reset();
    EXPECT_EQ(seq.size(), 0u);
    // After reset the positions start again from one.
    seq.addMatch({});
    EXPECT_EQ(seq.entries()[0].key, "4_1");
}
