// The match-three play state without a display: the fly-in, a failed swap and a matching one, the cascade
// table, the lightning's long flicker, the board without moves, the bonus special, the end of the level and
// a banner that never ends, the solve move under a box, restarts, pause and resume.
#include <gtest/gtest.h>

#include <set>

#include "kx/games/match3/PlayFixture.h"
#include "kx/levels/LevelDefinitions.h"
#include "support/Bot.h"
#include "support/StillBox.h"

using kx::Board;
using kx::D;
using kxtest::at;
using kxtest::PlayFixture;
using State = kx::Board::State;

namespace {

// No runs, a swap (1,3)-(1,4) that makes GGG, and two like cells side by side at (1,1)-(1,2). Outside its
// ring of walls the grid is EMPTY, which never flies.
const std::vector<std::string> SMALL = {
    "########............",
    "#GGOGBW#............",
    "#OBWBWO#............",
    "#BWOWOB#............",
    "########............",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
};

void click(PlayFixture& f, int row, int col) {
    f.match3->mousePressed(0, 14 + 50 * col + 25, 90 + 50 * row + 25);
}

// Frames until the phase is reached; -1 when it is not within the limit.
int until(PlayFixture& f, State phase, int limit = 500) {
    for (int n = 1; n <= limit; ++n) {
        f.frames();
        if (f.match3->phase() == phase) return n;
    }
    return -1;
}

}  // namespace

TEST(Match3Test, TheBoardFliesInTwoItemsAFrameAfterOneStart) {
    std::vector<std::string> rows(13, std::string(20, '?'));
    rows[0] = rows[12] = std::string(20, '#');
    for (auto& r : rows) r.front() = r.back() = '#';
    PlayFixture f(rows);
    f.game.level.NEW_SINS = {D::GLUTTONY};
    f.enter();
    // Before the first frame nothing is built; the grid holds no cells and a frame walks it safely.
    EXPECT_EQ(f.board().grid[0], nullptr);
    EXPECT_TRUE(kx::Config::profiles->getDefault()->achSins.contains(D::GLUTTONY.idx));
    f.frames();
    EXPECT_EQ(f.match3->phase(), State::MOUNT);
    EXPECT_TRUE(f.match3->started);
    // 198 cells, their 198 tiles and 62 walls.
    EXPECT_EQ(f.board().mount.size(), 458u);
    f.frames(229);
    EXPECT_TRUE(f.board().mount.empty());
    EXPECT_FALSE(f.board().mounted);
    f.frames();
    EXPECT_TRUE(f.board().mounted);
    EXPECT_EQ(f.match3->phase(), State::NULL_);
    f.frames(100);
    // The display asks for start on every frame; the board was built and announced once.
    EXPECT_EQ(f.count("sound MOUNT"), 1);
    EXPECT_EQ(f.count("system MESSAGE1 l_txt_go.png"), 1);
    for (int i = 0; i < Board::size; ++i) {
        const kx::Block& c = *f.board().grid[std::size_t(i)];
        EXPECT_EQ(c.x, kx::Block::xOf(i));
        EXPECT_EQ(c.y, kx::Block::yOf(i));
        EXPECT_EQ(c.scale, 1.0f);
    }
}

TEST(Match3Test, ASwapWithoutARunPlaysDumbAndGoesBack) {
    PlayFixture f(SMALL);
    f.play();
    auto first = f.board().grid[at(1, 1)], second = f.board().grid[at(1, 2)];
    click(f, 1, 1);
    click(f, 1, 2);
    EXPECT_EQ(f.match3->phase(), State::SWAP);
    EXPECT_GT(until(f, State::RESWAP), 0);
    // The pair stands swapped in memory for one frame, then goes back and glides home.
    EXPECT_EQ(f.board().grid[at(1, 1)], second);
    f.frames();
    EXPECT_EQ(f.count("sound DUMB"), 1);
    EXPECT_EQ(f.board().grid[at(1, 1)], first);
    EXPECT_EQ(f.match3->phase(), State::CHAIN);
    f.frames();
    EXPECT_EQ(f.match3->phase(), State::NULL_);
    EXPECT_TRUE(first->moving || second->moving);
    f.frames(10);
    EXPECT_EQ(first->x, kx::Block::xOf(at(1, 1)));
    EXPECT_EQ(second->x, kx::Block::xOf(at(1, 2)));
    EXPECT_EQ(kx::Statistics::getInstance().score, 0);
}

