// Every press acts, and acts once, played through the game driver as a player with a touchpad or a fast
// mouse would: press and release inside one frame (a tap), a press held over many frames, two presses in one
// frame, keys tapped and held, and double clicks on a box's button over a button and over the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kx/data/Config.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/games/Board.h"
#include "kx/games/match3/Match3.h"
#include "kx/states/menus/OptionsState.h"
#include "kx/states/menus/ProfilesState.h"
#include "kx/states/messages/MessageBox.h"
#include "org/brenlo/tavix/Input.h"
#include "support/GameDriver.h"
#include "support/SoundLog.h"

namespace {

using kx::Config;
using kx::D;
using kxtest::GameDriver;
using tavix::Input;

template <typename T>
T& screen(GameDriver& game, D id) {
    return dynamic_cast<T&>(*game.game().getState(id));
}

/// The subject of the box now showing; "" without one.
std::string currentBox() {
    if (!Config::curMsg) return "";
    auto box = std::dynamic_pointer_cast<kx::MessageBox>(Config::curMsg);
    return box ? box->getKey().name() : "?";
}

/// How the pointer's button is worked on one spot.
enum class Way { TAP, HELD, TWO_IN_ONE_FRAME, DOUBLE_CLICK };

const char* name(Way way) {
    switch (way) {
        case Way::TAP: return "tap";
        case Way::HELD: return "held";
        case Way::TWO_IN_ONE_FRAME: return "two presses in one frame";
        case Way::DOUBLE_CLICK: return "double click";
    }
    return "?";
}

/// A new player with a current profile, on the main menu.
class QuickPressesGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.stepUntil(D::MENU));
        Config::profiles->add("Bob", 2);
    }
    void TearDown() override {
        Config::MODUS = D::NULL_;
        Config::curMsg = nullptr;
    }

    /// Works the button at (x, y) and runs the frame that sees it.
    void press(Way way, int x, int y) {
        switch (way) {
            case Way::TAP: game.tap(x, y); break;
            case Way::HELD:
                game.moveMouse(x, y);
                game.pressMouse();
                game.step(30);
                game.releaseMouse();
                break;
            case Way::TWO_IN_ONE_FRAME:
                game.tap(x, y);
                game.tap(x, y);
                break;
            case Way::DOUBLE_CLICK:
                game.tap(x, y);
                game.step(6);
                game.tap(x, y);
                break;
        }
        game.step();
    }

    /// Waits for the box to fade in, then taps its button until it has gone.
    void closeBox() {
        for (int i = 0; i < 40 && Config::curMsg; i++) {
            game.step(40);
            game.tap(520, 620);
            game.step(40);
        }
        ASSERT_EQ(Config::curMsg, nullptr) << "the box would not close";
    }

    /// Into the first level of the story, its opening boxes read.
    void intoFirstLevel() {
        auto profile = Config::profiles->getDefault();
        profile->story.add(D::CONV_INTRO_MATCH3.idx);
        Config::MODUS = D::MATCH3;
        game.game().enterState(D::MAP_STATE);
        ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
        game.tap(279, 533);
        ASSERT_TRUE(game.stepUntil(D::ZONE_STATE));
        game.tap(413, 391);
        ASSERT_TRUE(game.stepUntil(D::MATCH3, 1200));
        closeBox();
        // A tutorial page may come up once the board has settled.
        game.step(120);
        closeBox();
        game.step(30);
        ASSERT_NE(level().board(), nullptr);
    }
    kx::Match3& level() { return screen<kx::Match3>(game, D::MATCH3); }
    kx::Board& board() { return *level().board(); }
    /// Waits until the board takes clicks again.
    void settle() {
        for (int i = 0; i < 600 && board().STATE != kx::Board::State::NULL_; i++) game.step();
        game.step(5);
        ASSERT_EQ(board().STATE, kx::Board::State::NULL_);
    }
    /// The first cell, in board order, whose centre lies inside the box and whose right-hand neighbour stands.
    int cellInside(float left, float top, float right, float bottom) {
        for (int i = 0; i + 1 < kx::Board::size; i++) {
            auto c = board().cell(i), n = board().cell(i + 1);
            if (!c || !n || c->wall || n->wall || c->chained || n->chained || (i + 1) % 20 == 0) continue;
            if (c->x + 25 > left && c->x + 25 < right && c->y + 25 > top && c->y + 25 < bottom) return i;
        }
        return -1;
    }
    int centreX(int i) { return int(board().cell(i)->x) + 25; }
    int centreY(int i) { return int(board().cell(i)->y) + 25; }

    GameDriver game;
};

