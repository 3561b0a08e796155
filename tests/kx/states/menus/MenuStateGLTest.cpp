// The main menu and its backdrop in the running game: the welcome and completion lines for each
// situation of the profiles, where play leads, Escape, and the backdrop that carries on between screens.
#include <gtest/gtest.h>

#include "kx/data/Config.h"
#include "kx/data/Dictionary.h"
#include "kx/states/layout/ImageView.h"
#include "kx/states/menus/GMenuContext.h"
#include "kx/states/menus/MenuState.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/Input.h"
#include "support/GameDriver.h"

namespace kx {
namespace {

std::string text(const std::string& id) { return Dictionary::getInstance().get(id).value_or(""); }

class MenuStateGLTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.stepUntil(D::MENU)); }

    MenuState& menu() { return dynamic_cast<MenuState&>(*game.game().getState(D::MENU)); }
    // The menu entered again, as after coming back from another screen.
    void reenter() { menu().enter(game.container(), game.game()); }
    // Clicks play and lets the menu move run.
    D play() {
        game.click(500, 470);
        game.step(120);
        return game.state();
    }

    kxtest::GameDriver game;
};

TEST_F(MenuStateGLTest, WithNoProfileTheMenuAsksForOneAndPlayMakesOne) {
    EXPECT_EQ(menu().profilesButton().getLabel().getText(), text("welcome") + ", " + text("user_new"));
    EXPECT_EQ(menu().titleLabel().getText(), "");
    game.step(2);
    game.screenshot("menu", 1);
    // The backdrop covers the screen.
    for (auto [x, y] : {std::pair{5, 760}, std::pair{1019, 5}, std::pair{512, 700}}) {
        auto px = game.pixel(x, y);
        EXPECT_GT(px[0] + px[1] + px[2], 0) << x << "," << y;
    }
    EXPECT_EQ(play(), D::PROFILE);
}

TEST_F(MenuStateGLTest, TheWelcomeLineLeadsToANewProfileWhenThereIsNone) {
    game.click(512, 42);
    game.step(120);
    EXPECT_EQ(game.state(), D::PROFILE) << "no profile yet: a new one";
}

TEST_F(MenuStateGLTest, WithProfilesButNoDefaultPlayLeadsToTheList) {
    Config::profiles->add("Ann", 1);
    Config::options->setDefaultProfile(-1);
    reenter();
    EXPECT_EQ(menu().profilesButton().getLabel().getText(), text("welcome") + ", " + text("user_change"));
    EXPECT_EQ(menu().titleLabel().getText(), "");
    EXPECT_EQ(play(), D::PROFILES);
}

TEST_F(MenuStateGLTest, WithADefaultProfilePlayLeadsToTheModeChoice) {
    Config::profiles->add("Bo", 2);
    reenter();
    EXPECT_EQ(menu().profilesButton().getLabel().getText(), text("welcome") + " Bo, " + text("user_change"));
    EXPECT_EQ(menu().titleLabel().getText(), "0% " + text("completed"));
    game.step(2);
    game.screenshot("menu", 2);
    EXPECT_EQ(play(), D::SUBMENU);
}

TEST_F(MenuStateGLTest, AWideNameIsCutSoTheWelcomeLineFitsItsButton) {
    // Ten of the widest letter a name may hold, and a name that fits whole.
    Config::profiles->add("WWWWWWWWWW", 2);
    reenter();
    std::string line = menu().profilesButton().getLabel().getText();
    EXPECT_EQ(line.rfind(text("welcome") + " WWW", 0), 0u) << line;
    EXPECT_NE(line.find("...,"), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - text("user_change").size()), text("user_change"));
    for (const char* face : {"fMOn25", "fMOff25"}) {
        EXPECT_LE(Config::getInstance().getFont(face)->getWidth(line), MenuState::WELCOME_WIDTH) << face << ": " << line;
    }
    Config::options->setDefaultProfile(-1);
    Config::profiles->add("Jo Smith", 3);
    reenter();
    EXPECT_EQ(menu().profilesButton().getLabel().getText(), text("welcome") + " Jo Smith, " + text("user_change"));
}

TEST_F(MenuStateGLTest, ADefaultIndexWhoseProfileIsGoneCountsAsNone) {
    Config::profiles->add("Cy", 3);
    Config::options->setDefaultProfile(4);
    reenter();
    EXPECT_EQ(menu().profilesButton().getLabel().getText(), text("welcome") + ", " + text("user_change"));
    EXPECT_EQ(play(), D::PROFILES);
}

TEST_F(MenuStateGLTest, EscapeOpensTheExitScreenAtOnce) {
    game.key(tavix::Input::KEY_ESCAPE);
    game.step(2);
    EXPECT_EQ(game.state(), D::EXIT);
    EXPECT_FALSE(game.game().transitioning());
}

TEST_F(MenuStateGLTest, TheBackdropCarriesOnAndHidesItsTopPictureWhileThePanelsMove) {
    GMenuContext& backdrop = GMenuContext::getInstance();
    ASSERT_TRUE(backdrop.isInitialized());
    ASSERT_EQ(backdrop.getBlocks().size(), 14u);
    ASSERT_EQ(backdrop.getClouds().size(), 6u);
    const PauseBlock* firstBlock = backdrop.getBlocks()[0].get();
    backdrop.init();
    EXPECT_EQ(backdrop.getBlocks()[0].get(), firstBlock) << "a second init rebuilds nothing";

    // Clouds step per update and wrap to minus their width, keeping their height.
    ImageView& cloud1 = *backdrop.getClouds()[0];
    cloud1.x = 1023.9f;
    float y = cloud1.y;
    float sun = backdrop.sun->getRotation();
    game.step(10);
    EXPECT_NEAR(cloud1.x, -300.0f + 9 * 0.3f, 0.01f);
    EXPECT_EQ(cloud1.y, y);
    EXPECT_NEAR(backdrop.sun->getRotation() - sun, 1.0f, 0.01f);

    // A menu move: the options button.
    game.click(500, 530);
    game.step(3);
    EXPECT_TRUE(game.game().transitioning());
    EXPECT_FALSE(backdrop.drawFront);
    float during = cloud1.x;
    game.step(3);
    EXPECT_EQ(cloud1.x, during) << "the backdrop stands still while no screen updates it";
    ASSERT_TRUE(game.stepUntil(D::OPTIONS));
    EXPECT_TRUE(backdrop.drawFront);
    // The options screen carries the same backdrop on.
    float arrived = cloud1.x;
    game.step(5);
    EXPECT_NEAR(cloud1.x, arrived + 5 * 0.3f, 0.01f);
}

}  // namespace
}  // namespace kx
