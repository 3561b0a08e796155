/*
 * Tests the command layer: BasicCommand and the four control kinds compare and hash by value, and
 * InputProvider maps bound controls to commands while listening to an Input. The fixture binds
 * controls, drives the fake platform and polls the Input, then reads the provider's down and
 * pressed flags and compares the listener's recorded calls. Commands that are equal share one
 * state, lookups by command go by object identity, and a state is dropped once no control is bound
 * to it.
 */
#include "org/brenlo/tavix/command/InputProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/command/BasicCommand.h"
#include "org/brenlo/tavix/command/ControllerButtonControl.h"
#include "org/brenlo/tavix/command/ControllerDirectionControl.h"
#include "org/brenlo/tavix/command/KeyControl.h"
#include "org/brenlo/tavix/command/MouseButtonControl.h"
#include "support/FakeClock.h"
#include "support/FakePlatform.h"

namespace tavix {
namespace {

using kxtest::FakeClock;
using kxtest::FakeController;
using kxtest::FakePlatform;

class Heard : public InputProviderListener {
public:
    void controlPressed(Command& c) override { calls.push_back("pressed " + name(c)); }
    void controlReleased(Command& c) override { calls.push_back("released " + name(c)); }
    // This is a reference cast, so a command that is not a BasicCommand throws std::bad_cast.
    static std::string name(Command& c) { return dynamic_cast<BasicCommand&>(c).getName(); }
    std::vector<std::string> calls;
};

class Commands : public ::testing::Test {
protected:
    Commands() {
        Input::resetControllerDiscovery();
        provider.addListener(heard);
        input.poll(640, 480);  // the provider's key and mouse listening starts here
    }
    ~Commands() override { Input::resetControllerDiscovery(); }

