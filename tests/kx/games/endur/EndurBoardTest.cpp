// The endurance board on pictured boards: groups, the fall with used cells, the buttons and their lightning,
// the specials, the no-group rule, the hint, the timers, and the levels it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "kx/games/StepShow.h"
#include "kx/games/endur/EndurFixture.h"
#include "kx/levels/LevelDefinitions.h"
#include "support/RecordingLog.h"
#include "support/StillBox.h"

using kx::Board;
using kx::D;
using kx::Tiles;
using kxtest::at;
using kxtest::EndurFixture;
using kxtest::ScriptedRandom;
using State = kx::Board::State;

namespace {

// Turns (row, col) pairs into grid indices through at and sorts them, so they can be compared with
// a clear list that has also been sorted, whatever order the board found the cells in.
std::vector<int> cells(std::initializer_list<std::pair<int, int>> rowCols) {
    std::vector<int> out;
    for (auto [r, c] : rowCols) out.push_back(at(r, c));
    std::sort(out.begin(), out.end());
    return out;
}

// Takes the vector by value and sorts the copy, so the board's own clear list is left in the order
// it was built.
std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Looks for an exact match, so an event such as "sound BONUS" must match the recorded line in
// full.
bool has(const std::vector<std::string>& events, const std::string& e) {
    return std::find(events.begin(), events.end(), e) != events.end();
}

// Scans every underlay tile in core.back for the one standing on the cell and returns its image
// index, so a test can tell an intact tile from a cracked or broken one; -1 means no underlay tile
// sits there.
int tileIdx(EndurFixture& f, int row, int col) {
    for (auto& v : f.board.core.back)
        if (v->pos == at(row, col)) return v->idx;
    return -1;
}

// Where the facade's last system of the key was started; (-1, -1) when none was.
std::pair<float, float> systemAt(const std::string& key) {
    std::pair<float, float> where{-1.0f, -1.0f};
    // The effects list is held through a pointer that is checked before the walk; the loop keeps
    // overwriting, so the last matching system is the one reported.
    if (auto& list = kx::Config::effects->effects)
        for (auto& s : *list)
            if (s->getId() == key) where = {s->getX(), s->getY()};
    return where;
}

}  // namespace

TEST(EndurBoardTest, AGroupClearLeavesUsedCellsAtTheTopAndNothingFallsIn) {
    EndurFixture f({"######",
                    "#OBOB#",
                    "#GGBO#",
                    "#OGWB#",
                    "######"});
    // The 3 by 4 interior holds 12 playable cells, one tile each, so tilesLeft starts at 12.
    EXPECT_EQ(kx::Statistics::getInstance().tilesLeft, 12);
    // A press on a cell with a group moves the board into SWAP at once, before any frame has run.
    f.click(2, 1);
    EXPECT_EQ(f.board.core.STATE, State::SWAP);
    f.settle();
    // Used cells collect at the top of their column. In column 1 the green at row 2 goes and the
    // orange above it drops one row; in column 2 both greens go, and the blue from row 1 ends at
    // the bottom.
    EXPECT_EQ(f.picture(), (std::vector<std::string>{"######",
                                                     "#UUOB#",
                                                     "#OUBO#",
                                                     "#OBWB#",
                                                     "######"}));
    // Three greens at 5 points each give 15, and each breaks its tile, so tilesLeft drops from 12
    // to 9.
    EXPECT_EQ(f.score(), 15);
    EXPECT_EQ(kx::Statistics::getInstance().tilesLeft, 9);
    // Tiles break where the greens stood, even at (2,1), which now holds the fallen orange. The
    // tile under the used cell that moved into (1,1) keeps its first image.
    for (auto [r, c] : {std::pair{2, 1}, {2, 2}, {3, 2}}) EXPECT_EQ(tileIdx(f, r, c), Tiles::WALL_BG0);
    EXPECT_EQ(tileIdx(f, 1, 1), Tiles::WALL_BG2);
    EXPECT_EQ(f.button(D::GREEN).count, 3.0f);
    EXPECT_EQ(f.button(D::ORANGE).count, 0.0f);
    EXPECT_TRUE(f.cell(2, 1).enabled);
    EXPECT_EQ(f.board.core.b1, nullptr);
    ASSERT_EQ(f.host.sounds.size(), 2u);
    EXPECT_EQ(f.host.sounds[0], "BUTTON");
    // Only the prefix is checked because the number of the clearing sound is drawn at random.
    EXPECT_EQ(f.host.sounds[1].substr(0, 5), "CHAIN");
}

TEST(EndurBoardTest, GroupsReachTheirConnectedColourButNoFurther) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::pair<int, int> start;
        std::vector<std::pair<int, int>> disabled;
        std::vector<int> group;
    } cases[] = {
        {"a diagonal pair is no group", {"#####", "#GO##", "#OGBB", "#####"}, {1, 1}, {}, {}},
        {"the whole connected area", {"######", "#GGOB#", "#OGGB#", "#GOGB#", "######"}, {1, 1}, {},
         cells({{1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}})},
        {"not through a disabled tile", {"######", "#GGGB#", "#OBOB#", "######"}, {1, 1}, {{1, 2}}, {}},
        {"not through a used cell or a wall piece", {"########", "#GGUGG##", "#OB#GOBB", "########"}, {1, 4}, {},
         cells({{1, 4}, {1, 5}, {2, 4}})},
        {"two neighbouring bombs are a group", {"#####", "#XXG#", "#OBG#", "#####"}, {1, 1}, {},
         cells({{1, 1}, {1, 2}})},
    };
    // Each case builds a fresh fixture, so disabled cells and clear lists never carry over from
    // one case to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EndurFixture f(c.rows);
        for (auto [r, col] : c.disabled) f.cell(r, col).enabled = false;
        // sL is emptied first, so only the cells found by this one findMatches call are compared.
        f.board.core.sL.clear();
        f.board.findMatches(f.cell(c.start.first, c.start.second));
        // A cell with no same-coloured neighbour yields an empty list rather than itself alone, as
        // the first and third cases expect.
        EXPECT_EQ(sorted(f.board.core.sL), c.group);
        // Group members are not flagged as special, even the two touching bombs of the last case,
        // which findMatches treats as a plain pair.
        for (int i : c.group) EXPECT_FALSE(f.board.core.grid[std::size_t(i)]->special);
    }
}

TEST(EndurBoardTest, AClickWithoutAGroupPlaysTheClickAndChangesNothing) {
    EndurFixture f({"#####", "#GO##", "#OGBB", "#####"});
    auto before = f.picture();
    f.click(1, 1);
    f.settle();
    EXPECT_EQ(f.picture(), before);
    // Only the press sound plays; no chain sound, no score and no charge for the green button.
    EXPECT_EQ(f.host.sounds, std::vector<std::string>{"BUTTON"});
    EXPECT_EQ(f.score(), 0);
    EXPECT_EQ(f.button(D::GREEN).count, 0.0f);
    EXPECT_EQ(f.board.core.b1, nullptr);
}

