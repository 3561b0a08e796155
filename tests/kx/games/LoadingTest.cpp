// The loading card: its texts, how long it stands, and where it goes.
#include <gtest/gtest.h>

#include "kx/data/Dictionary.h"
#include "kx/games/Loading.h"
#include "kx/games/match3/PlayFixture.h"
#include "org/brenlo/tavix/state/transition/GameInTransition.h"

using kx::D;

namespace {

// Notes the transitions of every change the card asks for.
class CardGame : public kxtest::PlayGame {
public:
    // Passes the change on with no transitions and keeps only two facts about the ones asked for:
    // whether the leave was absent and whether the enter is a game-in fade. Both transitions are
    // destroyed when the call returns.
    void enterState(D id, std::unique_ptr<tavix::Transition> leave, std::unique_ptr<tavix::Transition> enter) override {
        PlayGame::enterState(id, nullptr, nullptr);
        withoutLeave.push_back(leave == nullptr);
        gameIn.push_back(dynamic_cast<tavix::GameInTransition*>(enter.get()) != nullptr);
    }
    // One entry per change the card asks for, in call order, so index 0 describes the first
    // request.
    std::vector<bool> withoutLeave, gameIn;
};

struct CardFixture {
    // The mode, level and zone are set before init and enter because enter builds the card's texts
    // from them. The first test changes LEVEL and calls enter again to get a new level line.
    CardFixture() {
        kx::Config::MODUS = D::PUZZLE;
        game.level.LEVEL = D::LEVEL9;
        game.level.ZONE = D::ZONE4;
        card.init(*container.container, game);
        card.enter(*container.container, game);
    }
    // Updates until the card asks to leave; the number of updates.
    int run(int delta) {
        // Returns the number of the update on which the card first asked for a change, or -1 if
        // 1000 updates pass without one. At 16 ms a frame this gives 36.
        for (int n = 1; n <= 1000; ++n) {
            card.update(*container.container, game, delta);
            if (!game.entered.empty()) return n;
        }
        return -1;
    }
    kxtest::DefaultsGuard defaults;
    kxtest::UserData data;
    kxtest::FakeContainer container{1024, 768};
    CardGame game;
    kx::Loading card;
};

}  // namespace

// LEVEL9 reads "Level 10" and LEVEL0 reads "Level 01": the number counts from one and is padded to
// two digits. ZONE4 picks the "title4" entry.
TEST(LoadingTest, TheCardNamesTheZoneAndCountsLevelsFromOne) {
    CardFixture f;
    EXPECT_EQ(f.card.title().getText(), kx::Dictionary::getInstance().get("title4").value_or("?"));
    EXPECT_EQ(f.card.levelLine().getText(), "Level 10");
    f.game.level.LEVEL = D::LEVEL0;
    f.card.enter(*f.container.container, f.game);
    EXPECT_EQ(f.card.levelLine().getText(), "Level 01");
    EXPECT_EQ(f.card.getDelay(), 2000);
}

// The slow row follows the sum in the table: 1960 + 40 reaches the 2000 ms delay in a single
// update. Editing goes to the editor on the first update, without the game-in fade.
TEST(LoadingTest, TheCardStandsByTheDelayThenEntersTheModeWithTheGameInFade) {
    struct Row {
        const char* name;
        int delta;
        bool edit;
        int updates;
        D target;
        bool gameIn;
    } rows[] = {
        // 2000 / (40 + 16) = 35.7: the 36th update ends it.
        {"60 frames a second", 16, false, 36, D::PUZZLE, true},
        {"a two-second frame", 2000, false, 1, D::PUZZLE, true},
        {"a slow frame", 1960, false, 1, D::PUZZLE, true},
        {"editing", 16, true, 1, D::EDITOR, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CardFixture f;
        // Set after the fixture has entered the card, so the flag only matters to update.
        f.game.edit = row.edit;
        EXPECT_EQ(f.run(row.delta), row.updates);
        ASSERT_EQ(f.game.entered.size(), 1u);
        EXPECT_EQ(f.game.entered[0], row.target);
        EXPECT_TRUE(f.game.withoutLeave[0]);
        EXPECT_EQ(f.game.gameIn[0], row.gameIn);
        // Asked again on every update until the change is taken.
        f.card.update(*f.container.container, f.game, row.delta);
        EXPECT_EQ(f.game.entered.size(), 2u);
    }
}
