// The container for real: its own 1024 by 768 window and context (offscreen driver, Mesa), frames held
// to 60 per second, the cleared colour read back before the swap, and a clean close.
#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "org/brenlo/tavix/AppGameContainer.h"
#include "org/brenlo/tavix/DefaultContainerBackEnd.h"
#include "org/brenlo/tavix/Game.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/platform/SdlPlatform.h"
#include "org/brenlo/tavix/util/Clock.h"
#include "support/DefaultsGuard.h"

namespace tavix {
namespace {

class ClearingGame : public Game {
public:
    bool closeRequested() override { return true; }
    std::string getTitle() override { return "Window test"; }
    void init(GameContainer&) override { glClearColor(0.2f, 0.4f, 0.6f, 1.0f); }
    void update(GameContainer&, int) override {}
    void render(GameContainer& container, Graphics&) override {
        frames++;
        if (frames == 10) {
            glReadBuffer(GL_BACK);
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner.data());
            glReadPixels(1023, 767, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, opposite.data());
        }
        // Closing the window is how the loop should end.
        if (frames == FRAMES) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }

    static constexpr int FRAMES = 75;
    int frames = 0;
    std::array<uint8_t, 4> corner{};
    std::array<uint8_t, 4> opposite{};
};

void runOnce() {
    auto platform = std::make_shared<SdlPlatform>();
    auto game = std::make_shared<ClearingGame>();
    AppGameContainer container(game, 1024, 768, false, platform, Clock::getDefault(),
                               std::make_shared<DefaultContainerBackEnd>());
    container.setForceExit(false);
    container.setTargetFrameRate(60);
    container.setShowFPS(false);
    // The offscreen driver never gives a window the focus.
    container.setAlwaysRender(true);
    container.setUpdateOnlyWhenVisible(false);

    auto started = std::chrono::steady_clock::now();
    container.start();
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);

    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    EXPECT_EQ(game->frames, ClearingGame::FRAMES);
    EXPECT_EQ(game->corner, (std::array<uint8_t, 4>{51, 102, 153, 255}));
    EXPECT_EQ(game->opposite, game->corner);
    // 75 frames at 60 per second take at least 74 frame periods; the count of the first full second
    // never passes the target by more than the frame that closes the second.
    EXPECT_GE(elapsed.count(), 74 * 1000 / 60 - 2);
    EXPECT_LE(container.getFPS(), 62);
    EXPECT_GT(container.getFPS(), 0);
    EXPECT_FALSE(container.running());
    EXPECT_FALSE(platform->isDisplayCreated());
}

// Run twice in one process with the sound store open: the second container must not find the store of the
// first one's closed device.
TEST(ContainerWindow, RunsFramesAtTheTargetRateClearsAndClosesCleanlyTwiceInARow) {
    ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "offscreen");
    // Closing a container's device replaces the sound store; the store before it comes back after it, or a
    // fresh one if its device went with the container.
    kxtest::DefaultsGuard defaults;
    SoundStore::get().init();
    for (int run = 0; run < 2; run++) {
        SCOPED_TRACE(run);
        runOnce();
    }
}

}  // namespace
}  // namespace tavix