TEST(EndurBoardTest, PressesOnBordersUsedCellsAndDisabledTilesDoNothing) {
    EndurFixture f({"######", "#GGUO#", "#OBOB#", "######"});
    f.cell(2, 1).enabled = false;
    // A cell's top-left corner is at x = 14 + 50 * col and y = 90 + 50 * row, so x = 64 lies
    // exactly on the left edge of column 1 and the press is ignored.
    f.board.mousePressed(0, 14 + 50, 90 + 50 + 25);           // the left border of (1, 1)
    f.board.mousePressed(0, 14 + 150 + 25, 90 + 50 + 25);     // the used cell (1, 3)
    f.board.mousePressed(0, 14 + 50 + 25, 90 + 100 + 25);     // the disabled tile (2, 1)
    EXPECT_TRUE(f.host.sounds.empty());
    EXPECT_EQ(f.board.core.STATE, State::NULL_);
    // One pixel inside the corner of (1,1) is enough to start the swap that the border press did
    // not.
    f.board.mousePressed(0, 14 + 51, 90 + 51);
    EXPECT_EQ(f.board.core.STATE, State::SWAP);
}

// Each case runs exactly at a banner threshold or just below it: under 15 gives nothing, 15 to 24
// gives excellent with 100, 25 to 44 gives rampage with 500, and 45 or more gives unstoppable with
// 1000.
TEST(EndurBoardTest, GroupSizesGiveBannersAndBonus) {
    struct Case {
        int n;
        const char* banner;
        int bonus;
    } cases[] = {{14, nullptr, 0},
                 {15, "l_txt_excellent.png", 100},
                 {24, "l_txt_excellent.png", 100},
                 {25, "l_txt_rampage.png", 500},
                 {44, "l_txt_rampage.png", 500},
                 {45, "l_txt_unstoppable.png", 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // n greens in reading order over three rows of 18, the rest a chequer of orange and blue.
        std::vector<std::string> rows(5, std::string(20, '#'));
        // k walks the 54 interior cells in reading order. For k = 20 that is row 2, col 3. Since
        // rows follow each other, consecutive greens always touch, and the parity chequer keeps
        // every other cell away from a same-coloured neighbour.
        for (int k = 0; k < 54; ++k) {
            int r = 1 + k / 18, col = 1 + k % 18;
            rows[std::size_t(r)][std::size_t(col)] = k < c.n ? 'G' : (r + col) % 2 ? 'O' : 'B';
        }
        EndurFixture f(rows);
        f.click(1, 1);
        // Score and banner are settled before the flicker starts, so stopping at DOFLICKER is
        // enough.
        ASSERT_TRUE(f.runUntil(State::DOFLICKER));
        // For 25 greens this is 5 * 25 + 500 = 625.
        EXPECT_EQ(f.score(), 5 * c.n + c.bonus);
        EXPECT_EQ(kx::Statistics::getInstance().biggestCascade, c.n);
        // Each of the three banners is checked, so the test also fails when a wrong banner is
        // shown alongside the right one.
        for (const char* banner : {"l_txt_excellent.png", "l_txt_rampage.png", "l_txt_unstoppable.png"})
            EXPECT_EQ(has(f.services->events, std::string("system MESSAGE1 ") + banner),
                      c.banner && std::string(c.banner) == banner)
                << banner;
    }
}

TEST(EndurBoardTest, AChargedButtonClearsItsColourEverywhereWithoutCharging) {
    EndurFixture f({"########",
                    "#GGOBGW#",
                    "#OBGOBW#",
                    "#GOBGOB#",
                    "########"});
    auto& green = f.button(D::GREEN);
    // Buttons sit along one row, 76 pixels apart, and white is three steps to the right of green.
    EXPECT_EQ(green.x, 414.0f);
    EXPECT_EQ(green.y, 675.0f);
    EXPECT_EQ(f.button(D::WHITE).x, 414.0f + 3 * 76);
    f.cell(3, 4).enabled = false;
    // The button is not charged yet, so the press plays nothing at all.
    f.board.mousePressed(0, 414 + 10, 675 + 10);
    EXPECT_TRUE(f.host.sounds.empty()) << "an uncharged button takes no press";
    // 28 steps of charge plus the two greens of the clicked pair bring green to 30, which enables
    // it and plays the ENDUR sound once.
    for (int k = 0; k < 28; ++k) green.addCount();
    f.click(1, 1);
    f.settle();
    EXPECT_EQ(green.count, 30.0f);
    EXPECT_TRUE(green.enabled);
    EXPECT_EQ(std::count(f.services->events.begin(), f.services->events.end(), "sound ENDUR"), 1);

    // Only the top-left 50 by 50 of the 70-pixel button takes a press.
    f.board.mousePressed(0, 414 + 55, 675 + 10);
    // Both presses fall inside the 70-pixel button but outside its top-left 50 by 50 area.
    f.board.mousePressed(0, 414 + 10, 675 + 55);
    EXPECT_EQ(f.board.core.STATE, State::NULL_);
    f.host.sounds.clear();
    f.services->events.clear();
    int before = f.score();
    // The press fires the button at once: the count goes back to 0, the button is disabled, and
    // the BONUS effect starts at its centre, 25 pixels in on each axis.
    f.board.mousePressed(0, 414 + 10, 675 + 10);
    EXPECT_EQ(f.host.sounds, std::vector<std::string>{"BUTTON"});
    EXPECT_TRUE(has(f.services->events, "sound BONUS"));
    EXPECT_EQ(systemAt("BONUS"), (std::pair{414.0f + 25, 675.0f + 25}));
    EXPECT_EQ(green.count, 0.0f);
    EXPECT_FALSE(green.enabled);
    ASSERT_TRUE(f.runUntil(State::DOFLICKER));
    // After the first pair, the greens left are at (1,5), (2,3), (3,1) and (3,4), because the used
    // cells only took the top of columns 1 and 2. The disabled (3,4) is swept up too.
    EXPECT_EQ(sorted(f.board.core.sL), cells({{1, 5}, {2, 3}, {3, 1}, {3, 4}})) << "the disabled green included";
    // Lightning clears score 15 per tile, against 5 in a group, so four greens give 60.
    EXPECT_EQ(f.score() - before, 4 * 15);
    EXPECT_EQ(systemAt("LIGHTNING"), (std::pair{414.0f + 25, 675.0f + 25})) << "the bolts start at the button";
    int flicker = 0;
    while (f.board.core.STATE == State::DOFLICKER) {
        f.frame();
        ++flicker;
    }
    // The loop also counts the frame that leaves DOFLICKER, which gives 61 for 60 frames of
    // flicker.
    EXPECT_EQ(flicker, 61) << "60 frames of flicker, then the fall";
    f.settle();
    // Tiles cleared by lightning charge no button, neither their own colour nor any other.
    EXPECT_EQ(green.count, 0.0f);
    EXPECT_EQ(f.button(D::ORANGE).count, 0.0f);
    for (auto& c : f.board.core.grid) EXPECT_NE(c->type, D::GREEN);
    EXPECT_EQ(f.board.bt1, nullptr);
    EXPECT_EQ(f.board.core.flickerBounds, 12);
}

TEST(EndurBoardTest, AButtonWithNoTileOfItsColourLeftStillFiresAndClearsNothing) {
    EndurFixture f({"######", "#OOBW#", "#BWOB#", "######"});
    auto& green = f.button(D::GREEN);
    for (int k = 0; k < 30; ++k) green.addCount();
    auto before = f.picture();
    // Notify with a colour's index and false acts as pressing that colour's button, so no press
    // position is needed.
    f.board.Notify(D::GREEN.idx, false);
    ASSERT_TRUE(f.runUntil(State::DOFLICKER));
    // No green is left, so the clear list is empty, yet the lightning and the WHOLE sound still
    // play.
    EXPECT_TRUE(f.board.core.sL.empty());
    EXPECT_TRUE(has(f.services->events, "system LIGHTNING"));
    EXPECT_TRUE(has(f.services->events, "sound WHOLE"));
    int flicker = 0;
    for (; f.board.core.STATE == State::DOFLICKER; ++flicker) f.frame();
    EXPECT_EQ(flicker, 61);
    f.settle();
    EXPECT_EQ(f.board.core.STATE, State::NULL_);
    EXPECT_EQ(f.picture(), before);
    EXPECT_EQ(f.score(), 0);
    // Nothing broke: the 8 tiles of the 2 by 4 interior are all still counted.
    EXPECT_EQ(kx::Statistics::getInstance().tilesLeft, 8);
    EXPECT_EQ(f.board.bt1, nullptr);
    EXPECT_EQ(green.count, 0.0f);
}

TEST(EndurBoardTest, NoPressTakesWhileABoxIsShowing) {
    EndurFixture f({"######", "#GGOB#", "#OBWW#", "######"});
    auto& green = f.button(D::GREEN);
    for (int k = 0; k < 30; ++k) green.addCount();
    // While a message box is set in the shared config, neither the cell press nor the button press
    // below takes.
    kx::Config::curMsg = std::make_shared<kxtest::StillBox>();
    f.click(1, 1);
    f.board.mousePressed(0, int(green.x) + 10, int(green.y) + 10);
    // The box is reset before the checks, so a failing assertion cannot leave it set for later
    // tests.
    kx::Config::curMsg = nullptr;
    EXPECT_EQ(f.board.core.STATE, State::NULL_);
    EXPECT_EQ(f.board.core.b1, nullptr);
    EXPECT_TRUE(f.host.sounds.empty());
    EXPECT_TRUE(green.enabled);
    EXPECT_EQ(green.count, 30.0f);
}

TEST(EndurBoardTest, ABoardBuiltWithoutAGroupIsRerolledUntilItHasOne) {
    // The first draw lands on the bomb, which stays; the second turns the orange green beside a green.
    EndurFixture f({"######", "#GXOG#", "######"}, EndurFixture::scripted(),
                   std::make_shared<ScriptedRandom>(std::vector<int>{at(1, 2), at(1, 3)}));
    // The first draw lands on the bomb, which stays, so the board is drawn again until it holds a
    // group.
    EXPECT_EQ(f.picture()[1], "#GXGG#");
    ASSERT_NE(f.board.core.hB1, nullptr);
    // The hint then points at the new group's first cell in index order. (1,1) has only the bomb
    // beside it, so the first such cell is (1,3).
    EXPECT_EQ(f.board.core.hB1->pos, at(1, 3));
}

TEST(EndurBoardTest, ACrossThroughUsedCellsBreaksTheTilesUnderThemAndTheyComeBackUsed) {
    // Double-tiled: the green pair cracks its tiles and leaves two used cells at the top; the cross then
    // passes through one of them and breaks the tile under it.
    EndurFixture f({"#######", "#GGOBW#", "#OTWOB#", "#BBWOG#", "#######"}, EndurFixture::scripted(),
                   EndurFixture::scripted(), true);
    auto& stats = kx::Statistics::getInstance();
    f.click(1, 1);
    f.settle();
    // The fourth argument builds the level double-tiled. The green pair only cracks its tiles to
    // WALL_BG1 and leaves two used cells at the top.
    EXPECT_EQ(f.picture()[1], "#UUOBW#");
    EXPECT_EQ(tileIdx(f, 1, 2), Tiles::WALL_BG1);
    int tiles = stats.tilesLeft, score = f.score();
    f.services->events.clear();
    // The T at (2,2) clears all of row 2 and all of column 2, seven cells in all, one of them the
    // used cell at (1,2).
    f.click(2, 2);
    ASSERT_TRUE(f.runUntil(State::DOFLICKER));
    EXPECT_EQ(sorted(f.board.core.sL), cells({{1, 2}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 2}}));
    EXPECT_EQ(tileIdx(f, 1, 2), Tiles::WALL_BG0);
    EXPECT_EQ(stats.tilesLeft, tiles - 7);
    // Each cross-cleared cell scores 10, the used cell included, for 70 in all.
    EXPECT_EQ(f.score() - score, 7 * 10) << "the used cell scores too";
    // rfind with position 0 only matches at the start, so this counts the lines that begin with
    // "system SCORE".
    EXPECT_EQ(std::count_if(f.services->events.begin(), f.services->events.end(),
                            [](const std::string& e) { return e.rfind("system SCORE", 0) == 0; }),
              6)
        << "but shows no popup";
    ASSERT_TRUE(f.runUntil(State::DROP));
    // The whole of column 2 comes back as used cells, the row-1 cell included, even though it was
    // used before.
    for (int row : {1, 2, 3}) EXPECT_EQ(f.cell(row, 2).type, D::USED) << row;
}

