// The heads-up display without a display: its captions per kind of level, the bonus offer and its count,
// the keys P, Pause and R and the box that silences them, and which play state it starts.
#include <gtest/gtest.h>

#include "kx/data/Dictionary.h"
#include "kx/games/Hud.h"
#include "kx/games/match3/PlayFixture.h"
#include "org/brenlo/tavix/Input.h"
#include "support/RecordingGameFactory.h"

using kx::D;
using kx::Hud;

namespace {

// Returns the dictionary's text for an id, or an empty string when the dictionary has none, so a
// missing entry compares as empty.
std::string text(const std::string& id) { return kx::Dictionary::getInstance().get(id).value_or(""); }

// A message box that draws nothing and counts its updates, so a test can see whether the display
// ran it.
class NoBox : public kx::Notification {
public:
    void render(tavix::GameContainer&, tavix::Graphics&) override {}
    void update(tavix::GameContainer&, tavix::StateBasedGame&, int) override { updates++; }
    int updates = 0;
};

// A play state that counts the calls to its start.
class StartCounter : public kxtest::CountingState {
public:
    using CountingState::CountingState;
    void start(tavix::StateBasedGame&) override { starts++; }
    int starts = 0;
};

// Sets up level 7 of zone 2 with four colours, and registers a counting state for each of the four
// kinds of level.
struct HudFixture {
    HudFixture() {
        game.level.LEVEL = D::LEVEL7;
        game.level.ZONE = D::ZONE2;
        game.level.BLOCKS = {D::GREEN, D::BLUE, D::WHITE, D::YELLOW};
        for (D id : {D::MATCH3, D::ENDUR, D::PUZZLE, D::JIGSAW}) {
            auto s = std::make_shared<StartCounter>(id);
            states.push_back(s);
            game.addState(s);
        }
    }
    int starts(D id) {
        for (auto& s : states)
            if (s->id == id) return s->starts;
        // −1 marks an id with no registered state.
        return -1;
    }
    // Reads the platform's pending input into the container, then runs one 16 ms update of the
    // display.
    void frame(Hud& hud) {
        container.poll();
        hud.update(*container.container, game, 16);
    }
    kxtest::DefaultsGuard defaults;
    kxtest::UserData data;
    kxtest::FakeContainer container{1024, 768};
    kxtest::PlayGame game;
    std::vector<std::shared_ptr<StartCounter>> states;
};

}  // namespace

