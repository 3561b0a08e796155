// A new player's first session, played through the game driver from the first start: a profile made past
// every rule of the nickname, the mode choice with its first box, the options changed and saved, two more
// profiles and one deleted, both maps into a level paused and resumed, and the way out. Every screen is written to
// build/screens/journey-<n>.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kx/data/Config.h"
#include "kx/data/Dictionary.h"
#include "kx/data/Statistics.h"
#include "kx/data/UserData.h"
#include "kx/games/match3/Match3.h"
#include "kx/states/menus/ProfilesState.h"
#include "kx/states/submenus/PauseState.h"
#include "kx/states/submenus/SubMenuState.h"
#include "org/brenlo/tavix/Input.h"
#include "support/GameDriver.h"
#include "support/MenuSteps.h"

namespace {

using kx::Config;
using kx::D;
using kxtest::GameDriver;

std::string text(const std::string& id) { return kx::Dictionary::getInstance().get(id).value(); }

class NewPlayerJourneyGLTest : public ::testing::Test {
protected:
    void TearDown() override {
        Config::MODUS = D::NULL_;
        Config::curMsg = nullptr;
    }

    template <typename T>
    T& screen(D id) {
        return dynamic_cast<T&>(*game.game().getState(id));
    }
    void shoot() { game.screenshot("journey", ++shots); }
    /// Types the name and presses the new-profile screen's play; the validation line it leaves.
    std::string tryName(const std::string& name) {
        kxtest::typeNickname(game, name);
        game.click(512, 590);
        game.step();
        return screen<kx::ProfileState>(D::PROFILE).validationLabel().getText();
    }
    /// Reads each box up to its end and presses its button.
    void closeBoxes() {
        for (int tries = 0; Config::curMsg && tries < 40; tries++) {
            game.step(60);
            game.click(522, 620);
            game.step(40);
        }
        EXPECT_EQ(Config::curMsg, nullptr);
    }