TEST(Match3Test, ASwapThatMatchesClearsBreaksTilesAndRefills) {
    PlayFixture f(SMALL);
    f.play();
    const int tiles = kx::Statistics::getInstance().tilesLeft;
    EXPECT_EQ(tiles, 18);
    click(f, 1, 3);
    click(f, 1, 4);
    EXPECT_GT(until(f, State::CHAIN), 0);
    EXPECT_EQ(f.match3->chaincount, 0);
    f.frames();  // the step is counted
    EXPECT_EQ(f.match3->chaincount, 1);
    f.frames();  // shown: tiles, sound, points
    EXPECT_EQ(f.host->sounds.back(), "CHAIN2");
    EXPECT_EQ(kx::Statistics::getInstance().score, 15);
    EXPECT_EQ(kx::Statistics::getInstance().tilesLeft, tiles - 3);
    EXPECT_EQ(f.count("system BUTTONS1"), 3);
    // Twelve frames of flashing, then the fall and the refill.
    EXPECT_EQ(until(f, State::DROP), 13);
    EXPECT_GT(until(f, State::NULL_), 0);
    for (int c = 1; c <= 3; ++c) EXPECT_FALSE(f.cell(1, c).empty);
    EXPECT_EQ(kx::Statistics::getInstance().biggestCascade, 1);
}

TEST(Match3Test, ASwapIsHeardAndItsBombAnnouncedThenItsStepShowsTilesSoundAndPopupsInThatOrder) {
    // The swap (1,3)-(2,3) makes GGGG: a bomb at (1,3), nothing in the row below.
    std::vector<std::string> rows = SMALL;
    rows[2] = "#OBGBWO#............";
    PlayFixture f(rows);
    f.play();
    auto& events = f.services->events;
    f.host->log = &events;
    const std::size_t from = events.size();
    click(f, 1, 3);
    click(f, 2, 3);
    ASSERT_GT(until(f, State::CHAIN), 0);
    EXPECT_EQ(std::vector<std::string>(events.begin() + std::ptrdiff_t(from), events.end()),
              (std::vector<std::string>{"host BUTTON", "host BUTTON", "host SPECIAL", "page TUTOR_M3_10"}));
    EXPECT_TRUE(f.board().made.empty()) << "announced on the frame it was made";
    EXPECT_EQ(f.cell(1, 3).type, D::BOM);
    const std::vector<int> cleared = f.board().sL;
    ASSERT_EQ(cleared.size(), 4u);
    const std::size_t step = events.size();
    ASSERT_GT(until(f, State::DOFLICKER), 0);
    // Every tile under the run, the clearing sound, then the run's popups (the new bomb's included).
    std::vector<std::string> expected(4, "system BUTTONS1");
    expected.push_back("host CHAIN2");
    for (int k = 0; k < 4; ++k) expected.push_back("system SCORE 5.png");
    EXPECT_EQ(std::vector<std::string>(events.begin() + std::ptrdiff_t(step), events.end()), expected);
    EXPECT_EQ(kx::Statistics::getInstance().score, 20);
    f.host->log = nullptr;
}

