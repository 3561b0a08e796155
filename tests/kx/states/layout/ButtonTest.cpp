// The click model as frame scripts: each step acts on the pointer, then runs one frame (the input poll,
// then the button's draw, in which it decides).
#include <gtest/gtest.h>

#include "support/SizedImage.h"

#include <functional>

#include "kx/data/Config.h"
#include "kx/states/layout/GameButton.h"
#include "kx/states/layout/ImageButton.h"
#include "kx/states/layout/TextButton.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/Input.h"
#include "support/FakeContainer.h"
#include "support/RecordingGL.h"
#include "support/RecordingMessageBoxFactory.h"

namespace kx {
namespace {

using kxtest::FakeContainer;

using kxtest::SizedImage;

class ClickModel : public ::testing::Test {
protected:
    // Resets the current message box, since one test sets it and it would otherwise stay set for
    // later tests.
    void TearDown() override { Config::curMsg = nullptr; }

    // These only change the fake pointer; the button sees the change at the poll in the next
    // frame.
    void moveTo(int x, int y) { box.pointAt(x, y); }
    void press(int button) { box.holdDown(button); }
    void release(int button) { box.letGo(button); }
    // One frame of an image button: its draw is where it decides (drawing itself needs no check here).
    void frame(Button& b) {
        box.poll();
        b.updateImage();
    }
    std::shared_ptr<ImageButton> imageButton() {
        // The button sits at (100, 100) with 50 by 40 pictures, so the tests use (120, 120) as a
        // point over it and (10, 10) as a point off it.
        return std::make_shared<ImageButton>(*box.container, 100, 100, std::make_shared<SizedImage>(50, 40),
                                             std::make_shared<SizedImage>(50, 40), "", clicks);
    }

