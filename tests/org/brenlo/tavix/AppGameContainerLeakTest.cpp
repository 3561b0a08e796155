// Start, a few frames that load and draw a picture and text, and exit, with the real platform and back
// end under the offscreen driver: in the sanitizer build nothing of the engine's is left unreachable
// afterwards. The GL driver's and SDL's own allocations are suppressed (scripts/lsan.supp); the test
// main keeps the driver loaded so that they can be matched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "org/brenlo/tavix/AppGameContainer.h"
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/DefaultContainerBackEnd.h"
#include "org/brenlo/tavix/Game.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/platform/SdlPlatform.h"
#include "org/brenlo/tavix/util/Clock.h"
#include "support/DefaultsGuard.h"
#include "support/LeakCheck.h"

#ifdef KX_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace tavix {
namespace {

class DrawingGame : public Game {
public:
    bool closeRequested() override { return true; }
    std::string getTitle() override { return "Leak test"; }
    void init(GameContainer&) override { picture = std::make_shared<Image>(32, 16); }
    void update(GameContainer& container, int) override {
        if (++frames == FRAMES) container.exit();
    }
    void render(GameContainer&, Graphics& g) override {
        picture->draw(10, 10);
        g.setColor(Color(0.5f, 0.25f, 1.0f));
        g.fillRect(50, 50, 20, 20);
        g.drawString("Ember & Frost", 100, 100);
    }

    static constexpr int FRAMES = 5;
    int frames = 0;
    std::shared_ptr<Image> picture;
};

TEST(ContainerLeaks, StartFramesAndExitLeaveNothingOfTheEngineUnreachable) {
    ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "offscreen");
    // Closing the container's sound device replaces the sound store; the store before it comes back after it,
    // or a fresh one if its device went with the container.
    kxtest::DefaultsGuard defaults;
    auto game = std::make_shared<DrawingGame>();
    {
        auto platform = std::make_shared<SdlPlatform>();
        AppGameContainer container(game, 320, 240, false, platform, Clock::getDefault(),
                                   std::make_shared<DefaultContainerBackEnd>());
        container.setShowFPS(true);
        container.setAlwaysRender(true);
        container.setUpdateOnlyWhenVisible(false);
        container.start();
        EXPECT_FALSE(container.running());
    }
    EXPECT_EQ(game->frames, DrawingGame::FRAMES);
    game.reset();
#ifdef KX_LEAK_CHECK
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "leaks are listed above";
#else
    GTEST_SKIP() << "the frames ran; leaks are counted in the sanitizer build (scripts/sanitize.sh)";
#endif
}

}  // namespace
}  // namespace tavix