TEST(Match3Test, CascadeStepsPlayRisingSoundsAndEarnBannersAtFourEightAndTwelve) {
    PlayFixture f(SMALL);
    f.play();
    struct Row {
        int step;
        std::set<std::string> sounds;
        int bonus;
        const char* banner;
    } rows[] = {
        {1, {"CHAIN2"}, 0, nullptr},
        {2, {"CHAIN3"}, 0, nullptr},
        {3, {"CHAIN4"}, 0, nullptr},
        {4, {"CHAIN5"}, 100, "system MESSAGE1 l_txt_excellent.png"},
        {5, {"CHAIN3", "CHAIN4", "CHAIN5"}, 0, nullptr},
        {7, {"CHAIN3", "CHAIN4", "CHAIN5"}, 0, nullptr},
        {8, {"CHAIN3", "CHAIN4", "CHAIN5"}, 500, "system MESSAGE1 l_txt_rampage.png"},
        {9, {"CHAIN3", "CHAIN4", "CHAIN5"}, 0, nullptr},
        {12, {"CHAIN3", "CHAIN4", "CHAIN5"}, 1000, "system MESSAGE1 l_txt_unstoppable.png"},
        {13, {"CHAIN3", "CHAIN4", "CHAIN5"}, 0, nullptr},
    };
    kx::Statistics& stats = kx::Statistics::getInstance();
    for (const Row& row : rows) {
        SCOPED_TRACE("step " + std::to_string(row.step));
        kx::Board& b = f.board();
        b.sL = {at(2, 1), at(2, 2), at(2, 3)};
        b.seq.reset();
        b.seq.addMatch(b.sL);
        f.match3->chaincount = row.step - 1;
        b.STATE = State::CHAIN;
        std::size_t events = f.services->events.size();
        int score = stats.score;
        f.frames();
        EXPECT_EQ(f.match3->chaincount, row.step);
        EXPECT_EQ(f.match3->phase(), State::FLICKER);
        EXPECT_EQ(stats.score - score, row.bonus);
        std::vector<std::string> added(f.services->events.begin() + std::ptrdiff_t(events), f.services->events.end());
        bool bannered = std::find(added.begin(), added.end(), std::string(row.banner ? row.banner : "-")) != added.end();
        EXPECT_EQ(bannered, row.banner != nullptr);
        f.frames();
        EXPECT_TRUE(row.sounds.count(f.host->sounds.back())) << f.host->sounds.back();
        EXPECT_EQ(stats.biggestCascade, std::max(row.step, 1));
        for (int i : b.sL) b.grid[std::size_t(i)]->Release();
        b.STATE = State::NULL_;
    }
    // The biggest cascade keeps its largest count.
    EXPECT_EQ(stats.biggestCascade, 13);
}

TEST(Match3Test, ALightningStepFlashesSixtyFramesAndTheNextTwelve) {
    PlayFixture f(SMALL);
    f.play();
    for (bool lightning : {true, false}) {
        SCOPED_TRACE(lightning ? "lightning" : "run");
        kx::Board& b = f.board();
        b.sL = {at(2, 1), at(2, 2), at(2, 3)};
        b.seq.reset();
        if (lightning)
            b.seq.addLightning(b.sL);
        else
            b.seq.addMatch(b.sL);
        b.STATE = State::CHAIN;
        f.frames(2);
        ASSERT_EQ(f.match3->phase(), State::DOFLICKER);
        EXPECT_EQ(until(f, State::DROP), lightning ? 61 : 13);
        EXPECT_GT(until(f, State::NULL_), 0);
    }
}

TEST(Match3Test, ABoardWithoutMovesShrinksFiveCellsAwayForNothing) {
    PlayFixture f(SMALL);
    f.play();
    kx::Board& b = f.board();
    // Colours that repeat every four along a row and every two down a column leave no move.
    const D colours[] = {D::GREEN, D::ORANGE, D::BLUE, D::WHITE};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 6; ++c) {
            auto cell = b.bp->get(colours[(c + 2 * r) % 4], at(r, c), r, c);
            cell->Release();
            b.grid[std::size_t(at(r, c))] = cell;
            b.refreshNeighbours(at(r, c));
        }
    ASSERT_FALSE(b.findMove());
    kx::Statistics& stats = kx::Statistics::getInstance();
    const int score = stats.score, tiles = stats.tilesLeft;
    b.STATE = State::CHAIN;
    f.frames();
    ASSERT_EQ(f.match3->phase(), State::REMOVE);
    ASSERT_EQ(b.sL.size(), 5u);
    for (int i : b.sL) EXPECT_TRUE(b.grid[std::size_t(i)]->removing());
    // They shrink by 0.05 a frame; the phase moves on the frame after the last one is gone.
    int frames = until(f, State::DROP);
    EXPECT_GE(frames, 21);
    EXPECT_LE(frames, 23);
    EXPECT_GT(until(f, State::NULL_, 1000), 0);
    EXPECT_EQ(stats.score, score);
    EXPECT_EQ(stats.tilesLeft, tiles);
}

