// The message boxes in the running game: their fades and closing under fixed 16 ms frames, the award
// box's pulse and shines, the result rows, the conversation's reveal and layout, the tutorial pages, and
// what each kind looks like (a few pixels read back, and one picture each under build/screens/).
#include <gtest/gtest.h>

#include <cmath>

#include "kx/data/Config.h"
#include "kx/data/Dictionary.h"
#include "kx/data/Statistics.h"
#include "kx/states/layout/Achievement.h"
#include "kx/states/messages/AwardMsg.h"
#include "kx/states/messages/ResultMsg.h"
#include "kx/states/messages/StoryLineMsg.h"
#include "kx/states/messages/TutorMsg.h"
#include "kx/utils/NumberFormat.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/Input.h"
#include "support/FakeContainer.h"
#include "support/GameAtMenu.h"

namespace kx {
namespace {

// Stands in for the game object where a box acts on it: notes the levels it is asked to load, and runs in
// the shared game's container, whose input a going box takes the last presses from.
class LevelLog : public tavix::StateBasedGame {
public:
    explicit LevelLog(tavix::GameContainer& running) : StateBasedGame("boxes"), running(running) {
        level.LEVEL = D::LEVEL3;
        level.NEXT = D::LEVEL4;
    }
    void initStatesList(tavix::GameContainer&) override {}
    void loadLevel(D id, bool) override { loads.push_back(id); }
    tavix::GameContainer* getContainer() override { return &running; }
    std::vector<D> loads;

private:
    tavix::GameContainer& running;
};

class MessageBoxGLTest : public kxtest::GameAtMenu {
protected:
    void SetUp() override {
        Config::curMsg = nullptr;
        Config::profiles->clearMessages();
        Statistics::getInstance().reset();
        modus = Config::MODUS;
        Config::MODUS = D::MATCH3;
    }
    void TearDown() override {
        Config::curMsg = nullptr;
        Config::profiles->clearMessages();
        driver->moveMouse(0, 0);
        poll();
        Config::MODUS = modus;
        Statistics::getInstance().reset();
    }

    D modus = D::NULL_;


    // The box for the entry, made current as the screens do it.
    template <class Box>
    std::shared_ptr<Box> show(D kind, D what) {
        Config::profiles->addMessage(kind, what);
        Config::checkNewMessages(&container());
        auto box = std::dynamic_pointer_cast<Box>(Config::curMsg);
        EXPECT_TRUE(box) << kind.name() << "~" << what.name();
        return box;
    }
    // One frame as a screen runs its box: input, then update and draw, each through a reference of its own
    // (the box may remove itself).
    void frame(int delta = 16) {
        poll();
        if (auto current = Config::curMsg) current->update(container(), game, delta);
        draw();
    }
    void draw() {
        if (auto current = Config::curMsg) current->render(container(), *container().getGraphics());
    }
    // The pointer rests on the close button for a frame, then presses it for a frame.
    void pressButton(int x = 522, int y = 610) {
        driver->moveMouse(x, y);
        frame();
        driver->pressMouse();
        frame();
        driver->releaseMouse();
    }
    int updatesUntil(const std::function<bool()>& done, int delta = 16, int limit = 400) {
        int n = 0;
        while (!done() && n < limit) {
            frame(delta);
            ++n;
        }
        return n;
    }
    // The screen as the box leaves it, over black.
    std::filesystem::path picture(const std::string& name) {
        tavix::Graphics& g = *container().getGraphics();
        g.setBackground(tavix::Color(0.0f, 0.0f, 0.0f, 1.0f));
        g.clear();
        draw();
        return driver->screenshot(name, 1);
    }