    GameDriver game;
    int shots = 0;
};

TEST_F(NewPlayerJourneyGLTest, FromTheFirstStartThroughProfilesOptionsTheModeChoiceAndAPausedLevelToQuit) {
    ASSERT_TRUE(game.stepUntil(D::MENU));
    shoot();
    EXPECT_TRUE(kxtest::savedProfileNames(game).empty());

    // No profile: play asks for one. Every rule of the nickname in turn; the high-score table's names are taken.
    game.click(500, 470);
    ASSERT_TRUE(game.stepUntil(D::PROFILE));
    ASSERT_TRUE(Config::scores && Config::scores->valueExists("tobbel"));
    struct Attempt {
        const char* name;
        const char* rule;
    };
    for (const Attempt& a : {Attempt{"", "validation2"}, Attempt{"   ", "validation2"}, Attempt{"Bob!", "validation3"},
                             Attempt{"Tobbel", "validation1"}}) {
        EXPECT_EQ(tryName(a.name), text(a.rule)) << "'" << a.name << "'";
        EXPECT_EQ(game.state(), D::PROFILE);
    }
    shoot();
    EXPECT_TRUE(kxtest::savedProfileNames(game).empty());
    EXPECT_EQ(tryName("Bob"), "");

    // The mode choice: the story is open and announced by a box, the other modes locked.
    ASSERT_TRUE(game.stepUntil(D::SUBMENU));
    EXPECT_EQ(kxtest::savedProfileNames(game), std::vector<std::string>{"Bob"});
    auto& choice = screen<kx::SubMenuState>(D::SUBMENU);
    EXPECT_FALSE(choice.match3Button().locked);
    EXPECT_TRUE(choice.endurButton().locked && choice.puzzleButton().locked);
    EXPECT_EQ(kxtest::currentBoxKey(), D::MATCH3);
    game.step(40);
    shoot();
    closeBoxes();
    shoot();

    // Back on the menu, play now leads straight to the mode choice, without a box this time.
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MENU));
    game.click(500, 470);
    ASSERT_TRUE(game.stepUntil(D::SUBMENU));
    EXPECT_EQ(Config::curMsg, nullptr);
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MENU));

    // Options: effects a step down, music a step up, custom cursors on; "ok" saves them.
    game.click(500, 535);
    ASSERT_TRUE(game.stepUntil(D::OPTIONS));
    game.click(301, 253);
    game.step(2);
    game.click(724, 253);
    game.step(2);
    game.click(520, 397);
    game.step(30);
    shoot();
    game.click(507, 580);
    ASSERT_TRUE(game.stepUntil(D::MENU));
    kx::Option saved = kx::Options(game.userFolder().string()).getOptions();
    EXPECT_EQ(saved.volume_sfx, 0.6f);
    EXPECT_EQ(saved.volume_music, 0.8f);
    EXPECT_TRUE(saved.customCursors);
    EXPECT_FALSE(saved.windowMode);

    // A second and a third profile through the list; a name in use is refused, whatever its letter case.
    for (const char* name : {"Cat", "Dan"}) {
        game.click(512, 50);
        ASSERT_TRUE(game.stepUntil(D::PROFILES));
        game.click(512, 580);
        ASSERT_TRUE(game.stepUntil(D::PROFILE));
        EXPECT_EQ(tryName("BOB"), text("validation1"));
        EXPECT_EQ(tryName(name), "");
        ASSERT_TRUE(game.stepUntil(D::SUBMENU));
        EXPECT_EQ(kxtest::currentBoxKey(), D::MATCH3) << name;
        closeBoxes();
        game.key(tavix::Input::KEY_ESCAPE);
        ASSERT_TRUE(game.stepUntil(D::MENU));
    }
    EXPECT_EQ(kxtest::savedProfileNames(game), (std::vector<std::string>{"Bob", "Cat", "Dan"}));

    // Cat is deleted with a double click on "ok": exactly one profile goes.
    game.click(512, 50);
    ASSERT_TRUE(game.stepUntil(D::PROFILES));
    shoot();
    game.click(733, 320);
    ASSERT_TRUE(game.stepUntil(D::DELETE));
    shoot();
    game.click(392, 405);
    game.step();
    game.click(392, 405);
    ASSERT_TRUE(game.stepUntil(D::PROFILES));
    EXPECT_EQ(kxtest::savedProfileNames(game), (std::vector<std::string>{"Bob", "Dan"}));
    shoot();

    // No profile is current after a delete: play leads to the list, where Bob's row plays.
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MENU));
    game.click(500, 470);
    ASSERT_TRUE(game.stepUntil(D::PROFILES));
    game.click(695, 192);
    ASSERT_TRUE(game.stepUntil(D::SUBMENU));
    EXPECT_EQ(Config::profiles->getDefault()->name, "Bob");
    EXPECT_EQ(Config::curMsg, nullptr);

    // The story mode leads to the world map (its introduction is read), the first zone to its map, the first
    // ticket through the loading card into the level.
    game.click(512, 245);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
    EXPECT_EQ(Config::MODUS, D::MATCH3);
    closeBoxes();
    game.step(30);
    shoot();
    game.click(279, 533);
    ASSERT_TRUE(game.stepUntil(D::ZONE_STATE));
    game.step(30);
    shoot();
    game.click(413, 391);
    ASSERT_TRUE(game.stepUntil(D::MATCH3, 1200));
    closeBoxes();
    // A tutorial page may come up once the board has settled.
    game.step(120);
    closeBoxes();
    shoot();
    auto& level = screen<kx::Match3>(D::MATCH3);
    const kx::Board* board = level.board();
    ASSERT_NE(board, nullptr);
    kx::Statistics& stats = kx::Statistics::getInstance();
    ASSERT_TRUE(stats.stopWatch_);
    EXPECT_TRUE(stats.stopWatch_->running);

    // P pauses; Escape comes back to the same board, resumed rather than started again.
    game.key(tavix::Input::KEY_P);
    ASSERT_TRUE(game.stepUntil(D::PAUSED));
    EXPECT_EQ(screen<kx::PauseState>(D::PAUSED).getPauseTxt(), Config::getInstance().getParticle("l_txt_paused.png"));
    EXPECT_FALSE(stats.stopWatch_->running) << "the play-time clock stops";
    game.step(20);
    shoot();
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MATCH3));
    EXPECT_EQ(level.board(), board);
    EXPECT_TRUE(stats.stopWatch_->running);

    // Held, P pauses once: the pause screen stays up while it is held and after it comes up; a second
    // press resumes.
    game.pressKey(tavix::Input::KEY_P);
    std::vector<D> changes;
    D shown = game.state();
    for (int frame = 0; frame < 160; frame++) {
        game.step();
        if (game.state() != shown) changes.push_back(shown = game.state());
    }
    game.releaseKey(tavix::Input::KEY_P);
    game.step(10);
    EXPECT_EQ(changes, std::vector<D>{D::PAUSED});
    game.key(tavix::Input::KEY_P);
    ASSERT_TRUE(game.stepUntil(D::MATCH3));
    EXPECT_EQ(level.board(), board);
    EXPECT_EQ(Config::MUSIC_ID, "ZONE0");

    // Back over both maps and the mode choice to the menu, and out through its exit question: the loop ends
    // with no file written.
    game.click(960, 704);
    ASSERT_TRUE(game.stepUntil(D::ZONE_STATE));
    for (D back : {D::MAP_STATE, D::SUBMENU, D::MENU}) {
        game.key(tavix::Input::KEY_ESCAPE);
        ASSERT_TRUE(game.stepUntil(back)) << back.name();
    }
    game.click(500, 655);
    ASSERT_TRUE(game.stepUntil(D::EXIT));
    shoot();
    auto profilesBefore = kxtest::readFile(game.userFolder() / "profiles.dat");
    game.click(392, 405);
    for (int frames = 0; game.container().running() && frames < 60; frames++) game.step();
    EXPECT_FALSE(game.container().running());
    EXPECT_EQ(game.state(), D::QUIT);
    EXPECT_EQ(kxtest::readFile(game.userFolder() / "profiles.dat"), profilesBefore);
}

}  // namespace
