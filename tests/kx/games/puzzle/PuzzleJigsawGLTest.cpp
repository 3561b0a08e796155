// A puzzle level and a jigsaw played to their end in the running game, through the game driver: the level
// loaded as the level loader loads it, every swap two clicks of the pointer, the end's box and the profile
// checked afterwards. Screens go to build/screens/.
#include <gtest/gtest.h>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/games/jigsaw/Jigsaw.h"
#include "kx/games/puzzle/Puzzle.h"
#include "kx/levels/LevelDefinitions.h"
#include "kx/states/messages/ResultMsg.h"
#include "kx/states/messages/TutorMsg.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "support/GameDriver.h"
#include "support/PuzzlePlayer.h"
#include "support/RecordingMessageBoxFactory.h"

namespace {

using kx::Config;
using kx::D;
using kxtest::GameDriver;

class PuzzleJigsawGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.stepUntil(D::MENU));
        Config::profiles->add("Ann", 0);
    }

    void load(D mode, D level) {
        Config::MODUS = mode;
        game.game().ZONE = D::ZONE0;
        game.game().loadLevel(level, false);
    }

    /// Closes the boxes the level shows (conversations, badges, tutorial pages) with their buttons; the
    /// tutorial pages closed, in their order.
    std::vector<D> closeBoxes() {
        std::vector<D> pages;
        for (int boxes = 0; Config::curMsg && boxes < 10; ++boxes) {
            game.step(40);  // the box fades in before its button listens
            int x = 522, y = 610;
            if (auto page = std::dynamic_pointer_cast<kx::TutorMsg>(Config::curMsg)) {
                pages.push_back(page->getKey());
                auto at = kx::TutorMsg::layoutOf(page->getKey());
                x = at.x + 83 + 150;
                y = at.y + 185;
            }
            game.click(x, y);
            game.step(40);
        }
        EXPECT_FALSE(Config::curMsg);
        return pages;
    }

    std::shared_ptr<kx::Puzzle> puzzle() { return std::dynamic_pointer_cast<kx::Puzzle>(game.game().getState(D::PUZZLE)); }
    std::shared_ptr<kx::Jigsaw> jigsaw() { return std::dynamic_pointer_cast<kx::Jigsaw>(game.game().getState(D::JIGSAW)); }

    /// Steps until the puzzle waits for the player with every cell at rest.
    bool puzzleAtRest(int most = 600) {
        for (int f = 0; f < most; ++f) {
            auto p = puzzle();
            bool rest = p->phase() == kx::Puzzle::State::NULL_ && p->board->mounted;
            for (auto& c : p->board->grid) rest = rest && !c->mount_() && c->x == c->mtX && c->y == c->mtY;
            if (rest) return true;
            game.step();
        }
        return false;
    }

    void clickCell(int index) { game.click(int(kx::Block::xOf(index)) + 25, int(kx::Block::yOf(index)) + 25); }

    /// Plays the swaps; with `ends`, waits for the box of the end to come up.
    void playPuzzle(const std::vector<kxtest::Swap>& swaps, const std::string& screen, bool ends, int shot) {
        for (auto [a, b] : swaps) {
            ASSERT_TRUE(puzzleAtRest());
            clickCell(a);
            clickCell(b);
            game.step(8);
            game.screenshot(screen, shot++);
        }
        if (!ends) {
            ASSERT_TRUE(puzzleAtRest());
            return;
        }
        // The board settles and flies out, the result is recorded and its box comes up.
        for (int f = 0; f < 900 && !Config::curMsg; ++f) game.step();
        game.step(40);
    }

    GameDriver game;
};

std::vector<kxtest::Swap> storedSolution(int number) {
    auto path = kx::LevelDefinitions::boardPath(D::PUZZLE, D::ZONE0, number);
    path.replace(path.size() - 4, 4, ".solution");
    auto bytes = tavix::ResourceLoader::getResourceBytes(path);
    return kxtest::readSolution(std::string(bytes.begin(), bytes.end()));
}

