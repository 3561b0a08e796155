// The level loader: which definition a level number means under the current mode and zone, what it copies
// into the level descriptor, which screen it enters with which fades, the music it asks for, and that a
// failed load changes nothing beyond its first step.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "kx/KX.h"
#include "kx/data/Config.h"
#include "kx/data/UserData.h"
#include "org/brenlo/tavix/state/transition/FadeInTransition.h"
#include "org/brenlo/tavix/state/transition/FadeOutTransition.h"
#include "support/DefaultsGuard.h"
#include "support/RecordingLog.h"

namespace {

using kx::Config;
using kx::D;
using kx::LevelDefinitions;

// The game object with its state changes noted instead of made: the play states and screens need not exist.
class LoaderGame : public kx::KX {
public:
    // One recorded enterState call: the target and the kinds of the leaving and entering
    // transitions. The defaulted `==` lets whole vectors of these be compared with EXPECT_EQ.
    struct Entered {
        D id;
        std::string leave, enter;
        bool operator==(const Entered&) const = default;
    };
    using KX::enterState;
    // Records the call instead of changing state. The transitions are destroyed when the call
    // returns, since their unique_ptrs go out of scope.
    void enterState(D id, std::unique_ptr<tavix::Transition> leave, std::unique_ptr<tavix::Transition> enter) override {
        entered.push_back({id, kind(leave.get()), kind(enter.get())});
    }
    // A null transition is named "none". FadeIn is checked before FadeOut; any other kind is
    // "other".
    static std::string kind(tavix::Transition* t) {
        if (!t) return "none";
        if (dynamic_cast<tavix::FadeInTransition*>(t)) return "fade in";
        if (dynamic_cast<tavix::FadeOutTransition*>(t)) return "fade out";
        return "other";
    }
    std::vector<Entered> entered;
};

// Lets gtest print Entered values by name when a comparison fails.
std::ostream& operator<<(std::ostream& os, const LoaderGame::Entered& e) {
    return os << e.id.name() << " (" << e.leave << ", " << e.enter << ")";
}

class KXLevelLoaderTest : public testing::Test {
protected:
    KXLevelLoaderTest() {
        // Every track is registered, so the music last asked for shows in MUSIC_ID; none of them opens.
        for (const char* id : {"MAIN", "ZONE0", "ZONE1", "ZONE2", "ZONE3", "ZONE4", "ZONE5", "ZONE6"})
            Config::music[id] = "no/such/track.ogg";
        // Each test starts with nothing recorded.
        game.entered.clear();
    }

    // Loads in a mode and a zone, as the mode choice and the world map leave them.
    void load(D mode, D zone, D id, bool edit = false) {
        // The definition key is taken from the global mode and the game's zone, so both must be
        // set before loadLevel runs.
        Config::MODUS = mode;
        game.ZONE = zone;
        game.loadLevel(id, edit);
    }
    // The key must exist: the result of find is dereferenced without a check.
    kx::LevelDefinition definition(D mode, D zone, int n) {
        return *LevelDefinitions::getInstance().find(LevelDefinitions::key(mode, zone, n));
    }