TEST_F(QuickPressesGLTest, EveryKindOfButtonActsOnceOnATapWithNoFrameBeforeIt) {
    kxtest::SoundLog sounds;
    struct Row {
        const char* kind;
        int x, y;
        D from, to;
    };
    // In order, each tap leading to the screen of the next row.
    const Row rows[] = {
        {"TextButton (the menu's play)", 500, 470, D::MENU, D::SUBMENU},
        {"GameButton (the story mode)", 512, 245, D::SUBMENU, D::MAP_STATE},
        {"ZoneButton (the first zone)", 279, 533, D::MAP_STATE, D::ZONE_STATE},
        {"LevelButton (the first ticket)", 413, 391, D::ZONE_STATE, D::LOADING},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        ASSERT_TRUE(game.stepUntil(row.from));
        // The boxes of a new player (the new mode, the map's introduction) are read first.
        closeBox();
        game.step(5);
        int clicks = sounds.count("CLICK");
        game.tap(row.x, row.y);
        game.step();
        EXPECT_EQ(sounds.count("CLICK"), clicks + 1);
        ASSERT_TRUE(game.stepUntil(row.to));
    }

    // MenuButton (the map's help) and ImageButton (the help's way back, the level's pause and the pause
    // screen's arrow).
    ASSERT_TRUE(game.stepUntil(D::MATCH3, 1200));
    closeBox();
    game.tap(58, 50);
    game.step();
    ASSERT_TRUE(game.stepUntil(D::PAUSED));
    game.tap(542, 464);
    game.step();
    ASSERT_TRUE(game.stepUntil(D::MATCH3));
    game.tap(960, 704);
    ASSERT_TRUE(game.stepUntil(D::ZONE_STATE));
    game.key(Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
    game.tap(590, 680);
    ASSERT_TRUE(game.stepUntil(D::TUTORIAL));
    game.key(Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));

    // CheckButton (the options' custom cursors): a tap flips it once.
    game.game().enterState(D::OPTIONS);
    ASSERT_TRUE(game.stepUntil(D::OPTIONS));
    kx::OptionsState& options = screen<kx::OptionsState>(game, D::OPTIONS);
    const bool checked = options.cursorBox().isChecked();
    game.tap(520, 397);
    game.step(30);
    EXPECT_NE(options.cursorBox().isChecked(), checked);
}

TEST_F(QuickPressesGLTest, AnArrowStepsOncePerPressHoweverItIsPressed) {
    game.game().enterState(D::PROFILE);
    ASSERT_TRUE(game.stepUntil(D::PROFILE));
    kx::ProfileState& profile = screen<kx::ProfileState>(game, D::PROFILE);
    struct Row {
        Way way;
        int steps;
    } rows[] = {{Way::TAP, 1}, {Way::HELD, 1}, {Way::TWO_IN_ONE_FRAME, 2}, {Way::DOUBLE_CLICK, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(name(row.way));
        int before = profile.getAvatar();
        press(row.way, 721, 334);
        game.step(3);
        EXPECT_EQ(profile.getAvatar(), (before + row.steps) % kx::ProfileState::AVATARS);
    }
    // A press outside dragged onto the arrow does nothing.
    int before = profile.getAvatar();
    game.moveMouse(600, 334);
    game.pressMouse();
    game.step();
    game.moveMouse(721, 334);
    game.step(10);
    game.releaseMouse();
    game.step(3);
    EXPECT_EQ(profile.getAvatar(), before);
}

TEST_F(QuickPressesGLTest, AScreenChangesOnceWhateverThePressesAndEscapeLeavesOneScreenPerPress) {
    // Ways of pressing the story mode: each opens the map once, and the press never reaches the map.
    Config::profiles->getDefault()->story.add(D::CONV_INTRO_MATCH3.idx);
    for (Way way : {Way::TAP, Way::HELD, Way::TWO_IN_ONE_FRAME, Way::DOUBLE_CLICK}) {
        SCOPED_TRACE(name(way));
        game.game().enterState(D::SUBMENU);
        ASSERT_TRUE(game.stepUntil(D::SUBMENU));
        closeBox();
        game.step(5);
        press(way, 512, 245);
        ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
        game.step(60);
        EXPECT_EQ(game.state(), D::MAP_STATE);
    }
    // Escape, tapped or held for 60 frames, goes back one screen.
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "Escape held" : "Escape tapped");
        game.tap(279, 533);
        ASSERT_TRUE(game.stepUntil(D::ZONE_STATE));
        game.pressKey(Input::KEY_ESCAPE);
        if (!held) game.releaseKey(Input::KEY_ESCAPE);
        game.step(60);
        game.releaseKey(Input::KEY_ESCAPE);
        game.step(30);
        EXPECT_EQ(game.state(), D::MAP_STATE);
        EXPECT_FALSE(game.game().transitioning());
    }
}

TEST_F(QuickPressesGLTest, ADoubleClickOnABoxButtonClosesTheBoxAndNothingBeneath) {
    // The new mode's box: its "next" lies over the mode choice's "menu".
    for (Way way : {Way::DOUBLE_CLICK, Way::TWO_IN_ONE_FRAME}) {
        SCOPED_TRACE(name(way));
        Config::profiles->addMessage(D::GAMES, D::PUZZLE);
        game.game().enterState(D::SUBMENU);
        ASSERT_TRUE(game.stepUntil(D::SUBMENU));
        ASSERT_NE(Config::curMsg, nullptr);
        game.step(40);
        press(way, 522, 620);
        game.step(60);
        EXPECT_EQ(Config::curMsg, nullptr);
        EXPECT_EQ(game.state(), D::SUBMENU);
        EXPECT_FALSE(game.game().transitioning());
    }
}

