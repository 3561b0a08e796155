// The mode choice in the running game: which modes are open, the box that announces the story mode, what
// a box up blocks, and Escape with a box up.
#include <gtest/gtest.h>

#include "kx/data/Config.h"
#include "kx/states/submenus/SubMenuState.h"
#include "org/brenlo/tavix/Input.h"
#include "support/GameDriver.h"
#include "support/MenuSteps.h"

namespace {

using kx::Config;
using kx::D;
using kxtest::GameDriver;

// Centres of the mode buttons, of "menu" and of a message box's button.
constexpr int PUZZLE[] = {216, 245}, STORY[] = {512, 245}, ENDUR[] = {809, 245}, MENU[] = {512, 625};
constexpr int BOX_OK[] = {522, 620};

class SubMenuStateGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::MODUS = D::NULL_;
        ASSERT_TRUE(game.stepUntil(D::MENU));
    }
    void TearDown() override { Config::MODUS = D::NULL_; }

    kx::SubMenuState& screen() { return dynamic_cast<kx::SubMenuState&>(*game.game().getState(D::SUBMENU)); }
    /// The main menu's play button, with a current profile.
    void play() {
        game.click(500, 470);
        ASSERT_TRUE(game.stepUntil(D::SUBMENU));
    }
    void escapeToMenu() {
        game.key(tavix::Input::KEY_ESCAPE);
        ASSERT_TRUE(game.stepUntil(D::MENU));
    }
    static std::vector<std::string> queue() {
        std::vector<std::string> entries;
        for (int i = 0; i < Config::profiles->messagCount(); i++) entries.push_back(Config::profiles->getMessage(i));
        return entries;
    }

    GameDriver game;
};

TEST_F(SubMenuStateGLTest, TheFirstEntryOpensTheStoryWithABoxThatBlocksClicksButNotEscapeAndComesBackUntilClosed) {
    Config::profiles->add("Ann", 1);
    play();
    kx::SubMenuState& choice = screen();
    EXPECT_FALSE(choice.match3Button().locked);
    EXPECT_TRUE(choice.endurButton().locked);
    EXPECT_TRUE(choice.puzzleButton().locked);
    EXPECT_TRUE(Config::profiles->getDefault()->games.contains(D::MATCH3.idx));
    EXPECT_TRUE(kx::Profiles(game.userFolder().string()).getProfiles()[0]->games.contains(D::MATCH3.idx));
    EXPECT_EQ(kxtest::currentBoxKey(), D::MATCH3);
    game.step(40);
    game.screenshot("submenu", 1);

    // With the box up neither the open mode nor "menu" does anything.
    for (const int* at : {STORY, MENU}) {
        game.click(at[0], at[1]);
        game.step(30);
        EXPECT_EQ(game.state(), D::SUBMENU);
        EXPECT_FALSE(game.game().transitioning());
    }
    EXPECT_EQ(Config::MODUS, D::NULL_);

    // Escape leaves anyway: the box goes and its message stays queued. The picture buttons of the other
    // screens, which a box left up would block, work: the options' volume arrow.
    escapeToMenu();
    EXPECT_EQ(Config::curMsg, nullptr);
    EXPECT_EQ(queue(), std::vector<std::string>{"GAMES~MATCH3"});
    game.click(500, 535);
    ASSERT_TRUE(game.stepUntil(D::OPTIONS));
    game.click(301, 253);
    game.step(2);
    EXPECT_FLOAT_EQ(Config::options->getOptions().volume_sfx, 0.7f);
    escapeToMenu();
    EXPECT_FLOAT_EQ(Config::options->getOptions().volume_sfx, 0.6f);

    // The next entry raises the box again; its button closes it for good.
    play();
    EXPECT_EQ(kxtest::currentBoxKey(), D::MATCH3);
    game.step(30);
    game.click(BOX_OK[0], BOX_OK[1]);
    game.step(40);
    EXPECT_EQ(Config::curMsg, nullptr);
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(game.state(), D::SUBMENU);
    escapeToMenu();
    play();
    EXPECT_EQ(Config::curMsg, nullptr);
    game.screenshot("submenu", 2);

    // Locked modes do nothing; the open one sets the mode and moves to the world map.
    for (const int* at : {PUZZLE, ENDUR}) {
        game.click(at[0], at[1]);
        game.step(30);
        EXPECT_EQ(game.state(), D::SUBMENU);
        EXPECT_EQ(Config::MODUS, D::NULL_);
    }
    game.click(STORY[0], STORY[1]);
    game.step();
    EXPECT_EQ(Config::MODUS, D::MATCH3);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
}

TEST_F(SubMenuStateGLTest, AModeOpenedDuringPlayShowsOpenOnTheNextEntryAndMenuLeadsBack) {
    Config::profiles->add("Bo", 2);
    Config::profiles->openGame(D::MATCH3);
    Config::profiles->openGame(D::ENDUR);
    Config::profiles->clearMessages();
    play();
    EXPECT_EQ(Config::curMsg, nullptr);
    EXPECT_FALSE(screen().match3Button().locked);
    EXPECT_FALSE(screen().endurButton().locked);
    EXPECT_TRUE(screen().puzzleButton().locked);
    game.click(MENU[0], MENU[1]);
    ASSERT_TRUE(game.stepUntil(D::MENU));

    Config::profiles->openGame(D::PUZZLE);
    Config::profiles->clearMessages();
    play();
    EXPECT_FALSE(screen().puzzleButton().locked);
    game.step(2);
    game.screenshot("submenu", 3);
    game.click(ENDUR[0], ENDUR[1]);
    game.step();
    EXPECT_EQ(Config::MODUS, D::ENDUR);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
}

TEST_F(SubMenuStateGLTest, AClickWhileTheScreenStillMovesInChangesNothing) {
    Config::profiles->add("Cy", 3);
    Config::profiles->openGame(D::MATCH3);
    Config::profiles->clearMessages();
    // The pointer rests on the story button while the panels open over the screen.
    game.moveMouse(500, 470);
    game.step();
    game.pressMouse();
    game.step();
    game.releaseMouse();
    int frames = 0;
    while (!(game.state() == D::SUBMENU && game.game().transitioning()) && frames++ < 120) game.step();
    ASSERT_TRUE(game.game().transitioning());
    game.moveMouse(STORY[0], STORY[1]);
    game.step();
    game.pressMouse();
    game.step();
    game.releaseMouse();
    EXPECT_TRUE(game.game().transitioning());
    ASSERT_TRUE(game.stepUntil(D::SUBMENU));
    game.step(10);
    EXPECT_EQ(Config::MODUS, D::NULL_);
    EXPECT_EQ(game.state(), D::SUBMENU);
}

TEST_F(SubMenuStateGLTest, WithoutACurrentProfileEveryModeIsLockedAndNoBoxComes) {
    Config::profiles->add("Dee", 4);
    Config::options->setDefaultProfile(-1);
    auto before = Config::profiles->getProfiles()[0]->games.size();
    game.game().enterState(D::SUBMENU);
    ASSERT_TRUE(game.stepUntil(D::SUBMENU));
    game.step(2);
    EXPECT_TRUE(screen().match3Button().locked);
    EXPECT_TRUE(screen().endurButton().locked);
    EXPECT_TRUE(screen().puzzleButton().locked);
    EXPECT_EQ(Config::curMsg, nullptr);
    EXPECT_EQ(Config::profiles->getProfiles()[0]->games.size(), before);
}

}  // namespace
