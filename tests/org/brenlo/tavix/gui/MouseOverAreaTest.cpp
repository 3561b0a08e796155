/*
 * Tests hover and activation of MouseOverArea, and how AbstractComponent routes presses and focus,
 * on a FakeContainer whose input is scripted. A frame polls input and then renders, because the
 * area updates its hover and press state during render. In the shown cases an activation counts
 * only when the left button goes down in a frame after one in which the area was already hovered
 * with the button up. Components created later hear presses first. A consumed press reaches no
 * earlier component and not the game, and only one component holds the focus at a time.
 */
#include "org/brenlo/tavix/gui/MouseOverArea.h"

#include <gtest/gtest.h>

#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/geom/Rectangle.h"
#include "support/FakeContainer.h"
#include "support/RecordingGL.h"

namespace tavix {
namespace {

using kxtest::FakeContainer;

// A component that notes the presses it hears and may keep them from those behind it.
class Grabber : public AbstractComponent {
public:
    // A fixed 10 by 10 box at the origin. mousePressed ignores the position, so this component
    // hears every press.
    Grabber(GameContainer& c, std::string name, std::vector<std::string>& heard, bool consumes)
        : AbstractComponent(c, true), name(std::move(name)), heard(heard), consumes(consumes) {}
    int getHeight() override { return 10; }
    int getWidth() override { return 10; }
    int getX() override { return 0; }
    int getY() override { return 0; }
    void render(GameContainer&, Graphics&) override {}
    void setLocation(int, int) override {}
    void mousePressed(int, int, int) override {
        heard.push_back(name);
        if (consumes) consumeEvent();
    }

    std::string name;
    std::vector<std::string>& heard;
    bool consumes;
};

class Components : public ::testing::Test {
protected:
    // One frame: the poll, then the render in which areas update.
    void frame(MouseOverArea& area) {
        box.poll();
        area.render(*box.container, g);
    }
    void moveTo(int x, int y) { box.pointAt(x, y); }
    void press(int button) { box.holdDown(button); }
    void release(int button) { box.letGo(button); }
    std::shared_ptr<MouseOverArea> area() {
        // The area spans x 100 to 150 and y 100 to 140, so (120, 120) and (120, 110) are inside it
        // and (10, 10) and (300, 300) are outside.
        return std::make_shared<MouseOverArea>(*box.container, nullptr, std::make_shared<Rectangle>(100, 100, 50, 40));
    }

    FakeContainer box;
    kxtest::RecordingGL gl;
    Graphics g{FakeContainer::WIDTH, FakeContainer::HEIGHT};
    // Added as a listener so that each test can read the activation count.
    std::shared_ptr<kxtest::Activations> activations = std::make_shared<kxtest::Activations>();
};

TEST_F(Components, AreaActivatesOncePerLeftPressThatFollowsAHover) {
    auto a = area();
    a->addListener(activations);
    EXPECT_EQ(a->getX(), 100);
    struct Step {
        const char* name;
        std::function<void()> act;
        bool over;
        int activations;
    };
    // Steps run in order and state carries over. The first press starts outside, so dragging in
    // and releasing never activate. A right press is ignored. Moving in and pressing in the same
    // frame gives no activation, because no earlier frame saw the hover.
    const Step steps[] = {
        {"press outside", [&] { moveTo(10, 10), press(0); }, false, 0},
        {"dragged in while held", [&] { moveTo(120, 120); }, true, 0},
        {"released over it", [&] { release(0); }, true, 0},
        {"pressed after the hover", [&] { press(0); }, true, 1},
        {"still held", [] {}, true, 1},
        {"released", [&] { release(0); }, true, 1},
        {"right button", [&] { press(1); }, true, 1},
        {"right released, left pressed", [&] { release(1), press(0); }, true, 2},
        {"left released and moved out", [&] { release(0), moveTo(300, 300); }, false, 2},
        {"back in and pressed in one frame", [&] { moveTo(120, 110), press(0); }, true, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        frame(*a);
        EXPECT_EQ(a->isMouseOver(), s.over);
        EXPECT_EQ(activations->count, s.activations);
    }
}

TEST_F(Components, PressHeldWhenTheAreaIsMadeActivatesNothing) {
    moveTo(120, 120);
    // The button is set down directly in the platform state before the area exists.
    box.platform->buttonsDown.insert(0);
    auto a = area();
    a->addListener(activations);
    frame(*a);
    frame(*a);
    EXPECT_TRUE(a->isMouseOver());
    EXPECT_EQ(activations->count, 0);
}

TEST_F(Components, AreaMovesWithItsLocationAndNeverTakesTheFocus) {
    auto a = area();
    // Moved to (200, 220), the area reaches (250, 260), so (210, 230) is over it.
    a->setLocation(200, 220);
    EXPECT_EQ(a->getX(), 200);
    EXPECT_EQ(a->getY(), 220);
    moveTo(210, 230);
    release(0);
    frame(*a);
    EXPECT_TRUE(a->isMouseOver());
    EXPECT_FALSE(a->hasFocus());
}

TEST_F(Components, LaterComponentsHearFirstAndMayConsume) {
    std::vector<std::string> heard;
    auto first = std::make_shared<Grabber>(*box.container, "first", heard, false);
    auto second = std::make_shared<Grabber>(*box.container, "second", heard, false);
    box.press(0, 5, 5);
    box.poll();
    EXPECT_EQ(heard, (std::vector<std::string>{"second", "first"}));
    // The game hears the press once, after both components.
    EXPECT_EQ(box.game->buttons.size(), 1u) << "the game stands behind every component";

    auto third = std::make_shared<Grabber>(*box.container, "third", heard, true);
    heard.clear();
    box.game->buttons.clear();
    box.press(0, 5, 5);
    box.poll();
    // third was made last, so it hears first and consumes the press: neither earlier component nor
    // the game hears it.
    EXPECT_EQ(heard, (std::vector<std::string>{"third"}));
    EXPECT_TRUE(box.game->buttons.empty());

    // Dropped or cleared components hear nothing more.
    third.reset();
    second->clear();
    heard.clear();
    box.press(0, 5, 5);
    box.poll();
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

TEST_F(Components, FocusPassesBetweenComponents) {
    std::vector<std::string> heard;
    Grabber a(*box.container, "a", heard, false);
    auto b = std::make_unique<Grabber>(*box.container, "b", heard, false);
    a.setFocus(true);
    // Giving b the focus takes it from a.
    b->setFocus(true);
    EXPECT_FALSE(a.hasFocus());
    EXPECT_TRUE(b->hasFocus());
    a.setFocus(false);
    EXPECT_TRUE(b->hasFocus()) << "clearing a focus that a does not hold leaves the holder";
    // Once the holder is destroyed, a can take the focus again.
    b.reset();  // the holder goes away
    a.setFocus(true);
    EXPECT_TRUE(a.hasFocus());
}

}  // namespace
}  // namespace tavix