    // Each helper changes the fake platform and then polls, since the provider sees only what a
    // poll reports.
    void key(int code, bool down) {
        platform->key(code, 0, down);
        input.poll(640, 480);
    }
    void button(int b, bool down) {
        if (down) {
            platform->press(b, 10, 10);
        } else {
            platform->release(b, 10, 10);
        }
        input.poll(640, 480);
    }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>(clock);
    // Member order matters: clock and platform exist before input uses them, and input exists
    // before provider is bound to it.
    Input input{480, platform, clock};
    InputProvider provider{input};
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    std::shared_ptr<Command> jump = std::make_shared<BasicCommand>("jump");
    std::shared_ptr<Command> fire = std::make_shared<BasicCommand>("fire");
};

TEST(CommandValues, EqualityHashesAndTexts) {
    BasicCommand a("jump"), b("jump"), c("run");
    EXPECT_TRUE(a.equals(b));
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_FALSE(a.equals(c));
    EXPECT_EQ(a.toString(), "[Command=jump]");

    struct Case {
        const char* name;
        std::shared_ptr<Control> x, y;
        bool equal;
    };
    const Case cases[] = {
        {"same key", std::make_shared<KeyControl>(30), std::make_shared<KeyControl>(30), true},
        {"other key", std::make_shared<KeyControl>(30), std::make_shared<KeyControl>(31), false},
        {"key and mouse button of one number", std::make_shared<KeyControl>(1), std::make_shared<MouseButtonControl>(1), false},
        {"same mouse button", std::make_shared<MouseButtonControl>(2), std::make_shared<MouseButtonControl>(2), true},
        {"same controller button", std::make_shared<ControllerButtonControl>(0, 3),
         std::make_shared<ControllerButtonControl>(0, 3), true},
        {"button on another controller", std::make_shared<ControllerButtonControl>(0, 3),
         std::make_shared<ControllerButtonControl>(1, 3), false},
        {"same direction", std::make_shared<ControllerDirectionControl>(1, ControllerDirectionControl::UP),
         std::make_shared<ControllerDirectionControl>(1, ControllerDirectionControl::UP), true},
        {"left and right", std::make_shared<ControllerDirectionControl>(0, ControllerDirectionControl::LEFT),
         std::make_shared<ControllerDirectionControl>(0, ControllerDirectionControl::RIGHT), false},
        {"button 0 is no direction", std::make_shared<ControllerButtonControl>(0, 0),
         std::make_shared<ControllerDirectionControl>(0, ControllerDirectionControl::LEFT), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.x->equals(*c.y), c.equal);
        // Both directions are checked so that equality is shown to be symmetric, and equal pairs
        // must also hash alike.
        EXPECT_EQ(c.y->equals(*c.x), c.equal);
        if (c.equal) {
            EXPECT_EQ(c.x->hashCode(), c.y->hashCode());
        }
    }
    EXPECT_EQ(ControllerDirectionControl::LEFT.event, 1);
    EXPECT_EQ(ControllerDirectionControl::UP.event, 3);
    EXPECT_EQ(ControllerDirectionControl::DOWN.event, 4);
    EXPECT_EQ(ControllerDirectionControl::RIGHT.event, 2);
    // event + button + controller
    EXPECT_EQ(ControllerDirectionControl(2, ControllerDirectionControl::DOWN).hashCode(), 6u);
    EXPECT_EQ(ControllerButtonControl(1, 5).hashCode(), 6u);
}

TEST_F(Commands, DownFollowsTheLastEventAndPressedIsReadOnce) {
    provider.bindCommand(std::make_shared<KeyControl>(Input::KEY_SPACE), jump);
    provider.bindCommand(std::make_shared<MouseButtonControl>(0), jump);
    struct Step {
        const char* name;
        std::function<void()> act;
        bool down;
        bool pressed;  // read, which clears it
        std::vector<std::string> calls;
    };
    // Steps run in order on one provider, each starting from the state the previous step left.
    // Releasing the key clears down even though the mouse button is still held, because down
    // follows the latest event of any bound control.
    const Step steps[] = {
        {"key pressed", [&] { key(Input::KEY_SPACE, true); }, true, true, {"pressed jump"}},
        {"held: pressed only once", [] {}, true, false, {}},
        {"button pressed too", [&] { button(0, true); }, true, true, {"pressed jump"}},
        {"one of the two released", [&] { key(Input::KEY_SPACE, false); }, false, false, {"released jump"}},
        {"unbound key", [&] { key(Input::KEY_A, true); }, false, false, {}},
        {"inactive: flags follow, nobody told", [&] { provider.setActive(false), button(0, false), button(0, true); },
         true, true, {}},
        {"active again", [&] { provider.setActive(true), button(0, false); }, false, false, {"released jump"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        heard->calls.clear();
        // While the provider is inactive the flags still change but no listener call is made; once
        // it is active again, the release is reported.
        s.act();
        EXPECT_EQ(provider.isCommandControlDown(jump), s.down);
        // Pressed is read after down because reading it clears it.
        EXPECT_EQ(provider.isCommandControlPressed(jump), s.pressed);
        EXPECT_EQ(heard->calls, s.calls);
    }
}

TEST_F(Commands, BindingsByEqualityAndLookupsByIdentity) {
    // sameName equals jump but is a separate object.
    auto sameName = std::make_shared<BasicCommand>("jump");
    auto space = std::make_shared<KeyControl>(Input::KEY_SPACE);
    provider.bindCommand(space, jump);
    provider.bindCommand(std::make_shared<KeyControl>(Input::KEY_W), sameName);
    provider.bindCommand(std::make_shared<MouseButtonControl>(1), fire);

    auto unique = provider.getUniqueCommands();
    EXPECT_EQ(unique.size(), 2u) << "equal commands are listed once";
    EXPECT_EQ(provider.getControlsFor(jump).size(), 1u);
    EXPECT_TRUE(provider.getControlsFor(jump)[0]->equals(KeyControl(Input::KEY_SPACE)));

    key(Input::KEY_W, true);
    EXPECT_TRUE(provider.isCommandControlDown(jump)) << "equal commands share one state";

    // Binding an equal control moves it to the new command.
    provider.bindCommand(std::make_shared<KeyControl>(Input::KEY_SPACE), fire);
    EXPECT_TRUE(provider.getControlsFor(jump).empty());
    heard->calls.clear();
    key(Input::KEY_SPACE, true);
    EXPECT_EQ(heard->calls, (std::vector<std::string>{"pressed fire"}));

    // clearCommand takes only what is bound to the very object; the state stays while sameName has W.
    provider.clearCommand(jump);
    EXPECT_EQ(provider.getControlsFor(sameName).size(), 1u);
    EXPECT_TRUE(provider.isCommandControlDown(jump));
    provider.clearCommand(sameName);
    EXPECT_FALSE(provider.isCommandControlDown(jump)) << "no control left: the state is gone";
    EXPECT_EQ(provider.getUniqueCommands().size(), 1u);
}

TEST_F(Commands, UnbindingTheLastControlRemovesTheState) {
    auto k = std::make_shared<KeyControl>(Input::KEY_E);
    auto m = std::make_shared<MouseButtonControl>(2);
    provider.bindCommand(k, fire);
    provider.bindCommand(m, fire);
    key(Input::KEY_E, true);
    // An equal but separate KeyControl removes the one that was bound, so unbinding goes by
    // equality.
    provider.unbindCommand(std::make_shared<KeyControl>(Input::KEY_E));
    EXPECT_TRUE(provider.isCommandControlDown(fire)) << "one control still bound";
    provider.unbindCommand(m);
    EXPECT_FALSE(provider.isCommandControlDown(fire));
    // Key E is still held on the platform, yet the new state starts up.
    provider.bindCommand(k, fire);
    EXPECT_FALSE(provider.isCommandControlDown(fire)) << "a new state starts clear";
}

TEST_F(Commands, ControllerButtonsAndDirections) {
    // A fake controller with 4 buttons, which initControllers finds once the platform lists it.
    auto pad = std::make_shared<FakeController>("pad", 4);
    platform->controllers = {pad};
    input.initControllers();
    auto left = std::make_shared<BasicCommand>("left");
    provider.bindCommand(std::make_shared<ControllerButtonControl>(0, 1), fire);
    provider.bindCommand(std::make_shared<ControllerDirectionControl>(0, ControllerDirectionControl::LEFT), left);

    pad->pressed[0] = true;  // the controller's first button, reported as button 1
    pad->x = -1;
    // One poll reports both inputs, and the direction's call comes before the button's.
    input.poll(640, 480);
    EXPECT_TRUE(provider.isCommandControlDown(fire));
    EXPECT_TRUE(provider.isCommandControlDown(left));
    EXPECT_EQ(heard->calls, (std::vector<std::string>{"pressed left", "pressed fire"}));

    pad->pressed[0] = false;
    pad->x = 0;
    input.poll(640, 480);
    EXPECT_FALSE(provider.isCommandControlDown(fire));
    EXPECT_FALSE(provider.isCommandControlDown(left));
}

TEST(CommandProviderLifetime, ProviderGoneStopsListening) {
    auto clock = std::make_shared<FakeClock>();
    auto platform = std::make_shared<FakePlatform>(clock);
    Input input(480, platform, clock);
    auto heard = std::make_shared<Heard>();
    auto cmd = std::make_shared<BasicCommand>("x");
    {
        // The provider is destroyed before the key event, so its listener must hear nothing.
        InputProvider provider(input);
        provider.addListener(heard);
        provider.bindCommand(std::make_shared<KeyControl>(Input::KEY_X), cmd);
    }
    platform->key(Input::KEY_X, u'x', true);
    // The Input is polled twice so that a call delivered on either poll would show.
    input.poll(640, 480);
    input.poll(640, 480);
    EXPECT_TRUE(heard->calls.empty());
}

}  // namespace
}  // namespace tavix