    LevelLog game{container()};
};

TEST_F(MessageBoxGLTest, FadesInOver25FramesIgnoresItsButtonUntilThenAndClosesOnceAfterIt) {
    auto box = show<LevelClearedMsg>(D::CLEAR, D::LEVEL3);
    std::weak_ptr<LevelClearedMsg> watch = box;
    box.reset();
    int n = 0;
    for (; n < 10; ++n) frame();
    pressButton();  // two more frames, still fading in
    n += 2;
    EXPECT_FALSE(watch.lock()->isFadingOut()) << "the button does nothing while the box fades in";
    n += updatesUntil([&] { return !watch.lock()->isFadingIn(); });
    EXPECT_EQ(n, 25);
    EXPECT_EQ(watch.lock()->getAlpha(), 1.0f);

    pressButton();
    ASSERT_TRUE(watch.lock()->isFadingOut());
    // The press landed in the draw of the second of those frames; the fade-out runs from the next update.
    int out = updatesUntil([&] { return Config::curMsg == nullptr; });
    EXPECT_EQ(out, 32);  // 500 ms at 16 ms a frame
    EXPECT_TRUE(watch.expired()) << "the box went with its queue entry";
    EXPECT_EQ(Config::profiles->messagCount(), 0);
    EXPECT_EQ(game.loads, std::vector<D>{D::LEVEL4});
}

TEST_F(MessageBoxGLTest, APressOnTheFrameTheBoxGoesReachesNothingBeneath) {
    // A button of the screen beneath, drawn after the box's update as the heads-up display draws its own.
    auto clicks = std::make_shared<kxtest::Activations>();
    TextButton beneath(container(), "beneath", "fMOn35", "fMOff35", 40, 60, 200, 50, "CLICK", clicks);
    auto playFrame = [&] {
        poll();
        if (auto current = Config::curMsg) current->update(container(), game, 16);
        beneath.render(container(), *container().getGraphics());
        draw();
    };
    auto box = show<AchievementMsg>(D::ACHM, D::ACH_ZONE2);
    std::weak_ptr<AchievementMsg> watch = box;
    box.reset();
    for (int n = 0; n < 25; ++n) playFrame();
    ASSERT_FALSE(watch.lock()->isFadingIn());
    watch.lock()->close();
    // The fade-out's 32nd update ends the box: a press on that frame lands while the box is still up.
    for (int n = 0; n < 31; ++n) playFrame();
    ASSERT_FALSE(watch.expired());
    driver->tap(140, 75);
    playFrame();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(clicks->count, 0) << "the press of the box's last frame clicked the button beneath";
    // The next frame's press is the screen's own.
    driver->tap(140, 75);
    playFrame();
    EXPECT_EQ(clicks->count, 1);
}

TEST_F(MessageBoxGLTest, AFirstFrameOfNoTimeLeavesANewBoxUp) {
    auto box = show<GameOverEndurMsg>(D::GAME_OVER_ENDUR, D::LEVEL3);
    frame(0);
    frame(0);
    EXPECT_EQ(Config::curMsg, box);
    EXPECT_TRUE(game.loads.empty());
    // A game-over box, once closed, loads the same level again.
    updatesUntil([&] { return !box->isFadingIn(); });
    EXPECT_EQ(box->getRows()[2].first.getText(), Dictionary::getInstance().get("stat_cascade").value_or("") + " ");
    picture("box-gameover-endur");
    box->close();
    updatesUntil([&] { return Config::curMsg == nullptr; });
    EXPECT_EQ(game.loads, std::vector<D>{D::LEVEL3});
}

TEST_F(MessageBoxGLTest, AwardBoxesPulseTheirIconBetweenTurningShines) {
    auto box = show<AchievementMsg>(D::ACHM, D::ACH_ZONE2);
    ASSERT_TRUE(box->getIcon());
    EXPECT_EQ(box->getIcon(), Config::achMatch3.at("ACH2")->getImage());
    EXPECT_EQ(box->getTitle().getText(), Dictionary::getInstance().get(Config::achMatch3.at("ACH2")->getTextId()));
    EXPECT_EQ(box->getLine().getText(), Dictionary::getInstance().get("ach_unlocked"));
    float lo = 2.0f, hi = 2.0f;
    for (int i = 0; i < 60; ++i) {
        frame();
        lo = std::min(lo, box->getScale());
        hi = std::max(hi, box->getScale());
    }
    EXPECT_NEAR(box->getShineRotation(1), 6.0f, 0.01f);
    EXPECT_NEAR(box->getShineRotation(2), -12.0f, 0.01f);
    for (int i = 0; i < 200; ++i) {
        frame();
        lo = std::min(lo, box->getScale());
        hi = std::max(hi, box->getScale());
    }
    EXPECT_GT(lo, 1.847f);
    EXPECT_LT(hi, 2.153f);
    EXPECT_LT(lo, 1.86f);
    EXPECT_GT(hi, 2.14f);
    // The shine turns about the icon's centre.
    auto shine = Config::getInstance().getImage("MESSAGES", "SHINE");
    EXPECT_EQ(255 + shine->getWidth() / 2, 512);
    EXPECT_EQ(116 + shine->getHeight() / 2, 384);

    picture("box-achievement");
    auto veil = driver->pixel(60, 700);
    EXPECT_LT(veil[0], 60);
    EXPECT_GT(veil[2], veil[0]) << "the violet veil over black";
    auto panel = driver->pixel(300, 560);
    EXPECT_GT(int(panel[0]) + panel[1] + panel[2], int(veil[0]) + veil[1] + veil[2] + 30) << "the panel over the veil";
}

TEST_F(MessageBoxGLTest, AMissingBadgeShowsNoIconAndNoTitle) {
    auto box = show<AchievementMsg>(D::GLOB, D::LEVEL9);  // there is no "GLO9"
    EXPECT_FALSE(box->getIcon());
    EXPECT_EQ(box->getTitle().getText(), "");
    frame();
}

TEST_F(MessageBoxGLTest, ModeAndBonusBoxesFindTheirPictures) {
    auto mode = show<OpenGameMsg>(D::GAMES, D::PUZZLE);
    ASSERT_TRUE(mode->getIcon());
    EXPECT_EQ(mode->getIcon()->getWidth(), int(170 * 0.65f));
    EXPECT_EQ(mode->getTitle().getText(), Dictionary::getInstance().get("game2"));
    EXPECT_EQ(mode->getCaption().getText(), Dictionary::getInstance().get("game2_"));
    updatesUntil([&] { return !mode->isFadingIn(); });
    picture("box-opengame");
    Config::curMsg = nullptr;
    Config::profiles->clearMessages();

    // SPEC2 is not in the endurance set: the box finds it in the other mode's set.
    Config::MODUS = D::ENDUR;
    auto bonus = show<UnlockedMsg>(D::LOCK, D::LEVEL2);
    ASSERT_TRUE(bonus->getIcon());
    EXPECT_EQ(bonus->getIcon(), Config::achSpecMatch3.at("SPEC2")->getImage());
    updatesUntil([&] { return !bonus->isFadingIn(); });
    picture("box-unlocked");
}

TEST_F(MessageBoxGLTest, ResultRowsAreTakenWhenTheBoxIsMadeWithGroupedScores) {
    Config::profiles->add("Rowan", 2);
    Config::profiles->getDefault()->score = 1234567;
    Statistics& s = Statistics::getInstance();
    s.playTime = 75.9;
    s.movesMax = 30;
    s.movesUsed = 12;
    s.specialsUsed = 4;
    s.score = 9876;
    s.tilesBroken = 77;
    auto box = show<GameOverPuzzleMsg>(D::GAME_OVER_PUZZLE, D::LEVEL3);
    s.score = 1;  // later changes do not reach the box
    const auto& rows = box->getRows();
    ASSERT_EQ(rows.size(), 6u);
    const char* ids[] = {"stat_time", "stat_moves_max", "stat_moves_used", "stat_special", "stat_score", "stat_total"};
    const std::string values[] = {"00:01.15", "30", "12", "4", NumberFormat::grouped(9876),
                                  NumberFormat::grouped(1234567)};
    const int ys[] = {230, 280, 330, 380, 430, 520};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(rows[i].first.getText(), Dictionary::getInstance().get(ids[i]).value_or("") + " ");
        EXPECT_EQ(rows[i].second.getText(), values[i]);
        EXPECT_EQ(rows[i].first.getY(), ys[i]);
        EXPECT_EQ(rows[i].first.getX(), 315);
        EXPECT_EQ(rows[i].second.getX(), 565);
    }
    EXPECT_NE(NumberFormat::grouped(1234567), "1234567");
    updatesUntil([&] { return !box->isFadingIn(); });
    picture("box-gameover-puzzle");
    Config::curMsg = nullptr;
    Config::profiles->clearMessages();

