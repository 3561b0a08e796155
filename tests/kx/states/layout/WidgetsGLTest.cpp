// The widgets over the shipped resources in the running game: badges and their shadows, the block pool,
// the framed menu button, level tickets, zone buttons and the animated check box.
#include <gtest/gtest.h>

#include "kx/data/Config.h"
#include "kx/data/Dictionary.h"
#include "kx/states/layout/Achievement.h"
#include "kx/states/layout/CheckButton.h"
#include "kx/states/layout/LevelButton.h"
#include "kx/states/layout/MenuButton.h"
#include "kx/states/layout/PauseBlockPool.h"
#include "kx/states/layout/ZoneButton.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/SpriteSheet.h"
#include "support/FakeContainer.h"
#include "support/GameAtMenu.h"
#include "support/ScriptedRandom.h"
#include "support/RecordingLog.h"

namespace kx {
namespace {

class WidgetsGLTest : public kxtest::GameAtMenu {
protected:
    // Clears any box left showing and moves the pointer to the corner, polling so the move is
    // taken in before the next test.
    void TearDown() override {
        Config::curMsg = nullptr;
        driver->moveMouse(0, 0);
        poll();
    }
    static tavix::Graphics& g() { return *container().getGraphics(); }
    static void clear(float grey) {
        g().setBackground(tavix::Color(grey, grey, grey, 1.0f));
        g().clear();
    }
    // Mean of red, green and blue, from 0 to 255.
    static int brightness(int x, int y) {
        auto px = driver->pixel(x, y);
        return (px[0] + px[1] + px[2]) / 3;
    }

    // Handed to the buttons under test so a test can count their activations.
    std::shared_ptr<kxtest::Activations> clicks = std::make_shared<kxtest::Activations>();
};

// The label area sits at (221, 285), 30 left of and 120 below the badge's corner at (251, 165).
// Not yet won, only the shadow shows: black at half alpha over white reads 128, and the caption's
// spot stays white.
TEST_F(WidgetsGLTest, ABadgeShowsOnlyItsHalfBlackShadowUntilWonAndPulsesShrinkingFirst) {
    const Achievement& listed = *Config::achMatch3.at("ACH0");
    Achievement badge(listed.getImage(), listed.getTextId(), 251, 165);
    EXPECT_EQ(badge.getLabel().getArea().getX(), 221);
    EXPECT_EQ(badge.getLabel().getArea().getY(), 285);
    EXPECT_EQ(badge.getLabel().getText(), Dictionary::getInstance().get(listed.getTextId()));
    int cx = 251 + badge.getImage()->getWidth() / 2, cy = 165 + badge.getImage()->getHeight() / 2;

    clear(1.0f);
    badge.render(container(), g());
    EXPECT_NEAR(brightness(cx + 6, cy + 6), 128, 4) << "black at half alpha over white";
    EXPECT_NEAR(brightness(240, 320), 255, 2) << "no caption yet";

    // Pulsing, the shadow is a scaled copy and still only half black.
    badge.pulse = true;
    // A pulse starts by shrinking: one update takes the scale from 1 to 0.995.
    badge.update(16);
    EXPECT_FLOAT_EQ(badge.scale, 0.995f);
    clear(1.0f);
    badge.render(container(), g());
    EXPECT_NEAR(brightness(cx + 6, cy + 6), 128, 4);

    badge.isVisible = true;
    clear(1.0f);
    badge.render(container(), g());
    EXPECT_GT(std::abs(brightness(cx, cy) - 128), 4) << "the badge itself over its shadow";
    driver->screenshot("badge", 1);

    // Over 300 updates the scale stays strictly between 0.944 and 1.056; Reset then puts it back
    // to 1 and stops the pulse.
    float lo = 1, hi = 1;
    for (int i = 0; i < 300; ++i) {
        badge.update(16);
        lo = std::min(lo, badge.scale);
        hi = std::max(hi, badge.scale);
    }
    EXPECT_GT(lo, 0.944f);
    EXPECT_LT(hi, 1.056f);
    badge.Reset();
    EXPECT_EQ(badge.scale, 1.0f);
    EXPECT_FALSE(badge.pulse);
}

// The pool draws its random kind with a bound of 14, and the scripted 0 picks the first kind. The
// named kinds LOCKS, BOM and BLACK are made too, while EMPTY gives nothing and logs one error
// line.
TEST_F(WidgetsGLTest, ThePoolMakesBlocksOfTheFourteenKindsOnly) {
    auto random = std::make_shared<kxtest::ScriptedRandom>(std::vector<int>{0, 13, 5});
    PauseBlockPool pool(random);
    auto tiles = Config::getInstance().getSpriteSheet("TILES");
    auto first = pool.get(D::RANDOM);  // BLOCKS[0] is GREEN, column 2 of the sheet
    ASSERT_TRUE(first);
    EXPECT_EQ(random->bounds.front(), 14);
    EXPECT_EQ(first->getImage()->getTextureOffsetX(), tiles->getSprite(2, 0)->getTextureOffsetX());
    EXPECT_FLOAT_EQ(first->getImage()->getAlpha(), 0.4f);
    for (D kind : {D::LOCKS, D::BOM, D::BLACK}) EXPECT_TRUE(pool.get(kind)) << kind.name();
    kxtest::RecordingLog log;
    EXPECT_FALSE(pool.get(D::EMPTY));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"ERROR:no block found for type EMPTY"});
}