    FakeContainer box;
    kxtest::RecordingGL gl;
    tavix::Graphics g{FakeContainer::WIDTH, FakeContainer::HEIGHT};
    // One counter shared by every button a test builds, so the counts are running totals across
    // all of them.
    std::shared_ptr<kxtest::Activations> clicks = std::make_shared<kxtest::Activations>();
};

struct Step {
    const char* name;
    std::function<void()> act;
    int clicks;
};

// The expected totals show the rules: a press counts in the frame it starts, holding it never
// repeats the click, a press and release within one frame still counts, two such presses in one
// frame count twice, and a press that starts outside never clicks, even when it is dragged in and
// released.
TEST_F(ClickModel, EveryPressInsideClicksOnceEvenWhenItEndsBeforeTheDraw) {
    auto b = imageButton();
    const Step steps[] = {
        {"moved over", [&] { moveTo(120, 120); }, 0},
        {"pressed", [&] { press(0); }, 1},
        {"held", [] {}, 1},
        {"still held", [] {}, 1},
        {"released", [&] { release(0); }, 1},
        {"pressed again", [&] { press(0); }, 2},
        {"released and the right button pressed", [&] { release(0), press(1); }, 2},
        {"right released", [&] { release(1); }, 2},
        {"moved away", [&] { moveTo(10, 10); }, 2},
        {"moved back and pressed in one frame", [&] { moveTo(120, 120), press(0); }, 3},
        {"held there", [] {}, 3},
        {"released there", [&] { release(0); }, 3},
        {"pressed and released before the draw", [&] { press(0), release(0); }, 4},
        {"two quick presses before the draw", [&] { press(0), release(0), press(0), release(0); }, 6},
        {"pressed inside, moved away before the draw", [&] { press(0), release(0), moveTo(10, 10); }, 7},
        {"pressed outside", [&] { press(0); }, 7},
        {"dragged in while held", [&] { moveTo(120, 120); }, 7},
        {"still held inside", [] {}, 7},
        {"released inside", [&] { release(0); }, 7},
        {"pressed after the drag", [&] { press(0); }, 8},
        {"left while held", [&] { moveTo(10, 10); }, 8},
        {"back while held", [&] { moveTo(120, 120); }, 8},
        {"still held", [] {}, 8},
    };
    // Each step acts, then runs one frame; SCOPED_TRACE names the step whose total is wrong.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        frame(*b);
        EXPECT_EQ(clicks->count, s.clicks);
    }
}

TEST_F(ClickModel, AButtonMadeWhileTheLeftButtonIsHeldWaitsForAFreshPress) {
    moveTo(120, 120);
    press(0);
    // The press is polled before the button exists, so the left button is already down when the
    // button is made.
    box.poll();
    auto b = imageButton();
    const Step steps[] = {
        {"held", [] {}, 0},
        {"held on", [] {}, 0},
        {"released", [&] { release(0); }, 0},
        {"pressed", [&] { press(0); }, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        frame(*b);
        EXPECT_EQ(clicks->count, s.clicks);
    }
}

// All three buttons share one spot. Once a box is current, the image button and the screen's text
// button ignore the press, and only the button marked by setBoxButton clicks.
TEST_F(ClickModel, WhileABoxIsCurrentOnlyItsOwnButtonClicks) {
    auto image = imageButton();
    auto screenText =
        std::make_shared<TextButton>(*box.container, "menu", "fMOn35", "fMOff35", 100, 110, 50, 40, "", clicks);
    auto text = std::make_shared<TextButton>(*box.container, "ok", "fMOn35", "fMOff35", 100, 110, 50, 40, "", clicks);
    text->setBoxButton();
    moveTo(120, 120);
    // These frames put the pointer over the buttons before the box appears and before the press.
    frame(*image);
    box.poll();
    text->render(*box.container, g);
    Config::curMsg = std::make_shared<kxtest::RecordingMessageBoxFactory::Box>();
    press(0);
    frame(*image);
    EXPECT_EQ(clicks->count, 0) << "the image button shows its normal look and does nothing";
    EXPECT_EQ(image->getState(), image->NORMAL);
    screenText->render(*box.container, g);
    EXPECT_EQ(clicks->count, 0) << "a screen's text button beneath neither, nor does it take the press";
    text->render(*box.container, g);
    EXPECT_EQ(clicks->count, 1) << "the box's own button clicks";
    EXPECT_EQ(text->getState(), text->MOUSE_DOWN);
}

// A text button given y 595 reports y 585 and a width and height of -1, and it ignores
// setLocation. The probes show the hit area is open on all four edges: x strictly between 372 and
// 672, y strictly between 585 and 635.
TEST_F(ClickModel, TheHitBoxHasOpenEdgesAndTextButtonsSitTenPixelsHigher) {
    TextButton b(*box.container, "next", "fMOn35", "fMOff35", 372, 595, 300, 50, "", clicks);
    EXPECT_EQ(b.getX(), 372);
    EXPECT_EQ(b.getY(), 585);
    EXPECT_EQ(b.getWidth(), -1);
    EXPECT_EQ(b.getHeight(), -1);
    b.setLocation(0, 0);
    EXPECT_EQ(b.getX(), 372) << "a text button does not move";
    struct Probe {
        int x, y;
        bool over;
    };
    for (Probe p : {Probe{373, 586, true}, Probe{372, 586, false}, Probe{373, 585, false}, Probe{671, 634, true},
                    Probe{672, 600, false}, Probe{400, 635, false}}) {
        moveTo(p.x, p.y);
        box.poll();
        EXPECT_EQ(b.isMouseOver(), p.over) << p.x << "," << p.y;
    }
}

TEST_F(ClickModel, ALockedModeButtonNeverHoversOrClicks) {
    auto normal = std::make_shared<SizedImage>(50, 40), over = std::make_shared<SizedImage>(50, 40);
    // The two buttons differ only in the locked flag and their x position. Each gets a hover
    // frame, a press frame and a release frame.
    GameButton locked(*box.container, 100, 100, normal, over, std::make_shared<SizedImage>(20, 20), true, "", clicks);
    GameButton open(*box.container, 300, 100, normal, over, std::make_shared<SizedImage>(20, 20), false, "", clicks);
    for (GameButton* b : {&locked, &open}) {
        moveTo(b->getX() + 10, 110);
        frame(*b);
        press(0);
        frame(*b);
        release(0);
        frame(*b);
    }
    EXPECT_EQ(clicks->count, 1) << "only the open one";
    // Locking does not change the width, which still matches the 50-pixel normal picture.
    EXPECT_EQ(locked.getWidth(), 50);
}

TEST(ImageButtonLayout, PicturesAreCentredInTheAreaByTruncatedHalves) {
    struct Case {
        float ax, ay, aw, ah;
        int w, h, x, y;
    };
    // The offset is half the size difference truncated toward zero, added to the area's corner.
    // With an area width of 101 and a picture width of 110, the half is -4.5, which truncates to
    // -4, so 10 - 4 gives 6. With a width of 101 and a picture of 50, the half is 25.5, which
    // truncates to 25, giving 35.
    for (Case c : {Case{10, 20, 100, 40, 110, 50, 5, 15}, Case{10, 20, 101, 40, 110, 50, 6, 15},
                   Case{10, 20, 100, 40, 50, 20, 35, 30}, Case{10, 20, 101, 41, 50, 20, 35, 30}}) {
        tavix::Rectangle area(c.ax, c.ay, c.aw, c.ah);
        ImageButton::Corner at = ImageButton::centred(c.w, c.h, area);
        EXPECT_EQ(at.x, c.x) << c.aw << " " << c.w;
        EXPECT_EQ(at.y, c.y) << c.ah << " " << c.h;
    }
}

}  // namespace
}  // namespace kx