    // The game object installs its hooks; they go back when the test ends.
    kxtest::DefaultsGuard defaults;
    kxtest::UserData data;
    // Members are built in order and destroyed in reverse. `defaults` therefore captures the hooks
    // before `game` installs its own, and restores them only after `game` is gone.
    LoaderGame game;
};

TEST_F(KXLevelLoaderTest, TakesTheKeyFromTheModeAndTheGamesZoneAndEntersThroughTheLoadingScreen) {
    // Worked case: level 12 of zone 1 in ENDUR. Its neighbours are LEVEL11 and LEVEL13, its file
    // is kx/levels/endur/zone1/Level12.txt, and the zone picks the ZONE1 track.
    load(D::ENDUR, D::ZONE1, D::LEVEL12);
    EXPECT_EQ(game.entered, (std::vector<LoaderGame::Entered>{{D::LOADING, "none", "fade in"}}));
    EXPECT_EQ(Config::MUSIC_ID, "ZONE1");
    auto d = definition(D::ENDUR, D::ZONE1, 12);
    EXPECT_EQ(game.level.LEVEL, D::LEVEL12);
    EXPECT_EQ(game.level.TYPE, D::ENDUR);
    EXPECT_EQ(game.level.ZONE, D::ZONE1);
    EXPECT_EQ(game.level.PREVIOUS, D::LEVEL11);
    EXPECT_EQ(game.level.NEXT, D::LEVEL13);
    EXPECT_EQ(game.level.DATA, *d.DATA);
    EXPECT_EQ(game.level.BLOCKS, *d.BLOCKS);
    EXPECT_EQ(game.level.SPECIALS, std::vector<D>{D::BOM});
    EXPECT_FALSE(game.level.DOUBLE_TILED);
    EXPECT_TRUE(game.level.tiled);
    EXPECT_TRUE(game.level.bonus);
    EXPECT_FALSE(game.level.moves);
    EXPECT_EQ(game.level.PATH, "kx/levels/endur/zone1/Level12.txt");

    // The same number in another mode is another board.
    load(D::MATCH3, D::ZONE1, D::LEVEL12);
    EXPECT_EQ(game.level.TYPE, D::MATCH3);
    EXPECT_EQ(game.level.DATA, *definition(D::MATCH3, D::ZONE1, 12).DATA);
}

TEST_F(KXLevelLoaderTest, FieldsAKindDoesNotSetKeepTheirValues) {
    load(D::MATCH3, D::ZONE0, D::LEVEL8);
    auto blocks = game.level.BLOCKS;
    auto board = game.level.DATA;
    // Cleared so that the check below sees only the second load's entry.
    game.entered.clear();

    // LEVEL9 of this mode and zone is a jigsaw. It is entered directly rather than through
    // LOADING, and the BLOCKS and DATA read for LEVEL8 stay as they were.
    load(D::MATCH3, D::ZONE0, D::LEVEL9);
    EXPECT_EQ(game.entered, (std::vector<LoaderGame::Entered>{{D::JIGSAW, "none", "fade in"}}));
    EXPECT_EQ(game.level.TYPE, D::JIGSAW);
    EXPECT_EQ(game.level.NEW_ACHIEVEMENT, D::ACH_ZONE0);
    EXPECT_EQ(game.level.STORY_BEFORE, D::CONV_STORY5);
    EXPECT_EQ(game.level.STORY_AFTER, D::CONV_STORY6);
    EXPECT_EQ(game.level.NEXT, D::MAP_STATE);
    EXPECT_EQ(game.level.BLOCKS, blocks);
    EXPECT_EQ(game.level.DATA, board);
    EXPECT_TRUE(game.level.SPECIALS.empty());
    EXPECT_FALSE(game.level.tiled || game.level.bonus || game.level.moves);

    // A puzzle leaves DOUBLE_TILED, a board level leaves MOVES.
    load(D::MATCH3, D::ZONE2, D::LEVEL23);
    EXPECT_TRUE(game.level.DOUBLE_TILED);
    load(D::PUZZLE, D::ZONE2, D::LEVEL24);
    EXPECT_TRUE(game.level.DOUBLE_TILED);
    EXPECT_EQ(game.level.MOVES, 6);
    EXPECT_TRUE(game.level.moves);
    EXPECT_FALSE(game.level.tiled);
    EXPECT_EQ(game.level.BLOCKS.size(), 7u);
    load(D::ENDUR, D::ZONE2, D::LEVEL23);
    EXPECT_EQ(game.level.MOVES, 6);
    EXPECT_FALSE(game.level.moves);
}

TEST_F(KXLevelLoaderTest, IntroductionsAreResetBeforeEachLoad) {
    // Each pair of loads below checks that a field set by one level is back to empty or NULL_
    // after loading the next.
    load(D::MATCH3, D::ZONE0, D::LEVEL0);
    EXPECT_EQ(game.level.NEW_SINS, (std::vector<D>{D::SLOTH, D::ANGER, D::ENVY, D::PRIDE}));
    EXPECT_EQ(game.level.STORY_BEFORE, D::CONV_STORY0);
    EXPECT_FALSE(game.level.bonus);
    load(D::MATCH3, D::ZONE0, D::LEVEL1);
    EXPECT_TRUE(game.level.NEW_SINS.empty());
    EXPECT_EQ(game.level.STORY_BEFORE, D::NULL_);
    load(D::MATCH3, D::ZONE0, D::LEVEL4);
    EXPECT_EQ(game.level.NEW_SPECIAL, D::SPECIAL_BOM);
    load(D::MATCH3, D::ZONE0, D::LEVEL5);
    EXPECT_EQ(game.level.NEW_SPECIAL, D::NULL_);
    EXPECT_TRUE(game.level.bonus);
    load(D::MATCH3, D::ZONE3, D::LEVEL34);
    EXPECT_EQ(game.level.NEW_GAME, D::ENDUR);
    load(D::MATCH3, D::ZONE3, D::LEVEL35);
    EXPECT_EQ(game.level.NEW_GAME, D::NULL_);
}

TEST_F(KXLevelLoaderTest, ARestartEntersThePlayStateDirectlyAndClearsReload) {
    struct Row {
        D mode, zone, level;
        bool edit;
        D state;
    } rows[] = {
        {D::MATCH3, D::ZONE0, D::LEVEL3, false, D::MATCH3}, {D::ENDUR, D::ZONE4, D::LEVEL41, false, D::ENDUR},
        {D::PUZZLE, D::ZONE6, D::LEVEL60, false, D::PUZZLE}, {D::MATCH3, D::ZONE0, D::LEVEL3, true, D::EDITOR},
        {D::MATCH3, D::ZONE5, D::LEVEL59, true, D::JIGSAW},  {D::PUZZLE, D::ZONE1, D::LEVEL19, false, D::JIGSAW},
    };
    for (auto& row : rows) {
        game.entered.clear();
        // Set before each load, because a restart load clears it.
        game.reload = true;
        load(row.mode, row.zone, row.level, row.edit);
        EXPECT_EQ(game.entered, (std::vector<LoaderGame::Entered>{{row.state, "none", "fade in"}})) << row.level.name();
        EXPECT_FALSE(game.reload);
        EXPECT_EQ(game.edit, row.edit);
    }
    // Without a restart, edit still goes through the loading screen, which opens the editor.
    game.entered.clear();
    load(D::MATCH3, D::ZONE0, D::LEVEL3, true);
    EXPECT_EQ(game.entered, (std::vector<LoaderGame::Entered>{{D::LOADING, "none", "fade in"}}));
}

TEST_F(KXLevelLoaderTest, ScreensFadeOutAndInAndOnlyTheMapChangesTheMusic) {
    load(D::MATCH3, D::ZONE3, D::LEVEL31);
    // Sets the baseline: only the map may change the track from ZONE3.
    ASSERT_EQ(Config::MUSIC_ID, "ZONE3");
    struct Row {
        D screen;
        const char* music;
    } rows[] = {{D::ZONE_STATE, "ZONE3"}, {D::SUBMENU, "ZONE3"}, {D::MAP_STATE, "MAIN"}};
    for (auto& row : rows) {
        game.entered.clear();
        game.reload = true;
        // Screen IDs go through loadLevel too. They fade out and in, keep `reload` and `edit`, and
        // still clear the per-level flags.
        game.loadLevel(row.screen, true);
        EXPECT_EQ(game.entered, (std::vector<LoaderGame::Entered>{{row.screen, "fade out", "fade in"}}));
        EXPECT_EQ(Config::MUSIC_ID, row.music) << row.screen.name();
        EXPECT_EQ(game.level.LEVEL, row.screen);
        EXPECT_TRUE(game.edit);
        EXPECT_TRUE(game.reload);
        EXPECT_FALSE(game.level.tiled || game.level.bonus || game.level.moves);
        EXPECT_TRUE(game.level.SPECIALS.empty());
        EXPECT_EQ(game.level.NEW_GAME, D::NULL_);
    }
}

TEST_F(KXLevelLoaderTest, AFailedLoadPrintsOneErrorLineAndChangesNothingAfterItsFirstStep) {
    load(D::ENDUR, D::ZONE0, D::LEVEL5);
    // Copied after a successful ENDUR load, so the board and type a failed load must leave
    // untouched are known.
    const auto before = game.level;
    struct Row {
        D mode, zone, level;
        const char* line;
    } rows[] = {
        {D::MATCH3, D::ZONE0, D::LEVEL25, "Level definition not found: kx.games.match3.levels.zone0.Level25"},
        {D::NULL_, D::ZONE0, D::LEVEL1, "Level definition not found: kx.games.null.levels.zone0.Level1"},
        {D::PUZZLE, D::NULL_, D::LEVEL1, "Level definition not found: kx.games.puzzle.levels.null.Level1"},
        {D::MATCH3, D::ZONE0, D::UP, "Not a level: UP"},
        {D::MATCH3, D::ZONE0, D::MENU, "Not a level: MENU"},
    };
    for (auto& row : rows) {
        game.entered.clear();
        game.reload = true;
        // A fresh log for each row, so each failure must print exactly one line of its own.
        kxtest::RecordingLog errors;
        load(row.mode, row.zone, row.level, true);
        EXPECT_EQ(errors.lines(), std::vector<std::string>{std::string("ERROR:") + row.line});
        EXPECT_TRUE(game.entered.empty()) << row.line;
        EXPECT_TRUE(game.reload);
        // Still the ZONE0 track from the load before the loop.
        EXPECT_EQ(Config::MUSIC_ID, "ZONE0");
        // The first step stands: the level asked for, the resets and edit.
        EXPECT_EQ(game.level.LEVEL, row.level);
        EXPECT_TRUE(game.edit);
        EXPECT_TRUE(game.level.SPECIALS.empty());
        EXPECT_FALSE(game.level.bonus || game.level.tiled);
        EXPECT_EQ(game.level.DATA, before.DATA);
        EXPECT_EQ(game.level.TYPE, before.TYPE);
    }
}

TEST_F(KXLevelLoaderTest, ABrokenBoardFailsAfterTheFieldsReadBeforeIt) {
    // A reader that returns a one-character board for every path. Every board read fails with
    // "found 1" against the 20 characters the loader expects per line.
    auto broken = std::make_shared<LevelDefinitions>([](const std::string& path) -> std::string { return "?\n"; });
    game.setLevelDefinitions(broken);
    game.reload = true;
    kxtest::RecordingLog errors;
    load(D::MATCH3, D::ZONE2, D::LEVEL22);
    EXPECT_EQ(errors.lines(),
              std::vector<std::string>{"ERROR:kx/levels/match3/zone2/Level22.txt: line 1: expected 20 characters, found 1"});
    EXPECT_TRUE(game.entered.empty());
    EXPECT_TRUE(game.reload);
    // The fields read before the board, such as LEVEL, stay set; no state is entered and `reload`
    // stays true.
    EXPECT_EQ(game.level.LEVEL, D::LEVEL22);

    // A jigsaw has no board to break.
    load(D::MATCH3, D::ZONE2, D::LEVEL29);
    EXPECT_EQ(game.entered, (std::vector<LoaderGame::Entered>{{D::JIGSAW, "none", "fade in"}}));
}

}  // namespace
