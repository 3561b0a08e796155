/*
 * Tests BasicGame's per-controller flags and ScalableGame, which sits between an AppGameContainer
 * and a held game. Scaled builds the held game, wraps it and runs the container's setup. The tests
 * then read the target size the scalable game chose and the mouse position the container's input
 * reports in the held game's coordinates. Updates are checked to reach the held game with their
 * deltas and to pick up a changed display mode.
 */
#include "org/brenlo/tavix/ScalableGame.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "org/brenlo/tavix/AppGameContainer.h"
#include "org/brenlo/tavix/BasicGame.h"
#include "support/FakeClock.h"
#include "support/FakePlatform.h"
#include "support/RecordingBackEnd.h"

namespace tavix {
namespace {

// Counts init calls and sums update deltas so the tests can see what ScalableGame passes on.
class HeldGame : public BasicGame {
public:
    HeldGame() : BasicGame("Held") {}
    void init(GameContainer&) override { inits++; }
    void update(GameContainer&, int delta) override { updated += delta; }
    void render(GameContainer&, Graphics&) override {}

    // Both readers use at, so an index past the stored flags throws instead of reading outside
    // them.
    bool left(int c) const { return controllerLeft.at(c); }
    bool button(int c, int b) const { return controllerButton.at(c).at(b); }

    int inits = 0;
    int updated = 0;
};

TEST(BasicGame, ControllerFlagsFollowPressAndReleasePerController) {
    HeldGame game;
    game.controllerLeftPressed(3);
    EXPECT_TRUE(game.left(3));
    EXPECT_FALSE(game.left(2));
    game.controllerLeftReleased(3);
    EXPECT_FALSE(game.left(3));
    game.controllerButtonPressed(2, 99);
    EXPECT_TRUE(game.button(2, 99));
    // Button 99 is accepted but button 100 is not, and controller 20 is out of range, so these
    // presses throw out_of_range.
    EXPECT_THROW(game.controllerButtonPressed(2, 100), std::out_of_range);
    EXPECT_THROW(game.controllerButtonPressed(20, 0), std::out_of_range);
    EXPECT_THROW(game.controllerUpPressed(20), std::out_of_range);
    EXPECT_TRUE(game.closeRequested());
    EXPECT_TRUE(game.isAcceptingInput());
    EXPECT_EQ(game.getTitle(), "Held");
}

// A scalable game around a game of the normal size in a container of the given size.
struct Scaled {
    Scaled(int width, int height, int normalWidth, int normalHeight, bool aspect)
        : held(std::make_shared<HeldGame>()),
          game(std::make_shared<ScalableGame>(held, normalWidth, normalHeight, aspect)) {
        // The desktop is set before the container is built, so setup finds a desktop of the
        // requested size.
        platform->desktop = DisplayMode(width, height, 32, 60);
        container = std::make_unique<AppGameContainer>(game, width, height, false, platform, clock,
                                                       std::make_shared<kxtest::RecordingBackEnd>(platform->calls));
        container->setForceExit(false);
        container->setup();
    }

    // clock and platform are declared before held, game and container, so they are already built
    // when the constructor body uses them.
    std::shared_ptr<kxtest::FakeClock> clock = std::make_shared<kxtest::FakeClock>();
    std::shared_ptr<kxtest::FakePlatform> platform = std::make_shared<kxtest::FakePlatform>(clock);
    std::shared_ptr<HeldGame> held;
    std::shared_ptr<ScalableGame> game;
    std::unique_ptr<AppGameContainer> container;
};

TEST(ScalableGame, TargetSizeAndMouseMapping) {
    struct Case {
        int width, height, normalWidth, normalHeight;
        bool aspect;
        int targetWidth, targetHeight;
        int mouseX, mappedX;
    };
    // Worked numbers: 1080 / 768 = 1.40625 gives a width of 1440 and a band of 240, so x 1000 maps
    // to (1000 - 240) / 1.40625 = 540. Stretched, 1000 * 1024 / 1920 = 533. A scale of 1.28 both
    // ways maps 512 to 400. A scale of 1024 / 1920 gives 576 rows, with 512 mapped to 960.
    const Case cases[] = {
        // Only the container is wide: the heights decide, letter-boxed at x 240.
        {1920, 1080, 1024, 768, true, 1440, 1080, 240, 0},
        {1920, 1080, 1024, 768, true, 1440, 1080, 1000, 540},
        // Stretched without the aspect.
        {1920, 1080, 1024, 768, false, 1920, 1080, 1000, 533},
        // Neither is wide: the smaller scale.
        {1024, 768, 800, 600, true, 1024, 768, 512, 400},
        // Only the game is wide: the widths decide.
        {1024, 768, 1920, 1080, true, 1024, 576, 512, 960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.normalWidth) + " in " + std::to_string(c.width));
        Scaled s(c.width, c.height, c.normalWidth, c.normalHeight, c.aspect);
        EXPECT_EQ(s.game->getTargetWidth(), c.targetWidth);
        EXPECT_EQ(s.game->getTargetHeight(), c.targetHeight);
        s.platform->mouseX = c.mouseX;
        EXPECT_EQ(s.container->getInput()->getMouseX(), c.mappedX);
        // Each container's setup initialises the held game exactly once.
        EXPECT_EQ(s.held->inits, 1);
    }
    // Mouse y through the vertical letter box: the band starts 96 rows down.
    Scaled wide(1024, 768, 1920, 1080, true);
    wide.platform->mouseY = 768 - 96;  // the platform counts from the bottom
    EXPECT_EQ(wide.container->getInput()->getMouseY(), 0);
}

TEST(ScalableGame, UpdatesFollowTheContainerAndPassDeltasOn) {
    Scaled s(1920, 1080, 1024, 768, false);
    s.game->update(*s.container, 16);
    EXPECT_EQ(s.held->updated, 16);
    // Without the aspect, the target is the whole container, so after the switch it is 1280 wide.
    s.container->setDisplayMode(1280, 720, false);
    s.game->update(*s.container, 5);
    EXPECT_EQ(s.game->getTargetWidth(), 1280);
    // Deltas add up: 16 + 5 = 21.
    EXPECT_EQ(s.held->updated, 21);
    EXPECT_EQ(s.game->getTitle(), "Held");
}

}  // namespace
}  // namespace tavix