TEST(EndurBoardTest, AButtonChargedPastThirtyBurstsOnce) {
    EndurFixture f({"#######", "#GGGGB#", "#OBOWO#", "#BWBOW#", "#######"});
    auto& green = f.button(D::GREEN);
    // 29 steps put green one short of full. The two green blocks take it to 31, and the used block
    // adds nothing.
    for (int k = 0; k < 29; ++k) green.addCount();
    kx::StepOutcome step;
    f.board.parseBlock(D::GREEN.idx, step);
    f.board.parseBlock(D::GREEN.idx, step);
    f.board.parseBlock(D::USED.idx, step);
    EXPECT_EQ(green.count, 31.0f);
    // Crossing 30 is recorded once, at the button's centre, and going on to 31 adds no second
    // burst.
    EXPECT_EQ(step.charged, (std::vector<std::pair<float, float>>{{green.x + 25, green.y + 25}}));
    // showStep turns the recorded charge into exactly one ENDUR sound.
    kx::showStep(f.board.core, step, *kx::Config::effects, f.host);
    EXPECT_EQ(std::count(f.services->events.begin(), f.services->events.end(), "sound ENDUR"), 1);
}

TEST(EndurBoardTest, AClearedGroupShowsItsTilesSoundButtonBurstAndPopupsInThatOrder) {
    EndurFixture f({"######", "#OBOB#", "#GGBO#", "#OGWB#", "######"});
    auto& green = f.button(D::GREEN);
    // 27 steps of charge plus the three greens of the group make 30, so the group's third cell
    // fills the button.
    for (int k = 0; k < 27; ++k) green.addCount();
    // Routing host sounds into the services' event list puts sounds and effects in one list, so
    // their order can be compared.
    f.host.log = &f.services->events;
    f.click(2, 1);
    ASSERT_TRUE(f.runUntil(State::DOFLICKER));
    // The scripted draw of 0 picks the first clearing sound; the group's third cell charges green full.
    std::vector<std::string> expected{"host BUTTON"};
    for (int k = 0; k < 3; ++k) expected.push_back("system BUTTONS1");
    for (const char* e : {"host CHAIN1", "sound ENDUR", "system BUTTONS1"}) expected.push_back(e);
    for (int k = 0; k < 3; ++k) expected.push_back("system SCORE 5.png");
    // One BUTTONS1 per cleared green, then the chain sound, the burst of the filled button with
    // its own BUTTONS1, and finally three popups of 5 points.
    EXPECT_EQ(f.services->events, expected);
    EXPECT_EQ(green.count, 30.0f);
    f.host.log = nullptr;
}