// getWidth reads -1 for this button. The label sits 20 above the button at 280 and rises another
// 20 to 260 under the pointer, while its area stays at 300. A press followed by a render and a
// release counts one activation.
TEST_F(WidgetsGLTest, TheMenuButtonsLabelJumpsUpUnderThePointerWhileItsAreaStays) {
    MenuButton b(container(), "Zone", 400, 300, clicks);
    EXPECT_EQ(b.getX(), 400);
    EXPECT_EQ(b.getWidth(), -1);
    EXPECT_EQ(b.getLabel().getY(), 280);
    driver->moveMouse(450, 330);
    poll();
    b.render(container(), g());
    EXPECT_EQ(b.getLabel().getY(), 260);
    EXPECT_EQ(b.getLabel().getArea().getY(), 300);
    driver->pressMouse();
    poll();
    b.render(container(), g());
    driver->releaseMouse();
    EXPECT_EQ(clicks->count, 1);
}

// Each ticket gets the same hover, press and release 10 pixels in from its left; only the unlocked
// one counts, and the locked one never leaves NORMAL.
TEST_F(WidgetsGLTest, ALockedTicketNeitherHoversNorClicks) {
    auto off = Config::getInstance().getImage("ADVALVAS", "PLAY_OFF");
    auto on = Config::getInstance().getImage("ADVALVAS", "PLAY_ON");
    LevelButton locked(container(), "7", on, off, 100, 100, true, clicks);
    LevelButton open(container(), "8", on, off, 300, 100, false, clicks);
    for (LevelButton* b : {&locked, &open}) {
        driver->moveMouse(b->getX() + 10, 110);
        poll();
        b->render(container(), g());
        driver->pressMouse();
        poll();
        b->render(container(), g());
        driver->releaseMouse();
        poll();
    }
    EXPECT_EQ(clicks->count, 1) << "only the open ticket";
    EXPECT_EQ(locked.getState(), locked.NORMAL);
}

// The hook hears one announcement, made while the button is built, and is cleared at once since
// the lambda refers to the local vector. The place is the given 200, 150 plus 10, 5, and the width
// 40 comes from the polygon.
TEST_F(WidgetsGLTest, AZoneButtonAnnouncesItsZoneAndItsPolygonFollowsThePicture) {
    std::vector<std::pair<D, bool>> announced;
    ZoneButton::setZoneEffectHook([&](D zone, bool locked) { announced.emplace_back(zone, locked); });
    auto picture = Config::getInstance().getImage("ADVALVAS", "PLAY_OFF");
    ZoneButton zone(container(), D::ZONE2, picture, picture, 200, 150, 10, 5, 0, 0,
                    tavix::Polygon{0, 0, 40, 0, 40, 30, 0, 30}, false);
    ZoneButton::setZoneEffectHook(nullptr);
    EXPECT_EQ((announced), (std::vector<std::pair<D, bool>>{{D::ZONE2, false}}));
    zone.render(container(), g());
    EXPECT_EQ(zone.getX(), 210);
    EXPECT_EQ(zone.getY(), 155);
    EXPECT_EQ(zone.getWidth(), 40);
}

// The display stays fullscreen while the box's own copy of the animation plays, and switches to a
// window only once it rests on frame 5. Switching back returns the animation to frame 0 and the
// display to fullscreen.
TEST_F(WidgetsGLTest, TheWindowCheckBoxSwitchesTheDisplayOnlyOnceItsAnimationRests) {
    auto& platform = driver->platform();
    ASSERT_TRUE(platform.fullscreen);
    auto anim = Config::getInstance().getAnimation("CHECKBOX_WINDOW");
    CheckButton box(container(), driver->game(), false, "wInDoWmOdE", 100, 100, anim, clicks);
    EXPECT_EQ(box.getWidth(), 64);
    EXPECT_EQ(box.getAnimation()->getFrame(), 0);
    EXPECT_NE(box.getAnimation(), anim) << "the box plays its own copy";
    // The options screen flips the option, then the box.
    Config::options->getOptions().windowMode = true;
    box.switchState();
    EXPECT_TRUE(box.isChecked());
    int frames = 0;
    // Capped at 100 frames so a box that never rests fails the test rather than hanging it.
    while (box.isAnimated() && frames < 100) {
        EXPECT_TRUE(platform.fullscreen) << "not while the box moves, frame " << frames;
        driver->step();
        box.render(container(), g());
        ++frames;
    }
    EXPECT_GT(frames, 5);
    EXPECT_EQ(box.getAnimation()->getFrame(), 5);
    EXPECT_FALSE(platform.fullscreen) << "a window, as the option now says";
    Config::options->getOptions().windowMode = false;
    box.switchState();
    for (int i = 0; i < 60; ++i) {
        driver->step();
        box.render(container(), g());
    }
    EXPECT_EQ(box.getAnimation()->getFrame(), 0);
    EXPECT_TRUE(platform.fullscreen);
}

}  // namespace
}  // namespace kx