TEST(Match3Test, TheStepCountGoesOnAfterANoMoveRemovalOrAShuffle) {
    for (bool removal : {true, false}) {
        SCOPED_TRACE(removal ? "a removal of five" : "a shuffle");
        PlayFixture f(SMALL);
        f.play();
        kx::Board& b = f.board();
        f.match3->chaincount = 3;
        if (removal) {
            // Colours that repeat every four along a row and every two down a column leave no move.
            const D colours[] = {D::GREEN, D::ORANGE, D::BLUE, D::WHITE};
            for (int r = 1; r <= 3; ++r)
                for (int c = 1; c <= 6; ++c) {
                    auto cell = b.bp->get(colours[(c + 2 * r) % 4], at(r, c), r, c);
                    cell->Release();
                    b.grid[std::size_t(at(r, c))] = cell;
                    b.refreshNeighbours(at(r, c));
                }
            b.STATE = State::CHAIN;
            f.frames();
            ASSERT_EQ(f.match3->phase(), State::REMOVE);
        } else {
            b.STATE = State::SHUFFLE;
        }
        ASSERT_GT(until(f, State::DROP, 1000), 0);
        ASSERT_GT(until(f, State::CHAIN, 1000), 0);
        // The first cascade after it: step 4, with its banner and points.
        b.sL = {at(2, 1), at(2, 2), at(2, 3)};
        b.seq.reset();
        b.seq.addMatch(b.sL);
        kx::Statistics& stats = kx::Statistics::getInstance();
        int score = stats.score;
        f.frames();
        EXPECT_EQ(f.match3->chaincount, 4);
        EXPECT_EQ(stats.score - score, 100);
        EXPECT_EQ(f.count("system MESSAGE1 l_txt_excellent.png"), 1);
    }
}

TEST(Match3Test, AnEarnedBonusFlashesFiftyFramesThenPutsTheSpecialOnTheBoard) {
    PlayFixture f(SMALL, {D::BOM});
    f.play();
    kx::Hud& hud = *f.match3->hud();
    ASSERT_TRUE(hud.bonus1);
    ASSERT_TRUE(hud.bonus2);
    EXPECT_EQ(hud.bonus2->type, D::BOM);
    hud.bonus_count = 1;
    hud.updateSpecial(*hud.bonus1);
    EXPECT_TRUE(hud.free_bonus);
    auto bombs = [&] {
        int n = 0;
        for (auto& c : f.board().grid) n += c->type == D::BOM;
        return n;
    };
    EXPECT_EQ(bombs(), 0);
    auto colour = hud.bonus1;
    f.board().STATE = State::CHAIN;
    f.frames();
    EXPECT_EQ(f.match3->phase(), State::FLICKERBONUS);
    f.frames(2);
    EXPECT_TRUE(colour->flash);
    EXPECT_EQ(until(f, State::CHAIN), 49);
    EXPECT_EQ(bombs(), 1);
    EXPECT_EQ(f.count("sound BONUS"), 1);
    // A new offer is running.
    EXPECT_FALSE(f.match3->hud()->free_bonus);
    EXPECT_GE(f.match3->hud()->bonus_count, 20);
    EXPECT_LE(f.match3->hud()->bonus_count, 48);
    EXPECT_NE(f.match3->hud()->bonus1, colour);

    // With no plain cell to take it, the next earned bonus is used up: nothing placed, a new offer.
    for (auto& c : f.board().grid)
        if (c && !c->wall) c->special = true;
    kx::Hud& next = *f.match3->hud();
    auto offered = next.bonus1;
    next.bonus_count = 1;
    next.updateSpecial(*next.bonus1);
    f.board().STATE = State::CHAIN;
    EXPECT_EQ(until(f, State::FLICKERBONUS), 1);
    // Fifty frames of flashing, then the frame that finds no cell.
    EXPECT_EQ(until(f, State::CHAIN), 51);
    EXPECT_EQ(bombs(), 1);
    EXPECT_EQ(f.count("sound BONUS"), 1);
    EXPECT_FALSE(next.free_bonus);
    EXPECT_NE(next.bonus1, offered);
}