TEST(EndurBoardTest, SpecialsReachTheirAreaAndChain) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::pair<int, int> click;
        std::vector<int> cleared;
        int solvecount;
    } cases[] = {
        {"a bomb at the ring takes only playable cells", {"#####", "#XGO#", "#OBG#", "#GOO#", "#####"}, {1, 1},
         cells({{1, 1}, {1, 2}, {2, 1}, {2, 2}}), 0},
        {"a bomb sets off a cross", {"######", "#GOBG#", "#OXTO#", "#BGOB#", "#OBWW#", "######"}, {2, 2},
         cells({{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}, {3, 2}, {3, 3}, {4, 3}}), 0},
        {"a cross passes through used cells", {"#######", "#GUTOB#", "#OBGOW#", "#######"}, {1, 3},
         cells({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3}}), 0},
        {"a caught solve is only cleared", {"#####", "#XVG#", "#OBO#", "#GGB#", "#####"}, {1, 1},
         cells({{1, 1}, {1, 2}, {2, 1}, {2, 2}}), 0},
        {"two neighbouring bombs are cleared as a plain pair", {"#####", "#XXG#", "#OBG#", "#####"}, {1, 1},
         cells({{1, 1}, {1, 2}}), 0},
        {"a solve clicked sets five moves", {"#####", "#VGG#", "#OBO#", "#####"}, {1, 1}, cells({{1, 1}}), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EndurFixture f(c.rows);
        f.click(c.click.first, c.click.second);
        // The clear list is complete once the board reaches FLICKER.
        ASSERT_TRUE(f.runUntil(State::FLICKER));
        EXPECT_EQ(sorted(f.board.core.sL), c.cleared);
        // A solve caught in a blast is only cleared and sets no moves; a solve that is clicked
        // sets five.
        EXPECT_EQ(f.board.core.solvecount, c.solvecount);
    }
}

TEST(EndurBoardTest, FiveSolveMovesFollowASolve) {
    EndurFixture f({"###################", "#VGGOOBBWWGGOOBBWW#", "###################"});
    f.click(1, 1);
    f.settle();
    // The solve's cell plus five automatic pairs, GG, OO, BB, WW and GG, make eleven used cells
    // and leave the last six tiles.
    EXPECT_EQ(f.picture(), (std::vector<std::string>{"###################", "#UUUUUUUUUUUOOBBWW#",
                                                     "###################"}));
    // The ten tiles of the five pairs, at 5 points each, make up the 5 * 10 part; solvecount is
    // back to 0 once the moves are used.
    EXPECT_EQ(f.score(), 350 + 5 * 10);
    EXPECT_EQ(f.board.core.solvecount, 0);
    EXPECT_TRUE(has(f.services->events, "system MESSAGE1 l_txt_solving.png"));
    EXPECT_TRUE(has(f.services->events, "sound SOLVE"));
}

TEST(EndurBoardTest, AClusterClearsRandomCellsAndItsOwnCellTurnsIntoATile) {
    // The seeded draws decide which cells the cluster takes, so the test only checks the size of
    // the clear list and where it starts.
    EndurFixture f({"######", "#COBG#", "#OBGO#", "#GGOB#", "######"},
                   std::make_shared<ScriptedRandom>(std::vector<int>{}), kx::Random::seeded(5));
    f.click(1, 1);
    ASSERT_TRUE(f.runUntil(State::FLICKER));
    // SPECIAL plays twice for the single click on the cluster.
    EXPECT_EQ(std::count(f.host.sounds.begin(), f.host.sounds.end(), "SPECIAL"), 2);
    EXPECT_EQ(f.board.core.sL.front(), at(1, 1));
    EXPECT_LE(f.board.core.sL.size(), 11u);
    // The cluster's own cell has already turned into a plain, non-special tile by FLICKER.
    EXPECT_NE(f.cell(1, 1).type, D::CLUSTER);
    EXPECT_FALSE(f.cell(1, 1).special);
    f.settle();
    EXPECT_EQ(f.cell(1, 1).type, D::USED) << "the new tile is cleared with the rest";
}

TEST(EndurBoardTest, AClusterSetOffByABombNeverTakesACellAlreadyCleared) {
    // The board's draws offer the bomb's cell and the cluster's own cell, both emptied by now, then a blue.
    auto draws = std::make_shared<ScriptedRandom>(std::vector<int>{});
    EndurFixture f({"######", "#XCOB#", "#OBGO#", "######"}, EndurFixture::scripted(), draws);
    // The script is filled only after the fixture is built, and its cursor is reset, so building
    // the board uses none of these draws.
    draws->values = {at(1, 1), at(1, 2), at(1, 4), 0};
    draws->next = 0;
    f.click(1, 1);
    ASSERT_TRUE(f.runUntil(State::FLICKER));
    std::vector<int> cluster;
    for (const auto& e : f.board.core.seq.entries())
        if (e.code() == kx::Sequence::CLUSTER) cluster = e.cells;
    // The entry lists the cluster's own cell, then only the blue at (1,4). The bomb's cell was
    // drawn but is left out, as it was already cleared.
    EXPECT_EQ(cluster, (std::vector<int>{at(1, 2), at(1, 4)}));
}