    auto cleared = show<LevelClearedMsg>(D::CLEAR, D::LEVEL3);
    EXPECT_EQ(cleared->getRows()[1].first.getText(), Dictionary::getInstance().get("stat_tiles").value_or("") + " ");
    EXPECT_EQ(cleared->getRows()[1].second.getText(), "77");
    updatesUntil([&] { return !cleared->isFadingIn(); });
    picture("box-cleared");
    Config::profiles->delete_(0);
}

TEST_F(MessageBoxGLTest, AConversationIsCentredInItsBandAndRevealedBubbleByBubble) {
    struct Case {
        D conversation;
        int bubbles, margin;
    };
    for (Case c : {Case{D::CONV_INTRO_ENDUR, 1, 147}, Case{D::CONV_INTRO_MATCH3, 4, 40}, Case{D::CONV_STORY0, 5, 5}}) {
        SCOPED_TRACE(c.conversation.name());
        Config::curMsg = nullptr;
        Config::profiles->clearMessages();
        auto box = show<StoryLineMsg>(D::STRY, c.conversation);
        EXPECT_EQ(box->bubbleCount(), c.bubbles);
        EXPECT_EQ(box->getMargin(), c.margin);
        EXPECT_EQ(box->bubbleText(0).getY(), StoryLineMsg::FIRST_Y + c.margin);
        ASSERT_TRUE(box->portrait(0));
        EXPECT_EQ(box->portrait(0)->y, float(StoryLineMsg::FIRST_Y + 30 + c.margin));
        EXPECT_EQ(box->bubbleText(0).getX(), 260);
        if (c.bubbles > 1) {
            EXPECT_EQ(box->bubbleText(1).getX(), 275);
        }
    }
    // One bubble at delta 16 appears over about 50 frames; until then the button does nothing.
    auto box = std::dynamic_pointer_cast<StoryLineMsg>(Config::curMsg);
    int n = 0;
    while (box->bubbleAlpha(0) != 1.0f && n < 100) {
        frame();
        ++n;
    }
    EXPECT_GE(n, 50);
    EXPECT_LE(n, 51);
    EXPECT_EQ(box->bubbleAlpha(1), 0.0f);
    frame();
    EXPECT_GT(box->bubbleAlpha(1), 0.0f) << "the next bubble starts once the first is up";
    EXPECT_EQ(box->bubbleAlpha(2), 0.0f);
    box->close();
    EXPECT_FALSE(box->isFadingOut()) << "not before the last bubble";
    updatesUntil([&] { return !box->isMounting(); });
    picture("box-story");
    box->close();
    EXPECT_TRUE(box->isFadingOut());
    frame();
    EXPECT_LT(box->bubbleAlpha(4), 1.0f) << "the bubbles fade out with the box";

    // A conversation without bubbles (none ships so) has nothing to reveal: its button works once faded in.
    Config::curMsg = nullptr;
    Config::profiles->clearMessages();
    auto empty = show<StoryLineMsg>(D::STRY, D::LEVEL5);
    EXPECT_EQ(empty->bubbleCount(), 0);
    EXPECT_FALSE(empty->isMounting());
    updatesUntil([&] { return !empty->isFadingIn(); });
    empty->close();
    EXPECT_TRUE(empty->isFadingOut());
}

TEST_F(MessageBoxGLTest, TutorialPagesPlaceTheirTextButtonAndBouncingArrows) {
    auto page = show<TutorMsg>(D::TUTOR, D::TUTOR_M3_0);
    EXPECT_EQ(page->getX(), 273);
    EXPECT_EQ(page->getText().getArea().getX(), 278);
    EXPECT_EQ(page->getText().getArea().getY(), 228);
    EXPECT_EQ(page->getText().getText(), Dictionary::getInstance().get("tutor_m3_0"));
    ASSERT_TRUE(page->getButton());
    EXPECT_EQ(page->getButton()->getX(), 356);
    EXPECT_EQ(page->getButton()->getY(), 363);
    ASSERT_EQ(page->getArrows().size(), 2u);
    EXPECT_EQ(page->getArrows()[1]->x, 811);
    EXPECT_EQ(page->getArrows()[1]->getImage(), Config::arr_down);
    for (int i = 0; i < 10; ++i) frame();
    pressButton(500, 380);
    EXPECT_FALSE(page->isFadingOut()) << "\"ok\" does nothing while the page fades in";
    updatesUntil([&] { return !page->isFadingIn(); });
    picture("box-tutor");
    pressButton(500, 380);
    EXPECT_TRUE(page->isFadingOut());
    updatesUntil([&] { return Config::curMsg == nullptr; });
    EXPECT_TRUE(game.loads.empty()) << "a hint has no closing action";

    // Arrows swing 4 pixels about their place, the later ones faster; dispose works at once.
    auto four = show<TutorMsg>(D::TUTOR, D::TUTOR_M3_16);
    ASSERT_EQ(four->getArrows().size(), 4u);
    std::vector<int> firstTurn(4, 0);
    std::vector<float> last(4), home(4);
    for (int a = 0; a < 4; ++a) home[a] = last[a] = four->getArrows()[a]->y;
    for (int u = 1; u <= 30; ++u) {
        frame();
        for (int a = 0; a < 4; ++a) {
            float y = four->getArrows()[a]->y;
            if (!firstTurn[a] && y < last[a]) {
                firstTurn[a] = u - 1;
                EXPECT_GT(last[a], home[a] + 4.0f) << "arrow " << a << " turns once past 4 pixels";
                EXPECT_LE(last[a], home[a] + 4.0f + 0.2f + 0.05f * a + 0.001f);
            }
            last[a] = y;
        }
    }
    // 0.2 and 0.35 pixels a frame: about 20 and 12 frames down (float sums decide the last step).
    EXPECT_GE(firstTurn[0], 20);
    EXPECT_LE(firstTurn[0], 21);
    EXPECT_GE(firstTurn[3], 11);
    EXPECT_LE(firstTurn[3], 12);
    Config::curMsg = nullptr;
    Config::profiles->clearMessages();
    auto early = show<TutorMsg>(D::TUTOR, D::TUTOR_M3_9);
    EXPECT_EQ(early->getX(), 350);
    EXPECT_TRUE(early->getArrows().empty());
    frame();
    early->dispose();
    EXPECT_TRUE(early->isFadingOut());
    // 0.04 of alpha after one frame, 0.032 lost per frame.
    EXPECT_EQ(updatesUntil([&] { return Config::curMsg == nullptr; }), 2);
}

}  // namespace
}  // namespace kx
