// The endurance play state without a display: the start through the heads-up display, a restart during a
// button's lightning, the end of a level (won and lost) with what the profiles file holds afterwards, and a
// level the board refuses.
#include <gtest/gtest.h>

#include <algorithm>

#include "kx/data/persist/profiles/Profiles.h"
#include "kx/games/endur/Endur.h"
#include "kx/games/match3/PlayFixture.h"
#include "support/RecordingLog.h"

using kx::D;
using kxtest::at;
using State = kx::Board::State;

namespace {

struct EndurPlay {
    explicit EndurPlay(const std::vector<std::string>& rows)
        : endur(std::make_shared<kx::Endur>(kx::Random::seeded(7))) {
        // Every generator drawn from the seed source is now seeded. The destructor puts the source
        // back, so later tests don't inherit it.
        kx::Random::setSeedSource(kx::Random::seeded(11));
        // The level's results are written to this profile. `savedProfile` reads them back from the
        // user-data folder.
        kx::Config::profiles->add("Tester", 0);
        kx::Config::MODUS = D::ENDUR;
        kx::Config::effects = std::make_shared<kx::Effects>(services);
        game.addState(endur);
        kx::LevelDescriptor& level = game.level;
        level.LEVEL = D::LEVEL3;
        level.TYPE = D::ENDUR;
        level.ZONE = D::ZONE1;
        level.BLOCKS = {D::GREEN, D::ORANGE, D::BLUE, D::WHITE};
        level.tiled = true;
        // `layout` gives one flat vector of 20-column rows. Row r is the slice [r*20, r*20+20), so
        // row 1 holds indices 20 to 39.
        auto data = kxtest::layout(rows);
        // All 13 rows are copied, so the picture is padded to 260 cells. These are the 260 cells
        // counted in the mount list of the first test.
        for (int r = 0; r < 13; ++r) level.DATA.emplace_back(data.begin() + r * 20, data.begin() + r * 20 + 20);
    }
    ~EndurPlay() { kx::Random::setSeedSource(nullptr); }

    void enter() { endur->enter(*container.container, game); }
    // Each frame advances the state by 16 ms.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) endur->update(*container.container, game, 16);
    }
    /// Enters, and runs until the board has flown in and every cell rests.
    void play() {
        enter();
        // The loop is capped at 3000 frames, so a board that never settles fails the later checks
        // instead of hanging the test.
        for (int i = 0; i < 3000 && !idle(); ++i) frames();
    }
    bool idle() {
        auto* b = board();
        // A missing or not yet mounted board counts as busy. Unlike the board fixture, cells that
        // are only `moving` are not checked.
        if (!b || !b->core.mounted || b->core.STATE != State::NULL_) return false;
        for (auto& c : b->core.grid)
            if (c->mount_() || c->x != c->mtX || c->y != c->mtY) return false;
        return true;
    }
    /// Frames until idle, or the phase, at most `limit`.
    bool until(State phase, int limit = 3000) {
        // The phase is tested before each frame. A phase first reached by the last of the `limit`
        // frames therefore returns false.
        for (int i = 0; i < limit; ++i) {
            if (board()->core.STATE == phase) return true;
            frames();
        }
        return false;
    }
    // The board's origin is (14, 90) with 50 px cells, and 25 more reaches the middle. For
    // example, (1, 1) presses at (89, 165).
    void click(int row, int col) { endur->mousePressed(0, 14 + 50 * col + 25, 90 + 50 * row + 25); }
    kx::EndurBoard* board() { return endur->getBoard(); }
    // Buttons are keyed by the colour's index. `at` throws for a colour the level has no button
    // for.
    kx::endur::Button& button(D colour) { return *board()->buttons.at(colour.idx); }

    // It is declared first, so it is destroyed last, after every other member that may touch the
    // process defaults.
    kxtest::DefaultsGuard defaults;
    kxtest::UserData data;
    kxtest::FakeContainer container{1024, 768};
    kxtest::PlayGame game;
    std::shared_ptr<kx::Endur> endur;
    std::shared_ptr<kxtest::RecordingEffectServices> services = std::make_shared<kxtest::RecordingEffectServices>();
};

// A fresh `Profiles` over the folder reads what was written to disk, not the copy held in memory.
std::shared_ptr<kx::Profile> savedProfile(const kxtest::UserData& data) {
    kx::Profiles fresh(data.folder().string());
    return fresh.getDefault();
}

}  // namespace