TEST(EndurBoardTest, TheHintPassesSpecialsSoTwoTouchingSpecialsAloneTurnTheUsedCells) {
    // After the blue pair only the two bombs touch: no move, so the used cells come back as tiles.
    EndurFixture f({"#######", "#GOBBXX#", "#######"});
    f.click(1, 3);
    ASSERT_TRUE(f.runUntil(State::TRANSFORM));
    // The two touching bombs would form a group for findMatches, but the hint skips specials and
    // finds nothing.
    EXPECT_EQ(f.board.core.hB1, nullptr);
    f.board.step();
    // The step out of TRANSFORM turns the used cells into a green pair, so there is a move again.
    EXPECT_EQ(f.picture()[1], "#GOGGXX#");
}

TEST(EndurBoardTest, TheSolvesAutomaticMoveNeverClicksASpecial) {
    // The two bombs come first in index order and touch; the move goes to the green pair.
    EndurFixture f({"#########", "#XXOVGGB#", "#########"});
    f.click(1, 4);
    ASSERT_TRUE(f.runUntil(State::FLICKER));
    ASSERT_TRUE(f.runUntil(State::SWAP));
    ASSERT_NE(f.board.core.b1, nullptr);
    // Both bombs stay on the board; the solve's move picked the green pair at (1,5) instead.
    EXPECT_EQ(f.board.core.b1->pos, at(1, 5));
    EXPECT_EQ(f.cell(1, 1).type, D::BOM);
    EXPECT_EQ(f.cell(1, 2).type, D::BOM);
}

TEST(EndurBoardTest, AShuffleBesideAShuffleShufflesAndTheOtherStaysForLater) {
    EndurFixture f({"##########", "#SSGOBWGO#", "#OBGBWOWB#", "#GOBWGGOW#", "#BWOGBOGB#", "##########"},
                   kx::Random::seeded(3), kx::Random::seeded(4));
    f.click(1, 1);
    // The second argument caps how many frames runUntil may run before it gives up.
    ASSERT_TRUE(f.runUntil(State::SHUFFLE, 10));
    EXPECT_EQ(f.host.sounds, (std::vector<std::string>{"BUTTON", "SPECIAL"}));
    EXPECT_NE(f.cell(1, 1).type, D::SHUFFLE);
    f.settle();
    std::shared_ptr<kx::Block> other;
    for (auto& c : f.board.core.grid)
        if (c->type == D::SHUFFLE) other = c;
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->special);
    f.host.sounds.clear();
    // Notify with a cell's position and true acts as a click on that cell.
    f.board.Notify(other->pos, true);
    EXPECT_TRUE(f.runUntil(State::SHUFFLE, 10)) << "a later click shuffles again";
}

TEST(EndurBoardTest, AShuffleSpecialMovesOnlyEnabledTilesAndKeepsThemAll) {
    EndurFixture f({"##########", "#SGOBWGOB#", "#OBGBWOWB#", "#GOBWGGOW#", "#BWOGBOGB#", "##########"},
                   kx::Random::seeded(3), kx::Random::seeded(4));
    std::map<int, std::shared_ptr<kx::Block>> frozen;
    for (auto [r, c] : {std::pair{2, 1}, {3, 3}, {4, 8}}) {
        f.cell(r, c).enabled = false;
        // The Block objects of the disabled cells are kept, so the test can check that the very
        // same objects are still in place after the shuffle.
        frozen[at(r, c)] = f.board.core.grid[std::size_t(at(r, c))];
    }
    std::set<kx::Block*> before;
    for (auto& c : f.board.core.grid)
        if (!c->wall && c->type != D::SHUFFLE) before.insert(c.get());
    f.click(1, 1);
    ASSERT_TRUE(f.runUntil(State::SHUFFLE, 10));
    // By SHUFFLE the shuffle's cell already holds a new block. The block is left out of the later
    // set, since the shuffle itself was left out of the earlier one.
    const kx::Block* turned = f.board.core.grid[std::size_t(at(1, 1))].get();
    f.frame();
    EXPECT_FALSE(f.board.shuffle.empty());
    ASSERT_TRUE(f.runUntil(State::NULL_));
    std::set<kx::Block*> after;
    for (int i = 0; i < Board::size; ++i) {
        auto& c = f.board.core.grid[std::size_t(i)];
        // After the shuffle every grid slot holds a block whose pos matches that slot.
        EXPECT_EQ(c->pos, i);
        if (!c->wall && c.get() != turned) after.insert(c.get());
    }
    EXPECT_EQ(after, before) << "the same tiles, only moved";
    for (auto& [index, cell] : frozen) EXPECT_EQ(f.board.core.grid[std::size_t(index)], cell) << index;
}

TEST(EndurBoardTest, ASwapsSpecialRerollsTenCells) {
    // The pool cycles through the colours, so no redraw for the run of one kind interferes.
    std::vector<int> cycle;
    // The values cycle 0, 1, 2, 3, so four cells in a row never draw the same value.
    for (int k = 0; k < 40; ++k) cycle.push_back(k % 4);
    auto pool = std::make_shared<ScriptedRandom>(cycle);
    EndurFixture f({"########", "#ZGGOGO#", "#OBOWOB#", "########"}, pool, kx::Random::seeded(9));
    f.click(1, 1);
    ASSERT_TRUE(f.runUntil(State::SWAPS, 10));
    EXPECT_EQ(f.host.sounds, (std::vector<std::string>{"BUTTON", "SPECIAL"}));
    EXPECT_NE(f.cell(1, 1).type, D::SWAPS);
    // pool->bounds gets one entry per draw, so its growth across the step counts the cells that
    // were drawn again.
    std::size_t draws = pool->bounds.size();
    f.board.step();
    EXPECT_EQ(f.board.swapscount, 10);
    EXPECT_EQ(pool->bounds.size() - draws, 10u) << "ten cells re-rolled";
    EXPECT_EQ(f.board.core.STATE, State::DROP);
    // After the re-roll no block on the board is still flagged as special.
    for (auto& c : f.board.core.grid) EXPECT_FALSE(c->special);
}