TEST(Match3Test, TheLastTileFliesTheBoardOutWaitsForTheBannerAndEndsOnce) {
    PlayFixture f(SMALL);
    f.play();
    kx::Statistics& stats = kx::Statistics::getInstance();
    stats.tilesLeft = 0;
    f.board().STATE = State::CHAIN;
    f.frames();
    EXPECT_EQ(f.match3->phase(), State::ENDANIM);
    EXPECT_EQ(f.count("system MESSAGE1 l_txt_cleared.png"), 1);
    // 18 cells, 18 tiles and the 22 walls of the ring, two a frame: 29 frames. The banner lasts 1.7 s.
    EXPECT_EQ(f.board().mount.size(), 58u);
    f.frames(30);
    EXPECT_TRUE(f.board().mount.empty());
    EXPECT_EQ(f.match3->phase(), State::ENDANIM);
    int frames = 31 + until(f, State::ENDED, 400);
    EXPECT_GE(frames * 16, 1700 - 32);
    EXPECT_LE(frames * 16, 1700 + 64);
    EXPECT_FALSE(stats.postRender_);
    f.frames();
    EXPECT_TRUE(stats.postRender_);
    EXPECT_EQ(f.match3->phase(), State::NULL_);
    f.frames(30);
    EXPECT_EQ(kx::Config::profiles->messagCount() > 0 ? kx::Config::profiles->getMessage(0) : "", "CLEAR~LEVEL3");
    int cleared = 0;
    for (int i = 0; i < kx::Config::profiles->messagCount(); ++i)
        cleared += kx::Config::profiles->getMessage(i) == "CLEAR~LEVEL3";
    EXPECT_EQ(cleared, 1);
}

TEST(Match3Test, TheSolveMoveIsUsedOnlyWhenItsSwapStarts) {
    PlayFixture f(SMALL);
    f.play();
    kx::Board& b = f.board();
    b.solvecount = 2;
    kx::Config::curMsg = std::make_shared<kxtest::StillBox>();
    b.STATE = State::CHAIN;
    f.match3->update(*f.container.container, f.game, 16);
    EXPECT_EQ(f.match3->phase(), State::NULL_);
    EXPECT_EQ(b.solvecount, 2);
    EXPECT_EQ(b.b1, nullptr);
    kx::Config::curMsg = nullptr;
    const auto sounds = f.host->sounds.size();
    b.STATE = State::CHAIN;
    f.frames();
    EXPECT_EQ(f.match3->phase(), State::SWAP);
    EXPECT_EQ(b.solvecount, 1);
    EXPECT_EQ(f.host->sounds.size(), sounds + 2);
    EXPECT_EQ(f.host->sounds.back(), "BUTTON");
}

TEST(Match3Test, ARestartInAnyPhaseGivesAFreshBoardAndOneStart) {
    PlayFixture f(SMALL);
    f.play();
    click(f, 1, 3);
    click(f, 1, 4);
    ASSERT_GT(until(f, State::DOFLICKER), 0);
    kx::Board* before = f.match3->board();
    auto oldCell = f.board().grid[at(1, 1)];
    // Mid-shuffle and after a lightning: both must not reach the new board.
    f.match3->shuffled = true;
    f.board().flickerBounds = 60;
    f.match3->enter(*f.container.container, f.game);
    EXPECT_FALSE(f.match3->shuffled);
    EXPECT_FALSE(f.match3->started);
    EXPECT_EQ(f.board().flickerBounds, 12);
    EXPECT_EQ(f.board().b1, nullptr);
    EXPECT_EQ(f.board().hB1, nullptr);
    EXPECT_TRUE(f.board().sL.empty());
    EXPECT_EQ(f.match3->chaincount, 0);
    f.frames(200);
    EXPECT_NE(f.match3->board(), before);
    EXPECT_NE(f.board().grid[at(1, 1)], oldCell);
    EXPECT_EQ(f.count("sound MOUNT"), 2);
    EXPECT_EQ(kx::Statistics::getInstance().score, 0);
    EXPECT_EQ(kx::Statistics::getInstance().tilesLeft, 18);
}

TEST(Match3Test, PauseAndResumeKeepTheBoard) {
    PlayFixture f(SMALL);
    f.play();
    std::vector<std::shared_ptr<kx::Block>> cells(f.board().grid.begin(), f.board().grid.end());
    kx::Statistics& stats = kx::Statistics::getInstance();
    ASSERT_TRUE(stats.stopWatch_);
    f.match3->pause(D::ZONE1);
    EXPECT_FALSE(stats.stopWatch_->running);
    f.match3->resume(D::ZONE1);
    EXPECT_TRUE(stats.stopWatch_->running);
    f.frames();
    EXPECT_TRUE(std::equal(cells.begin(), cells.end(), f.board().grid.begin()));
    EXPECT_EQ(f.match3->phase(), State::NULL_);
}