TEST_F(PuzzleJigsawGLTest, APuzzleClearedWithinItsMovesIsRecordedAndOverItsMovesIsLost) {
    // The points the stored solution makes, played without a display before the level starts (that play
    // uses the level's numbers too).
    auto solution = storedSolution(1);
    ASSERT_EQ(solution.size(), 2u);
    const auto definition =
        *kx::LevelDefinitions::getInstance().find(kx::LevelDefinitions::key(D::PUZZLE, D::ZONE0, 1));
    const int points = kxtest::playPuzzle(*definition.DATA, 2, solution).score;
    EXPECT_GT(points, 0);

    // That play ends its level as the game does, so the profile's score counts from what it holds now.
    const int before = Config::profiles->getDefault()->score;
    load(D::PUZZLE, D::LEVEL1);
    ASSERT_TRUE(game.stepUntil(D::PUZZLE));
    closeBoxes();
    ASSERT_TRUE(puzzleAtRest());
    game.screenshot("puzzle", 1);
    auto& stats = kx::Statistics::getInstance();
    EXPECT_EQ(stats.movesLeft, 2);

    playPuzzle(solution, "puzzle", true, 2);
    EXPECT_TRUE(puzzle()->complete);
    EXPECT_EQ(stats.movesLeft, 0);
    EXPECT_EQ(stats.score, points);
    ASSERT_TRUE(std::dynamic_pointer_cast<kx::LevelClearedMsg>(Config::curMsg));
    game.screenshot("puzzle", 4);
    auto p = Config::profiles->getDefault();
    EXPECT_EQ(p->score, before + points);
    EXPECT_TRUE(p->lvlPuzzle.contains(2));

    // The same level again with a swap of two blues first: it makes no run and changes nothing on the board,
    // but costs a move, so the stored solution clears the board one move over.
    Config::curMsg = nullptr;
    Config::profiles->clearMessages();
    load(D::PUZZLE, D::LEVEL1);
    ASSERT_TRUE(game.stepUntil(D::LOADING));
    ASSERT_TRUE(game.stepUntil(D::PUZZLE));
    closeBoxes();
    ASSERT_TRUE(puzzleAtRest());
    playPuzzle({{192, 193}}, "puzzle-over", false, 1);
    EXPECT_EQ(stats.movesLeft, 1);
    playPuzzle(solution, "puzzle-over", true, 2);
    EXPECT_TRUE(puzzle()->gameOver);
    EXPECT_EQ(stats.movesLeft, -1);
    EXPECT_EQ(stats.score, 0);
    ASSERT_TRUE(std::dynamic_pointer_cast<kx::GameOverPuzzleMsg>(Config::curMsg));
    game.screenshot("puzzle-over", 4);
    EXPECT_EQ(Config::profiles->getDefault()->score, before + points);
}

TEST_F(PuzzleJigsawGLTest, TheFirstPuzzleShowsItsFivePagesOnceTheBoardStandsThenClearsInOneSwap) {
    load(D::PUZZLE, D::LEVEL0);
    ASSERT_TRUE(game.stepUntil(D::PUZZLE));
    closeBoxes();  // whatever the level brings before play
    ASSERT_TRUE(puzzleAtRest());
    // The board has landed: the pages come up one after another, in their order.
    for (int f = 0; f < 60 && !std::dynamic_pointer_cast<kx::TutorMsg>(Config::curMsg); ++f) game.step();
    ASSERT_TRUE(std::dynamic_pointer_cast<kx::TutorMsg>(Config::curMsg));
    game.step(40);
    game.screenshot("puzzle-first", 1);
    EXPECT_EQ(closeBoxes(), (std::vector<D>{D::TUTOR_PZ_0, D::TUTOR_PZ_1, D::TUTOR_PZ_2, D::TUTOR_PZ_3, D::TUTOR_PZ_4}));

    auto solution = storedSolution(0);
    playPuzzle(solution, "puzzle-first", true, 2);
    EXPECT_TRUE(puzzle()->complete);
    EXPECT_EQ(kx::Statistics::getInstance().movesLeft, 0);
    ASSERT_TRUE(std::dynamic_pointer_cast<kx::LevelClearedMsg>(Config::curMsg));
    game.screenshot("puzzle-first", 3);
    // Once scored, the level's pages are not queued again.
    EXPECT_EQ(closeBoxes(), std::vector<D>{});
}