TEST(EndurBoardTest, WithoutAGroupUsedCellsTurnAndTheRestFreezesUntilANeighbourClears) {
    // After the blue pair the board has no group; the used cells come back as a blue pair.
    EndurFixture f({"######", "#GOBB#", "######"}, std::make_shared<ScriptedRandom>(std::vector<int>{2}));
    f.click(1, 3);
    ASSERT_TRUE(f.runUntil(State::TRANSFORM));
    // TRANSFORM turns the used cells into a blue pair, taken from the script's 2. The tiles that
    // were left over, with no group, become disabled.
    f.board.step();
    EXPECT_EQ(f.picture()[1], "#GOBB#");
    EXPECT_FALSE(f.cell(1, 1).enabled);
    EXPECT_FALSE(f.cell(1, 2).enabled);
    EXPECT_TRUE(f.cell(1, 3).enabled);
    EXPECT_FALSE(f.board.gameOver);
    // The board goes on to SHUFFLETAB, not to the end of the game, because a group exists again.
    EXPECT_EQ(f.board.core.STATE, State::SHUFFLETAB);
    f.settle();
    f.click(1, 3);
    // A generous limit is needed, since the underlay shuffle takes many frames before the next
    // move can run.
    ASSERT_TRUE(f.runUntil(State::CHAIN, 200));
    ASSERT_TRUE(f.runUntil(State::DROP));
    ASSERT_TRUE(f.runUntil(State::CHAIN));
    // (1,2) touches the cleared (1,3), so it is enabled again; (1,1) touches no cleared cell and
    // stays disabled.
    EXPECT_TRUE(f.cell(1, 2).enabled) << "the neighbour of a cleared tile thaws";
    EXPECT_FALSE(f.cell(1, 1).enabled);
}

TEST(EndurBoardTest, WithoutAGroupOrAUsedCellTheGameIsOverWithoutAFlyOut) {
    // The used cells come back as orange beside the frozen orange, and green: still no group.
    EndurFixture f({"######", "#GOGG#", "######"}, std::make_shared<ScriptedRandom>(std::vector<int>{1, 0}));
    f.click(1, 3);
    ASSERT_TRUE(f.runUntil(State::SHUFFLETAB));
    // Draws 1 and 0 give orange and green. The new orange touches only the disabled orange, so
    // there is still no group.
    EXPECT_EQ(f.picture()[1], "#GOOG#");
    ASSERT_TRUE(f.runUntil(State::ENDANIM));
    EXPECT_TRUE(f.board.gameOver);
    for (auto& c : f.board.core.grid) EXPECT_TRUE(c->wall || !c->enabled);
    f.frame();
    // No cell flies out when the game is lost, unlike the cleared levels further down.
    for (auto& c : f.board.core.grid) EXPECT_FALSE(c->dismount_());
    EXPECT_TRUE(f.runUntil(State::NULL_));
    // The host's end call gets true here, and false in the cleared-level tests that follow.
    EXPECT_EQ(f.host.ended, std::vector<bool>{true});
}

TEST(EndurBoardTest, ADoubleTiledLevelIsClearedWhenEveryTileBrokeTwice) {
    // Two pairs, then the used cells come back as the same two pairs over the cracked tiles.
    EndurFixture f({"######", "#GGOO#", "######"}, std::make_shared<ScriptedRandom>(std::vector<int>{0, 0, 1, 1}),
                   std::make_shared<ScriptedRandom>(std::vector<int>{}), true);
    auto& stats = kx::Statistics::getInstance();
    // Double tiling gives each of the 4 cells two tiles, so 8 are counted.
    EXPECT_EQ(stats.tilesLeft, 8);
    f.click(1, 1);
    f.settle();
    EXPECT_EQ(tileIdx(f, 1, 1), Tiles::WALL_BG1);
    EXPECT_EQ(stats.tilesLeft, 6);
    f.click(1, 3);
    f.settle();
    // The script's 0, 0, 1, 1 refill the four used cells as the same green and orange pairs.
    EXPECT_EQ(f.picture()[1], "#GGOO#") << "turned back from used cells";
    EXPECT_EQ(stats.tilesLeft, 4);
    f.click(1, 1);
    f.settle();
    EXPECT_EQ(tileIdx(f, 1, 1), Tiles::WALL_BG0);
    EXPECT_EQ(stats.tilesLeft, 2);
    f.click(1, 3);
    ASSERT_TRUE(f.runUntil(State::ENDANIM));
    EXPECT_TRUE(has(f.services->events, "system MESSAGE1 l_txt_cleared.png"));
    // The host hears nothing until the cleared banner's animation has run to NULL_.
    EXPECT_TRUE(f.host.ended.empty()) << "the end waits for the banner";
    ASSERT_TRUE(f.runUntil(State::NULL_));
    EXPECT_EQ(f.host.ended, std::vector<bool>{false});
    EXPECT_EQ(stats.tilesLeft, 0);
    // Four pair clears of two tiles at 5 points each give 40.
    EXPECT_EQ(f.score(), 4 * 10);
    for (auto& c : f.board.core.grid) {
        if (c->type != D::EMPTY) {
            // Every non-empty cell has either left the board or shrunk below zero scale: the
            // cleared level flies out.
            EXPECT_TRUE(c->dismount_() || c->scale < 0.0f) << "flown out";
        }
    }
}

TEST(EndurBoardTest, TheLevelIsClearedOnceEveryTileIsBrokenEvenWithTilesLeftOnTheBoard) {
    // The orange pair breaks the bottom tiles and the green and blue fall onto them; the used cells come back
    // as a green pair over the last two tiles.
    EndurFixture f({"#####", "#GB##", "#OO##", "#####"});
    auto& stats = kx::Statistics::getInstance();
    f.click(2, 1);
    f.settle();
    // The orange pair breaks both bottom tiles, and the green and blue fall onto them. With no
    // group left, the used cells come back as a green pair.
    EXPECT_EQ(f.picture(), (std::vector<std::string>{"#####", "#GG##", "#GB##", "#####"}));
    EXPECT_EQ(stats.tilesLeft, 2);
    // The fallen green stands over a broken tile and has no group, so it is disabled along with
    // the blue.
    EXPECT_FALSE(f.cell(2, 1).enabled);
    f.click(1, 1);
    // The green pair breaks the last two tiles, which ends the level even though green and blue
    // still stand on the board.
    ASSERT_TRUE(f.runUntil(State::ENDANIM));
    EXPECT_EQ(stats.tilesLeft, 0);
    EXPECT_EQ(f.cell(2, 1).type, D::GREEN);
    EXPECT_EQ(f.cell(2, 2).type, D::BLUE);
    EXPECT_TRUE(has(f.services->events, "system MESSAGE1 l_txt_cleared.png"));
    ASSERT_TRUE(f.runUntil(State::NULL_));
    EXPECT_EQ(f.host.ended, std::vector<bool>{false});
}