TEST(Match3Test, TheHintComesEveryTenSecondsOnlyWhileIdleAndTheTileWaveEveryThirty) {
    PlayFixture f(SMALL);
    f.enter();
    f.frames();
    ASSERT_GT(until(f, State::NULL_), 0);
    ASSERT_TRUE(f.board().mounted);
    // The delays start when the fly-in ends, and that frame already counts: the 625th ends the first.
    f.frames(623);
    EXPECT_EQ(f.match3->HINTSTATE, State::NULL_);
    f.frames();
    EXPECT_EQ(f.match3->HINTSTATE, State::SHOWHINT);
    auto hint = f.board().hB1;
    ASSERT_TRUE(hint);
    f.frames(2);
    EXPECT_TRUE(hint->flash);
    // Forty-one frames lit on four of five, then out and ten seconds more.
    int lit = 0;
    while (f.match3->HINTSTATE == State::SHOWHINT && lit < 100) {
        f.frames();
        lit++;
    }
    EXPECT_EQ(lit, 40);
    EXPECT_FALSE(hint->flash);
    EXPECT_EQ(f.match3->hintdelay, 10000);

    // When its time comes while the board is busy, the hint is dropped at once.
    f.match3->hintdelay = 16;
    f.board().STATE = State::REMOVE;
    f.match3->removing = false;
    f.board().sL.clear();
    f.frames();
    EXPECT_EQ(f.match3->HINTSTATE, State::SHOWHINT);
    f.board().STATE = State::REMOVE;
    f.frames();
    EXPECT_EQ(f.match3->HINTSTATE, State::NULL_);
    EXPECT_FALSE(hint->flash);
    f.frames(30);

    // The tile wave: the 18 tiles light one a frame in board order, then go out in the same order; a
    // broken tile stays dark.
    const auto& back = f.board().back;
    back[3]->idx = kx::Tiles::WALL_BG0;
    f.match3->tiledelay = 16;
    f.frames();
    ASSERT_EQ(f.match3->TILESSTATE, State::SHOWTILES);
    f.frames(18);
    for (std::size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i]->flash, i != 3) << i;
    f.frames(5);
    EXPECT_FALSE(back[4]->flash);
    EXPECT_TRUE(back[5]->flash);
    f.frames(13);
    EXPECT_EQ(f.match3->TILESSTATE, State::NULL_);
    for (const auto& v : back) EXPECT_FALSE(v->flash);
    EXPECT_EQ(f.match3->tiledelay, 30000);
}

TEST(Match3Test, TheBotClearsRealBoardsWithoutADisplay) {
    struct Row {
        D zone;
        int number;
    } rows[] = {{D::ZONE0, 3}, {D::ZONE1, 13}, {D::ZONE4, 43}, {D::ZONE6, 68}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.zone.name() + " level " + std::to_string(row.number));
        PlayFixture f(SMALL);
        auto definition = kx::LevelDefinitions::getInstance().find(kx::LevelDefinitions::key(D::MATCH3, row.zone, row.number));
        ASSERT_TRUE(definition);
        kx::LevelDescriptor& level = f.game.level;
        level.LEVEL = kx::D::valueOf("LEVEL" + std::to_string(row.number));
        level.ZONE = row.zone;
        level.DATA = *definition->DATA;
        level.BLOCKS = *definition->BLOCKS;
        level.SPECIALS = *definition->SPECIALS;
        level.DOUBLE_TILED = *definition->DOUBLE_TILED;
        level.bonus = !level.SPECIALS.empty();
        f.enter();
        kxtest::Match3Level player(*f.match3);
        kxtest::Bot::Hands hands{[&] { f.frames(); },
                                 [&](int x, int y) { f.match3->mousePressed(0, x, y); }};
        kxtest::Bot::Outcome out = kxtest::Bot::play(player, hands, 200000);
        EXPECT_TRUE(out.ended) << out.moves << " moves, " << kx::Statistics::getInstance().tilesLeft << " left";
        EXPECT_FALSE(out.lost);
        EXPECT_GT(out.moves, 10);
        std::printf("bot: %s %d: %d moves %d frames\n", row.zone.name().c_str(), row.number, out.moves, out.frames);
        EXPECT_EQ(kx::Statistics::getInstance().tilesLeft, 0);
        EXPECT_TRUE(kx::Config::profiles->getDefault()->lvlMatch3.contains(row.number + 1));
    }
}