TEST(HudTest, EachKindOfLevelGetsItsCaptionsAndOffer) {
    // Each row sets a kind of level and its flags, then gives the caption label 8 must show and
    // whether a bonus pair is offered.
    struct Row {
        const char* name;
        D type;
        bool tiled, bonus, moves;
        std::vector<D> specials;
        std::string caption;
        bool offer;
    } rows[] = {
        {"match-three with specials", D::MATCH3, true, true, false, {D::BOM, D::TORL}, text("tiles_left"), true},
        {"match-three without", D::MATCH3, true, false, false, {}, text("tiles_left"), false},
        {"endurance", D::ENDUR, true, true, false, {D::SWAPS}, text("tiles_left"), true},
        {"puzzle", D::PUZZLE, false, false, true, {}, text("moves_left"), false},
        {"jigsaw", D::JIGSAW, false, false, false, {}, "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HudFixture f;
        kx::LevelDescriptor& level = f.game.level;
        level.TYPE = row.type;
        level.tiled = row.tiled;
        level.bonus = row.bonus;
        level.moves = row.moves;
        level.SPECIALS = row.specials;
        // A jigsaw level has no colours.
        if (row.type == D::JIGSAW) level.BLOCKS.clear();
        Hud hud(f.game, kx::Random::seeded(3));
        // Label 8 stays empty until Bonus runs.
        EXPECT_EQ(hud.lbls.at(8).getText(), "");
        hud.Bonus(f.game);
        EXPECT_EQ(hud.lbls.at(8).getText(), row.caption);
        EXPECT_EQ(hud.lbls.at(6).getText(), text("score"));
        EXPECT_EQ(hud.lbls.at(7).getText(), text("level"));
        EXPECT_EQ(bool(hud.bonus1), row.offer);
        EXPECT_EQ(bool(hud.bonus2), row.offer);
        if (row.offer) {
            // The offered count is drawn from 20 to 48, and label 1 shows it as x N =.
            EXPECT_GE(hud.bonus_count, 20);
            EXPECT_LE(hud.bonus_count, 48);
            EXPECT_EQ(hud.lbls.at(1).getText(), "x " + std::to_string(hud.bonus_count) + " =");
            EXPECT_EQ(hud.lbls.at(5).getText(), text("bonus"));
            // The offer pairs one of the level's colours with one of its specials.
            EXPECT_TRUE(std::count(row.specials.begin(), row.specials.end(), hud.bonus2->type));
            EXPECT_TRUE(std::count(level.BLOCKS.begin(), level.BLOCKS.end(), hud.bonus1->type));
            EXPECT_EQ(hud.bonus1->x, 166.0f);
            EXPECT_EQ(hud.bonus2->y, 42.0f);
        } else {
            EXPECT_EQ(hud.lbls.at(1).getText(), "");
            EXPECT_EQ(hud.lbls.at(5).getText(), "");
        }
        // The display's cell factory is the level's.
        ASSERT_TRUE(Hud::bp);
        EXPECT_EQ(Hud::bp->BLOCKS, level.BLOCKS);
    }
}

TEST(HudTest, OnlyCellsOfTheOfferedColourCountDownToAFreeBonus) {
    HudFixture f;
    f.game.level.tiled = f.game.level.bonus = true;
    f.game.level.SPECIALS = {D::CLUSTER};
    Hud hud(f.game, kx::Random::seeded(5));
    hud.Bonus(f.game);
    D colour = hud.bonus1->type;
    // other is a colour that differs from the offered one.
    D other = colour == D::GREEN ? D::BLUE : D::GREEN;
    kx::Block mine(3, colour, nullptr, 0, 0, 3), theirs(4, other, nullptr, 0, 0, 4);
    // Only cells of the offered colour lower the count, and reaching 0 sets free_bonus.
    hud.bonus_count = 2;
    hud.updateSpecial(theirs);
    EXPECT_EQ(hud.bonus_count, 2);
    hud.updateSpecial(mine);
    EXPECT_EQ(hud.bonus_count, 1);
    EXPECT_EQ(hud.lbls.at(1).getText(), "x 1 =");
    EXPECT_FALSE(hud.free_bonus);
    hud.updateSpecial(mine);
    hud.updateSpecial(mine);
    EXPECT_EQ(hud.bonus_count, 0);
    EXPECT_TRUE(hud.free_bonus);
    // While the earned offer is still running, Bonus keeps no cells; at 0 it rolls a new pair.
    hud.bonus_count = 3;
    hud.Bonus(f.game);
    EXPECT_FALSE(hud.bonus1);
    EXPECT_EQ(hud.bonus_count, 3);
    hud.bonus_count = 0;
    hud.Bonus(f.game);
    EXPECT_TRUE(hud.bonus1);
    EXPECT_FALSE(hud.free_bonus);
}

TEST(HudTest, EachKeyPressPausesOrRestartsOnceUnlessABoxIsCurrent) {
    // A held key stays down for 60 frames; in the box rows a message box is current.
    struct Row {
        const char* name;
        int key;
        bool held;  // held for 60 frames, else down and up inside one frame
        bool box;
        std::size_t pauses, loads;
    } rows[] = {
        {"P tapped", tavix::Input::KEY_P, false, false, 1, 0},
        {"P held", tavix::Input::KEY_P, true, false, 1, 0},
        {"Pause tapped", tavix::Input::KEY_PAUSE, false, false, 1, 0},
        {"Pause held", tavix::Input::KEY_PAUSE, true, false, 1, 0},
        {"R tapped", tavix::Input::KEY_R, false, false, 0, 1},
        {"R held", tavix::Input::KEY_R, true, false, 0, 1},
        {"P under a box", tavix::Input::KEY_P, true, true, 0, 0},
        {"R under a box", tavix::Input::KEY_R, false, true, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HudFixture f;
        f.game.level.TYPE = D::MATCH3;
        Hud hud(f.game);
        auto box = std::make_shared<NoBox>();
        if (row.box) kx::Config::curMsg = box;
        kxtest::FakePlatform& platform = *f.container.platform;
        // The key event goes to the platform, and the display sees it only when the next frame
        // polls.
        platform.key(row.key, 0, true);
        if (row.held) {
            platform.keysDown.insert(row.key);
            for (int i = 0; i < 60; i++) f.frame(hud);
            platform.keysDown.clear();
        }
        platform.key(row.key, 0, false);
        f.frame(hud);
        f.frame(hud);
        // A key acts once however long it is held: P and Pause pause the match-three state, and R
        // reloads level 7.
        EXPECT_EQ(f.game.pauses.size(), row.pauses);
        if (row.pauses) {
            EXPECT_EQ(f.game.pauses[0].first, D::MATCH3);
            EXPECT_EQ(f.game.pauses[0].second, D::PAUSED);
        }
        EXPECT_EQ(f.game.loads, std::vector<D>(row.loads, D::LEVEL7));
        // Under a box the box runs instead of the level.
        EXPECT_EQ(box->updates, row.box ? (row.held ? 62 : 2) : 0);
        kx::Config::curMsg = nullptr;
    }
}

// The reload flag waits while a pause is pending, then reloads the current level.
TEST(HudTest, TheReloadFlagRestartsUnlessAPauseIsPending) {
    HudFixture f;
    Hud hud(f.game);
    f.game.reload = true;
    f.game.paused = true;
    f.frame(hud);
    EXPECT_TRUE(f.game.loads.empty());
    f.game.paused = false;
    f.frame(hud);
    EXPECT_EQ(f.game.loads, std::vector<D>{D::LEVEL7});
}

TEST(HudTest, TheModesPlayStateIsStartedEveryFrameWithoutABox) {
    // MODUS and the level type together pick the state started on each frame; the puzzle and
    // jigsaw rows start none.
    struct Row {
        D modus, type;
        D started;
    } rows[] = {
        {D::MATCH3, D::MATCH3, D::MATCH3},
        {D::ENDUR, D::ENDUR, D::ENDUR},
        {D::PUZZLE, D::PUZZLE, D::NULL_},
        {D::MATCH3, D::JIGSAW, D::NULL_},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.modus.name() + " " + row.type.name());
        HudFixture f;
        kx::Config::MODUS = row.modus;
        f.game.level.TYPE = row.type;
        Hud hud(f.game);
        f.frame(hud);
        f.frame(hud);
        for (D id : {D::MATCH3, D::ENDUR, D::PUZZLE, D::JIGSAW}) EXPECT_EQ(f.starts(id), id == row.started ? 2 : 0);
        // With a box current, a frame starts no state, so the counts stay at 2.
        kx::Config::curMsg = std::make_shared<NoBox>();
        f.frame(hud);
        for (D id : {D::MATCH3, D::ENDUR}) {
            EXPECT_EQ(f.starts(id), id == row.started ? 2 : 0);
        }
        kx::Config::curMsg = nullptr;
    }
}