TEST(EndurTest, TheDisplayStartsTheLevelAndTheBoardFliesIn) {
    EndurPlay f({"######", "#GGOB#", "#OBWW#", "######"});
    // Entering the state records the level's new sins in the default profile.
    f.game.level.NEW_SINS = {D::LUST};
    f.enter();
    EXPECT_TRUE(kx::Config::profiles->getDefault()->achSins.contains(D::LUST.idx));
    ASSERT_NE(f.board(), nullptr);
    EXPECT_FALSE(f.board()->started);
    // Entering only creates the board. The cells and buttons come with the first frame, when the
    // display starts the level.
    for (auto& c : f.board()->core.grid) EXPECT_EQ(c, nullptr) << "no cells until the start";
    f.frames();
    EXPECT_TRUE(f.board()->started);
    EXPECT_EQ(f.board()->core.STATE, State::MOUNT);
    EXPECT_EQ(f.board()->buttons.size(), 4u);
    // 8 underlay tiles, 4 buttons and 260 cells (the walls too), two a frame.
    EXPECT_EQ(f.board()->mount.size(), 272u);
    // At two entries a frame, 136 frames empty the 272 entries.
    f.frames(136);
    EXPECT_TRUE(f.board()->mount.empty());
    EXPECT_FALSE(f.board()->core.mounted);
    f.frames();
    // `mounted` is set only on the frame after the mount list has emptied.
    EXPECT_TRUE(f.board()->core.mounted);
    EXPECT_EQ(f.board()->core.STATE, State::NULL_);
    for (int i = 0; i < 3000 && !f.idle(); ++i) f.frames();
    EXPECT_TRUE(f.idle());
    f.frames(100);
    // The picture holds eight coloured cells, GGOB and OBWW, and walls don't count.
    EXPECT_EQ(kx::Statistics::getInstance().tilesLeft, 8);
    // The display asks for the start on every frame; the board was built and announced once.
    auto count = [&](const std::string& e) { return std::count(f.services->events.begin(), f.services->events.end(), e); };
    EXPECT_EQ(count("sound MOUNT"), 1);
    EXPECT_EQ(count("system MESSAGE1 l_txt_go.png"), 1);
    for (std::size_t i = 0; i < f.game.level.BLOCKS.size(); ++i) {
        auto& b = f.button(f.game.level.BLOCKS[i]);
        // Buttons stand 76 px apart from x 414 in the level's colour order, so BLUE, the third,
        // sits at 566.
        EXPECT_EQ(b.x, 414.0f + 76.0f * float(i));
        EXPECT_EQ(b.y, 675.0f);
        EXPECT_EQ(b.scale, 1.0f);
    }
}

TEST(EndurTest, PauseAndResumeOnlyStopAndRestartThePlayTime) {
    EndurPlay f({"######", "#GGOB#", "#OBWW#", "######"});
    f.play();
    auto cells = f.board()->core.grid;
    auto& stats = kx::Statistics::getInstance();
    ASSERT_TRUE(stats.stopWatch_);
    f.endur->pause(D::ZONE1);
    EXPECT_FALSE(stats.stopWatch_->running);
    f.endur->resume(D::ZONE1);
    EXPECT_TRUE(stats.stopWatch_->running);
    f.frames();
    // Comparing the cell pointers shows that pause and resume rebuilt nothing.
    EXPECT_EQ(f.board()->core.grid, cells);
    EXPECT_EQ(f.board()->core.STATE, State::NULL_);
}