TEST(EndurBoardTest, AnEarnedBonusFlashesThenItsSpecialGrowsInOnAPlainTile) {
    EndurFixture f({"######", "#GGOB#", "#OBWW#", "######"}, EndurFixture::scripted(), kx::Random::seeded(6));
    f.host.bonusEarned = true;
    f.host.bonus = D::BOM;
    f.click(1, 1);
    ASSERT_TRUE(f.runUntil(State::FLICKERBONUS));
    // 50 frames of bonus flicker. The flash is dark on 10 of them, one frame in every five.
    for (int k = 0; k < 50; ++k) f.frame();
    EXPECT_EQ(f.host.flashes.size(), 50u);
    EXPECT_EQ(std::count(f.host.flashes.begin(), f.host.flashes.end(), false), 10) << "dark on every fifth frame";
    EXPECT_EQ(f.host.placed, 0);
    // The bonus special is placed on the frame after the flicker ends, and exactly one bomb
    // appears on the board.
    f.frame();
    EXPECT_EQ(f.host.placed, 1);
    int bombs = 0;
    for (auto& c : f.board.core.grid) bombs += c->type == D::BOM;
    EXPECT_EQ(bombs, 1);
    EXPECT_TRUE(has(f.services->events, "sound BONUS"));
    f.settle();
    EXPECT_EQ(f.board.core.STATE, State::NULL_);
}

TEST(EndurBoardTest, TheUnderlayShuffleExchangesEachTileOnceAndNeverTheLast) {
    std::vector<std::string> rows(12, std::string(20, '#'));
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 18; ++c) rows[std::size_t(r)][std::size_t(c)] = "GOBW"[(r * 3 + c) % 4];
    EndurFixture f(rows, kx::Random::seeded(1), kx::Random::seeded(2));
    auto& back = f.board.core.back;
    // Every third underlay tile is broken, so the exchanges can be checked never to pair two
    // broken tiles.
    for (std::size_t k = 0; k < back.size(); k += 3) back[k]->setImage(nullptr, Tiles::WALL_BG0);
    std::multiset<int> before;
    for (auto& v : back) before.insert(v->pos);
    // Setting the state directly runs one underlay shuffle without first needing a board that has
    // no group.
    f.board.core.STATE = State::SHUFFLETAB;
    f.board.step();
    // shuffletab holds back indices in pairs, each pair being one exchange.
    const auto& tab = f.board.shuffletab;
    ASSERT_FALSE(tab.empty());
    std::set<int> once(tab.begin(), tab.end());
    EXPECT_EQ(once.size(), tab.size()) << "a tile takes part in one exchange at most";
    // The last underlay tile never takes part in an exchange.
    EXPECT_EQ(once.count(int(back.size()) - 1), 0u);
    for (std::size_t k = 0; k + 1 < tab.size(); k += 2) {
        auto& a = *back[std::size_t(tab[k])];
        auto& b = *back[std::size_t(tab[k + 1])];
        EXPECT_FALSE(a.idx == Tiles::WALL_BG0 && b.idx == Tiles::WALL_BG0);
        EXPECT_TRUE(a.inuse && b.inuse);
    }
    std::multiset<int> after;
    for (auto& v : back) after.insert(v->pos);
    // Exchanges only swap positions, so the same set of positions is occupied before and after.
    EXPECT_EQ(after, before);
    ASSERT_TRUE(f.runUntil(State::DROP));
    for (auto& v : back) {
        EXPECT_FALSE(v->inuse);
        // Once the board drops, every tile is out of use and back at its cell's coordinates.
        EXPECT_EQ(v->getX(), kx::Block::xOf(v->pos));
        EXPECT_EQ(v->getY(), kx::Block::yOf(v->pos));
    }
}

TEST(EndurBoardTest, TheHintIsTheFirstEnabledCellWithAGroupInIndexOrder) {
    EndurFixture f({"######", "#GOBB#", "#GWOO#", "######"});
    f.board.getHint();
    ASSERT_NE(f.board.core.hB1, nullptr);
    // The groups are the greens at (1,1) and (2,1), the blues in row 1 and the oranges in row 2;
    // (1,1) has the lowest index.
    EXPECT_EQ(f.board.core.hB1->pos, at(1, 1));
    for (auto [r, c] : {std::pair{1, 1}, {1, 4}, {2, 4}}) f.cell(r, c).enabled = false;
    f.board.getHint();
    // Each of the three first cells now has only a disabled partner, so no hint is found.
    EXPECT_EQ(f.board.core.hB1, nullptr) << "only disabled tiles have a partner";
}

TEST(EndurBoardTest, TheHintFlashesWhenIdleAndTheTilesWaveEveryThirtySeconds) {
    EndurFixture f({"######", "#GOBB#", "#GWOO#", "######"});
    auto& b = f.board;
    b.hintdelay = 10000;
    int frames = 0;
    while (b.HINTSTATE != State::SHOWHINT) {
        f.frame();
        ++frames;
    }
    // With a 10000 ms delay and 16 ms frames the hint shows after 625 frames.
    EXPECT_EQ(frames, 625);
    f.frame();
    f.frame();
    // Two frames into the show the hinted tile has grown to 1.2; 41 frames later the show has
    // ended and the scale is back to 1.0.
    EXPECT_EQ(b.core.hB1->scale, 1.2f);
    for (int k = 0; k < 41; ++k) f.frame();
    EXPECT_EQ(b.HINTSTATE, State::NULL_);
    EXPECT_EQ(b.core.hB1->scale, 1.0f);

    while (b.TILESSTATE != State::SHOWTILES) f.frame();
    b.core.back[1]->setImage(nullptr, Tiles::WALL_BG0);
    for (int k = 0; k < 8; ++k) f.frame();
    EXPECT_TRUE(b.core.back[0]->flash);
    // back[1] is broken just before the wave reaches it, so it never flashes.
    EXPECT_FALSE(b.core.back[1]->flash) << "broken tiles stay out of the wave";
    for (int k = 0; k < 8; ++k) f.frame();
    for (auto& v : b.core.back) EXPECT_FALSE(v->flash);
    EXPECT_EQ(b.TILESSTATE, State::NULL_);
    // The next wave comes thirty seconds of 16 ms frames later.
    int waited = 0;
    // The cap of 5000 ends the loop if the wave never comes.
    while (b.TILESSTATE != State::SHOWTILES && waited < 5000) {
        f.frame();
        ++waited;
    }
    // 1875 frames of 16 ms make the thirty seconds between waves.
    EXPECT_EQ(waited, 1875);
}

TEST(EndurBoardTest, AMoveCutsTheHintFlashShort) {
    EndurFixture f({"######", "#GOBB#", "#GWOO#", "######"});
    auto& b = f.board;
    // A delay of 16 ms is one frame, so the hint shows after the first frame.
    b.hintdelay = 16;
    f.frame();
    ASSERT_EQ(b.HINTSTATE, State::SHOWHINT);
    f.frame();
    f.frame();
    ASSERT_EQ(b.core.hB1->scale, 1.2f);
    auto hint = b.core.hB1;
    f.click(1, 3);
    f.frame();
    EXPECT_EQ(b.HINTSTATE, State::NULL_);
    EXPECT_EQ(hint->scale, 1.0f);
    // The move ends the show at once, puts the tile back to normal size, and sets the delay back
    // to 10000 ms.
    EXPECT_EQ(b.hintdelay, 10000);
}