TEST_F(QuickPressesGLTest, EscapeOnTheMapDuringItsIntroductionTakesTheConversationAway) {
    // The mode choice's own box (the story mode opened) has been read.
    Config::profiles->openGame(D::MATCH3);
    Config::profiles->clearMessages();
    Config::MODUS = D::MATCH3;
    game.game().enterState(D::MAP_STATE);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
    ASSERT_EQ(currentBox(), "CONV_INTRO_MATCH3");
    game.step(30);
    game.key(Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::SUBMENU));
    EXPECT_EQ(currentBox(), "");
    game.step(60);
    EXPECT_EQ(currentBox(), "") << "nor does it come up on the mode choice";
    game.screenshot("quick-presses", 1);
    // The mode choice works: the story mode opens the map again, where the conversation was left.
    game.tap(512, 245);
    ASSERT_TRUE(game.stepUntil(D::MAP_STATE));
    game.step(30);
    EXPECT_EQ(currentBox(), "");
}

TEST_F(QuickPressesGLTest, BoardCellsTakeEveryPressOnceAndNothingThatABoxTook) {
    intoFirstLevel();
    settle();
    const int a = cellInside(14, 90, 1014, 740);
    ASSERT_GE(a, 0);
    const auto cellA = board().cell(a);

    // A tap selects, a second tap lets go; held over many frames it is selected once.
    game.tap(centreX(a), centreY(a));
    game.step();
    EXPECT_EQ(board().b1, cellA);
    game.tap(centreX(a), centreY(a));
    game.step();
    EXPECT_EQ(board().b1, nullptr);
    press(Way::HELD, centreX(a), centreY(a));
    EXPECT_EQ(board().b1, cellA);
    game.tap(centreX(a), centreY(a));
    game.step();
    EXPECT_EQ(board().b1, nullptr);

    // Two presses in one frame on two neighbours: both count, and the two swap.
    game.tap(centreX(a), centreY(a));
    game.tap(centreX(a + 1), centreY(a + 1));
    game.step();
    EXPECT_EQ(board().b1, cellA);
    EXPECT_EQ(board().b2, board().cell(a + 1));
    settle();

    // A box over the board: a double click on its button closes it, and the board takes no press from
    // before the box has gone, also none from the frame in which it goes.
    for (Way way : {Way::DOUBLE_CLICK, Way::TWO_IN_ONE_FRAME}) {
        SCOPED_TRACE(name(way));
        Config::profiles->addMessage(D::GAMES, D::PUZZLE);
        game.step(60);
        ASSERT_EQ(currentBox(), "PUZZLE");
        const int under = cellInside(373, 586, 671, 634);
        ASSERT_GE(under, 0) << "a cell under the box's button";
        press(way, centreX(under), centreY(under));
        for (int i = 0; i < 60 && Config::curMsg; i++) {
            game.tap(centreX(under), centreY(under));
            game.step();
        }
        EXPECT_EQ(Config::curMsg, nullptr);
        game.step(5);
        EXPECT_EQ(board().b1, nullptr);
        EXPECT_EQ(board().STATE, kx::Board::State::NULL_);
    }
}

TEST_F(QuickPressesGLTest, PPauseAndRActOncePerPressTappedOrHeld) {
    intoFirstLevel();
    settle();
    for (int key : {Input::KEY_P, Input::KEY_PAUSE}) {
        for (bool held : {false, true}) {
            SCOPED_TRACE(std::string(key == Input::KEY_P ? "P" : "Pause") + (held ? " held" : " tapped"));
            std::vector<D> shown;
            game.pressKey(key);
            if (!held) game.releaseKey(key);
            for (int i = 0; i < 60; i++) {
                game.step();
                if (shown.empty() || shown.back() != game.state()) shown.push_back(game.state());
            }
            game.releaseKey(key);
            game.step(30);
            EXPECT_EQ(shown, (std::vector<D>{D::MATCH3, D::PAUSED}));
            // A second press resumes.
            game.key(key);
            ASSERT_TRUE(game.stepUntil(D::MATCH3));
            game.step(10);
        }
    }
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "R held" : "R tapped");
        // Each restart enters the level again through a fade-in.
        int restarts = 0;
        bool fading = false;
        game.pressKey(Input::KEY_R);
        if (!held) game.releaseKey(Input::KEY_R);
        for (int i = 0; i < 90; i++) {
            if (i == 60) game.releaseKey(Input::KEY_R);
            game.step();
            if (game.game().transitioning() && !fading) restarts++;
            fading = game.game().transitioning();
        }
        EXPECT_EQ(restarts, 1);
        EXPECT_EQ(game.state(), D::MATCH3);
        closeBox();
        settle();
    }
}

}  // namespace