TEST(EndurTest, ARestartDuringAButtonsLightningLeavesNothingBehind) {
    const std::vector<std::string> rows{"########", "#GGOBGW#", "#OBGOBW#", "#GOBGOB#", "########"};
    EndurPlay f(rows);
    f.play();
    auto& green = f.button(D::GREEN);
    // Thirty charges light the green button.
    for (int k = 0; k < 30; ++k) green.addCount();
    f.endur->mousePressed(0, int(green.x) + 10, int(green.y) + 10);
    ASSERT_TRUE(f.until(State::DOFLICKER));
    f.frames(3);
    ASSERT_NE(f.board()->bt1, nullptr);
    // During a lightning the flicker bound is 60. After the restart it is back to 12.
    EXPECT_EQ(f.board()->core.flickerBounds, 60);

    // R: the display asks for the level again, and the game enters the state anew.
    f.endur->getHud()->reload(f.game);
    // The display asks the game to load the same level once.
    EXPECT_EQ(f.game.loads, std::vector<D>{D::LEVEL3});
    f.play();
    auto* b = f.board();
    EXPECT_EQ(b->bt1, nullptr);
    EXPECT_FALSE(b->shuffled);
    EXPECT_FALSE(b->shuffledtab);
    EXPECT_EQ(b->swapscount, 0);
    EXPECT_EQ(b->core.flickerBounds, 12);
    f.click(1, 1);
    ASSERT_TRUE(f.until(State::DOFLICKER));
    // The first move pairs the greens at (1, 1) and (1, 2), and the button counts 2.
    EXPECT_EQ(f.button(D::GREEN).count, 2.0f) << "the first move charges its button";
    int flicker = 0;
    for (; b->core.STATE == State::DOFLICKER; ++flicker) f.frames();
    EXPECT_EQ(flicker, 13);
}

TEST(EndurTest, AGameOverReachesTheProfileAndTheBoardIsNoLongerDrawn) {
    // After the green pair nothing groups, and the used cells come back without a group either.
    EndurPlay f({"######", "#GOGG#", "######"});
    f.play();
    // Column 3 is the green pair at columns 3 and 4. After it, only G and O remain, which never
    // group.
    f.click(1, 3);
    for (int i = 0; i < 3000 && !kx::Statistics::getInstance().postRender_; ++i) f.frames();
    auto& stats = kx::Statistics::getInstance();
    ASSERT_TRUE(stats.postRender_);
    EXPECT_TRUE(f.board()->gameOver);
    EXPECT_EQ(stats.score, 0) << "a lost level scores nothing";
    ASSERT_GT(kx::Config::profiles->messagCount(), 0);
    EXPECT_EQ(kx::Config::profiles->getMessage(0), "GAME_OVER_ENDUR~LEVEL3");
    auto saved = savedProfile(f.data);
    ASSERT_NE(saved, nullptr);
    // A lost level adds neither itself nor the next level to the saved profile.
    EXPECT_FALSE(saved->lvlEndur.contains(3));
    EXPECT_FALSE(saved->lvlEndur.contains(4));
    auto phase = f.board()->core.STATE;
    f.frames(10);
    EXPECT_EQ(f.board()->core.STATE, phase) << "the board stands still once the result is handed on";
}

TEST(EndurTest, AClearedLevelOpensTheNextInTheSavedProfile) {
    EndurPlay f({"######", "#GGOO#", "######"});
    f.play();
    f.click(1, 1);
    // The board must come to rest before the second press is taken.
    for (int i = 0; i < 3000 && !f.idle(); ++i) f.frames();
    f.click(1, 3);
    auto& stats = kx::Statistics::getInstance();
    for (int i = 0; i < 3000 && !stats.postRender_; ++i) f.frames();
    ASSERT_TRUE(stats.postRender_);
    EXPECT_FALSE(f.board()->gameOver);
    EXPECT_EQ(stats.tilesLeft, 0);
    ASSERT_GT(kx::Config::profiles->messagCount(), 0);
    EXPECT_EQ(kx::Config::profiles->getMessage(0), "CLEAR~LEVEL3");
    auto saved = savedProfile(f.data);
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->lvlEndur.contains(3));
    EXPECT_TRUE(saved->lvlEndur.contains(4));
    // Two pairs score 20 in all.
    EXPECT_EQ(saved->score, 20);
}

TEST(EndurTest, ARefusedLevelIsLoggedOnceAndNothingIsBuilt) {
    EndurPlay f({"######", "#GGLB#", "######"});
    kxtest::RecordingLog log;
    f.enter();
    f.frames(30);
    // Index 23 is row 1, column 3, the L in "#GGLB#".
    std::vector<std::string> expected{"ERROR:endurance level LEVEL3 refused: a lightning cell at index 23"};
    EXPECT_EQ(log.lines(), expected);
    EXPECT_FALSE(f.board()->started);
    f.click(1, 1);
    f.frames();
    EXPECT_EQ(f.board()->core.STATE, State::NULL_) << "a press on the empty board starts nothing";
}