TEST(EndurBoardTest, TutorialPagesOfTheFirstLevelFollowTheScore) {
    struct Case {
        D level;
        int score;
        std::vector<D> pages;
    } cases[] = {{D::LEVEL0, 0, {D::TUTOR_ED_0, D::TUTOR_ED_1}},
                 {D::LEVEL0, 250, {}},
                 {D::LEVEL0, 251, {D::TUTOR_ED_2}},
                 {D::LEVEL0, 576, {D::TUTOR_ED_2, D::TUTOR_ED_3, D::TUTOR_ED_4}},
                 {D::LEVEL1, 0, {}}};
    EndurFixture f({"#####", "#GGO#", "#####"});
    for (const auto& c : cases) {
        // tutors is cleared for each case, so each case sees only the pages its own call asked
        // for.
        f.host.tutors.clear();
        f.board.checkTutorMessages(c.level, c.score);
        EXPECT_EQ(f.host.tutors, c.pages) << c.level.name() << " " << c.score;
    }
    f.host.tutors.clear();
    // A state other than idle keeps even the first pages of LEVEL0 from showing.
    f.board.core.STATE = State::SWAP;
    f.board.checkTutorMessages(D::LEVEL0, 0);
    EXPECT_TRUE(f.host.tutors.empty()) << "only while idle";
}

TEST(EndurBoardTest, RandomReplacementsNeverMakeFiveOfAKindInARow) {
    EndurFixture f({"#######", "#GGOBW#", "#######"},
                   std::make_shared<ScriptedRandom>(std::vector<int>{0, 0, 0, 0, 0, 1}));
    std::vector<D> kinds;
    for (int k = 0; k < 5; ++k) {
        // The script gives green four times. The fifth 0 would make five greens in a row, so it is
        // passed over for the 1, which gives orange.
        f.board.core.ReplaceBlockInGrid(at(1, 1 + k), D::RANDOM);
        kinds.push_back(f.cell(1, 1 + k).type);
    }
    EXPECT_EQ(kinds, (std::vector<D>{D::GREEN, D::GREEN, D::GREEN, D::GREEN, D::ORANGE}));
    f.board.core.ReplaceBlockInGrid(at(1, 1), D::USED);
    f.board.core.ReplaceBlockInGrid(at(1, 2), D::USED);
    EXPECT_EQ(f.board.core.rnd.size(), 1u) << "used cells stay out of the window";
}

TEST(EndurBoardTest, LevelsThatBreakTheBoardsRulesAreRefused) {
    // The rows are padded with wall rows to 13, and each row of the layout is cut into 20 cells. A
    // cell's index is therefore row * 20 + col, which gives 229 for (11, 9) and 24 for (1, 4).
    auto level = [](std::vector<std::string> rows) {
        kx::LevelDescriptor d;
        d.LEVEL = D::LEVEL3;
        d.BLOCKS = EndurFixture::colours;
        rows.resize(13, std::string(20, '#'));
        auto data = kxtest::layout(rows);
        for (int r = 0; r < 13; ++r) d.DATA.emplace_back(data.begin() + r * 20, data.begin() + r * 20 + 20);
        return d;
    };
    const std::vector<std::string> good{"####################", "#GGOB###############"};
    // The well-formed layout gets no refusal text.
    EXPECT_EQ(kx::EndurBoard::refusal(level(good)), "");
    struct Case {
        const char* name;
        kx::LevelDescriptor d;
        std::string why;
    } cases[] = {
        {"a playable cell under the buttons",
         level({"####################", "#GGOB###############", "#", "#", "#", "#", "#", "#", "#", "#", "#",
                "#########G##########"}),
         "playable cell 229 under the colour buttons"},
        {"a lightning on the board", level({"####################", "#GGOL###############"}),
         "a lightning cell at index 24"},
        {"index 0 playable", level({"GGGOB###############"}), "index 0 is a playable cell"},
    };
    for (auto& c : cases) EXPECT_EQ(kx::EndurBoard::refusal(c.d), c.why) << c.name;
    auto specials = level(good);
    specials.SPECIALS = {D::BOM, D::LIGHTNING};
    // A lightning is refused among the specials as well as on the board.
    EXPECT_EQ(kx::EndurBoard::refusal(specials), "lightning among the level's specials");
    auto colours = level(good);
    colours.BLOCKS.push_back(D::BOM);
    // Each block kind in BLOCKS needs a colour button, so adding the bomb is refused.
    EXPECT_EQ(kx::EndurBoard::refusal(colours), "no colour button for BOM");

    // Refused at the start with one line in the log, and nothing built.
    kxtest::RecordingEndurHost host;
    kx::EndurBoard board(host, std::make_shared<kx::BlockPool>(EndurFixture::colours, nullptr, nullptr),
                         std::make_shared<kx::endur::ButtonPool>(nullptr, nullptr, nullptr), nullptr, D::ZONE0);
    // The recording log collects the lines logged while it is alive, which here is the refused
    // start.
    kxtest::RecordingLog log;
    // start gives false and logs the refusal under the level's name. The board is never started
    // and no buttons are built.
    EXPECT_FALSE(board.start(cases[1].d));
    std::vector<std::string> expected{"ERROR:endurance level LEVEL3 refused: a lightning cell at index 24"};
    EXPECT_EQ(log.lines(), expected);
    EXPECT_FALSE(board.started);
    EXPECT_TRUE(board.buttons.empty());
}

TEST(EndurBoardTest, EveryShippedEnduranceLevelIsAccepted) {
    const auto& all = kx::LevelDefinitions::getInstance();
    int checked = 0;
    for (const auto& [key, entry] : all.entries()) {
        // The last level of a zone is a jigsaw.
        if (entry.mode != D::ENDUR || entry.number % 10 == 9) continue;
        auto d = all.find(key);
        ASSERT_TRUE(d.has_value()) << key;
        kx::LevelDescriptor level;
        // Each descriptor is rebuilt from the stored definition, with its specials only when the
        // definition has any.
        level.BLOCKS = *d->BLOCKS;
        if (d->SPECIALS) level.SPECIALS = *d->SPECIALS;
        for (const auto& row : *d->DATA) level.DATA.push_back(row);
        EXPECT_EQ(kx::EndurBoard::refusal(level), "") << key;
        ++checked;
    }
    // At least one level must have been checked, so an empty table cannot pass the test.
    EXPECT_GT(checked, 0);
}
