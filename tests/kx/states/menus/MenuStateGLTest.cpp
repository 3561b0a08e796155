// The main menu and its backdrop in the running game: the welcome and completion lines for each
// situation of the profiles, where play leads, Escape, and the backdrop that carries on between screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "kx/data/Config.h"
#include "kx/data/Dictionary.h"
#include "kx/states/layout/ImageView.h"
#include "kx/states/menus/GMenuContext.h"
#include "kx/states/menus/MenuState.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/Input.h"
#include "support/GameDriver.h"
#include "support/ScreenPixels.h"

namespace kx {
namespace {

std::string text(const std::string& id) { return Dictionary::getInstance().get(id).value_or(""); }

using Pixel = std::array<std::uint8_t, 4>;

/// A pixel of a screen read back by kxtest::drawnScreen (rows bottom up), x and y from the top left.
Pixel at(const std::vector<std::uint8_t>& screen, int x, int y) {
    const std::size_t i = (std::size_t(767 - y) * 1024 + std::size_t(x)) * 4;
    return {screen[i], screen[i + 1], screen[i + 2], screen[i + 3]};
}

bool near(const Pixel& a, const Pixel& b) {
    for (int i = 0; i < 3; i++)
        if (std::abs(int(a[i]) - int(b[i])) > 2) return false;
    return true;
}

std::string show(const Pixel& p) {
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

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
    EXPECT_NEAR(cloud1.x, -float(cloud1.getImage()->getWidth()) + 9 * 0.3f, 0.01f);
    EXPECT_EQ(cloud1.y, y);
    EXPECT_NEAR(backdrop.sun->getRotation() - sun, 1.0f, 0.01f);

    // Spots on the hills of the top picture that neither screen covers, nor a flame in front of it, nor the
    // panels in the first and last frames of the move, read against each picture drawn alone.
    const std::pair<int, int> spots[] = {{150, 650}, {850, 640}, {200, 660}};
    tavix::Graphics& g = *game.container().getGraphics();
    const auto topAlone = kxtest::drawnScreen(g, [] { Config::getInstance().getImage("BG_MENU_TOP")->draw(0, 0); });
    const auto bottomAlone =
        kxtest::drawnScreen(g, [] { Config::getInstance().getImage("BG_MENU_BOTTOM")->draw(0, 0); });
    for (auto [x, y] : spots) ASSERT_FALSE(near(at(topAlone, x, y), at(bottomAlone, x, y))) << x << "," << y;
    // What the last frame shows at every spot: "top" or "bottom", else what each spot shows.
    auto shown = [&] {
        std::vector<std::string> seen;
        for (auto [x, y] : spots) {
            const Pixel p = game.pixel(x, y);
            const std::string other = std::to_string(x) + "," + std::to_string(y) + " " + show(p);
            seen.push_back(near(p, at(topAlone, x, y)) ? "top" : near(p, at(bottomAlone, x, y)) ? "bottom" : other);
        }
        if (std::all_of(seen.begin(), seen.end(), [&](const std::string& s) { return s == seen[0]; })) return seen[0];
        std::string all;
        for (const std::string& s : seen) all += s + "; ";
        return all;
    };
    game.step();
    EXPECT_EQ(shown(), "top");

    // A menu move: the options button, whose click starts the move in its draw. From the next frame, the
    // first of the closing panels, the top picture is gone.
    game.click(500, 530);
    while (!game.game().transitioning() && game.frames() < 1000) game.step();
    ASSERT_TRUE(game.game().transitioning());
    EXPECT_EQ(shown(), "top");
    game.step();
    EXPECT_FALSE(backdrop.drawFront);
    EXPECT_EQ(shown(), "bottom");
    game.step();
    EXPECT_EQ(shown(), "bottom");
    float during = cloud1.x;
    game.step(3);
    EXPECT_EQ(cloud1.x, during) << "the backdrop stands still while no screen updates it";
    // The panels open on the options screen; its last frame with the panels still shows no top picture.
    while (game.state() != D::OPTIONS && game.frames() < 1000) game.step();
    std::string lastDuringTheMove;
    while (game.game().transitioning() && game.frames() < 1000) {
        lastDuringTheMove = shown();
        game.step();
    }
    EXPECT_EQ(lastDuringTheMove, "bottom");
    ASSERT_TRUE(game.stepUntil(D::OPTIONS));
    EXPECT_TRUE(backdrop.drawFront);
    EXPECT_EQ(shown(), "top");
    // The options screen carries the same backdrop on.
    float arrived = cloud1.x;
    game.step(5);
    EXPECT_NEAR(cloud1.x, arrived + 5 * 0.3f, 0.01f);
}

}  // namespace
}  // namespace kx
