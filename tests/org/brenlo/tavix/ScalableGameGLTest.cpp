/*
 * Renders a ScalableGame holding a 1024 by 768 game into a real OpenGL view of a 1920 by 1080
 * container, then samples pixels to check the letter box and the held game's clip. The scale is
 * 1080 / 768 = 1.40625, so the game fills 1440 columns starting at (1920 - 1440) / 2 = 240, with
 * black to either side.
 */
#include "org/brenlo/tavix/ScalableGame.h"

#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include "org/brenlo/tavix/AppGameContainer.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "support/FakeClock.h"
#include "support/FakePlatform.h"
#include "support/GLTestEnvironment.h"
#include "support/ImageFixtures.h"
#include "support/RecordingBackEnd.h"

namespace tavix {
namespace {

// Fills its 1024 by 768 area red, and its right half blue through a world clip set inside the scaled view.
class PaintingGame : public Game {
public:
    bool closeRequested() override { return true; }
    std::string getTitle() override { return "Painting"; }
    void init(GameContainer&) override {}
    void update(GameContainer&, int) override {}
    void render(GameContainer&, Graphics& g) override {
        g.setColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
        g.fillRect(0, 0, 1024, 768);
        g.setWorldClip(512, 0, 512, 768);
        g.setColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
        g.fillRect(0, 0, 1024, 768);
        g.clearWorldClip();
    }
};

// Reads one window pixel and forces alpha to 255 so that only the colour channels are compared.
kxtest::Rgba pixel(int x, int y) {
    auto px = kxtest::GLTestEnvironment::readPixel(x, y);
    px[3] = 255;
    return px;
}

TEST(ScalableGameGL, LetterBoxesAroundTheHeldGame) {
    auto clock = std::make_shared<kxtest::FakeClock>();
    auto platform = std::make_shared<kxtest::FakePlatform>(clock);
    auto game = std::make_shared<ScalableGame>(std::make_shared<PaintingGame>(), 1024, 768, true);
    AppGameContainer container(game, 1920, 1080, false, platform, clock,
                               std::make_shared<kxtest::RecordingBackEnd>(platform->calls));
    container.setForceExit(false);
    container.setup();

    // A 1920 by 1080 view whose top 768 rows are the test window's.
    kxtest::GLTestEnvironment::resetView();
    // Unbinds any texture before the fixed-function view is set up for the untextured fills below.
    TextureImpl::bindNone();
    // The viewport's bottom edge sits HEIGHT - 1080 below the window, so its top rows fall inside
    // the window; the glOrtho call with top 0 puts y 0 at the top edge.
    glViewport(0, kxtest::GLTestEnvironment::HEIGHT - 1080, 1920, 1080);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1920, 1080, 0, 1, -1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    {
        // The Graphics is scoped so it has been flushed and destroyed before any pixel is read.
        Graphics g(1920, 1080);
        game->render(container, g);
        g.flush();
    }
    kxtest::GLTestEnvironment::saveScreen("scalable-game-letterbox", 0, 0, kxtest::GLTestEnvironment::WIDTH,
                                          kxtest::GLTestEnvironment::HEIGHT);
    // Column 239 lies in the left black band, and column 240 is the first column of the scaled
    // game.
    EXPECT_EQ(pixel(239, 100), kxtest::BLACK);
    EXPECT_EQ(pixel(240, 100), kxtest::RED);
    EXPECT_EQ(pixel(240, 0), kxtest::RED);
    EXPECT_EQ(pixel(958, 700), kxtest::RED);
    // The held game's world clip at x 512 lands at 240 + 512 * 1.40625 = 960.
    EXPECT_EQ(pixel(962, 700), kxtest::BLUE);
    EXPECT_EQ(pixel(1023, 100), kxtest::BLUE);
    // Restores the default view for the tests that run after this one.
    kxtest::GLTestEnvironment::resetView();
}

}  // namespace
}  // namespace tavix