TEST_F(PuzzleJigsawGLTest, AJigsawPutBackTogetherFinishesTheZone) {
    load(D::PUZZLE, D::LEVEL9);
    ASSERT_TRUE(game.stepUntil(D::JIGSAW));
    closeBoxes();
    auto j = jigsaw();
    for (int f = 0; f < 200 && !(j->mounted && j->STATE == kx::Jigsaw::State::NULL_); ++f) game.step();
    game.step(40);
    game.screenshot("jigsaw", 1);
    closeBoxes();  // the first jigsaw's tutorial pages

    // Each slot in turn gets its piece: up the columns, then along the row, never touching a finished slot.
    auto slotOf = [&](const std::string& name) {
        for (int k = 0; k < 16; ++k)
            if (j->grid[std::size_t(k)]->name == name) return k;
        return -1;
    };
    auto swap = [&](int a, int b) {
        auto centre = [](int k, bool x) { return int(x ? kx::Jigsaw::Piece::xOf(k) : kx::Jigsaw::Piece::yOf(k)) + 50; };
        game.click(centre(a, true), centre(a, false));
        game.click(centre(b, true), centre(b, false));
        for (int f = 0; f < 60 && j->STATE == kx::Jigsaw::State::SWAP; ++f) game.step();
    };
    int swaps = 0;
    for (int k = 0; k < 16 && !j->complete; ++k) {
        for (int s = slotOf(kx::Jigsaw::arr()[std::size_t(k)]); s != k; s = slotOf(kx::Jigsaw::arr()[std::size_t(k)])) {
            swap(s, s - 4 >= k ? s - 4 : s - 1);
            ASSERT_LT(++swaps, 100);
            if (swaps == 3) game.screenshot("jigsaw", 2);
        }
    }
    ASSERT_TRUE(j->complete);
    EXPECT_EQ(kx::Statistics::getInstance().score, 240);
    game.step(10);
    game.screenshot("jigsaw", 3);
    for (int f = 0; f < 600 && j->STATE != kx::Jigsaw::State::TEARDOWN; ++f) game.step();
    EXPECT_EQ(j->STATE, kx::Jigsaw::State::TEARDOWN);
    game.step(60);
    game.screenshot("jigsaw", 4);
    auto p = Config::profiles->getDefault();
    EXPECT_EQ(p->score, 240);
    EXPECT_TRUE(p->zonPuzzle.contains(1));
    EXPECT_TRUE(p->lvlPuzzle.contains(10));
}

TEST_F(PuzzleJigsawGLTest, AJigsawEnteredUnderABoxStartsNoBanner) {
    load(D::PUZZLE, D::LEVEL9);
    ASSERT_TRUE(game.stepUntil(D::JIGSAW));
    // A box up as the jigsaw enters (leaving a screen drops that screen's box, so it is raised here).
    Config::curMsg = std::make_shared<kxtest::RecordingMessageBoxFactory::Box>();
    jigsaw()->enter(game.container(), game.game());
    EXPECT_TRUE(Config::effects->isEnded());
    // Entered again with no box up, the "go" banner runs.
    Config::curMsg = nullptr;
    jigsaw()->enter(game.container(), game.game());
    EXPECT_FALSE(Config::effects->isEnded());
}

}  // namespace
