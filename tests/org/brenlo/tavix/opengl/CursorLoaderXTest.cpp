// Needs the run's X server: the cursor is installed through SDL's X11 driver and read back from X.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "org/brenlo/tavix/opengl/CursorLoader.h"
#include "org/brenlo/tavix/platform/PixelFormat.h"
#include "org/brenlo/tavix/platform/SdlPlatform.h"

// X's headers last: their macros (None, Bool) clash with the test framework's names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include "support/ScopedEnv.h"
#include "support/XDisplayLock.h"

namespace {

constexpr int SIZE = 16;
constexpr int HOT_X = 3;
constexpr int HOT_Y = 5;  // from the top

}  // namespace

TEST(CursorLoaderXTest, InstalledCursorHasItsSizeHotSpotAndPixels) {
    kxtest::XDisplayLock xLock;
    if (!std::getenv("DISPLAY")) KX_SKIP_WITHOUT_X("no X display (./test provides one)");
    if (SDL_WasInit(SDL_INIT_VIDEO) && std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) {
        GTEST_SKIP() << "video already started with another driver in this process";
    }
    kxtest::ScopedEnv x11("SDL_VIDEODRIVER", "x11");
    auto platform = std::make_shared<tavix::SdlPlatform>();
    tavix::Platform::setDefault(platform);
    platform->setDisplayMode(tavix::DisplayMode(64, 64, 24, 60));
    platform->createDisplay(tavix::PixelFormat::defaults());
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");

    // RGBA bytes, bottom row first: red everywhere except a green top row.
    std::vector<uint8_t> rgba(SIZE * SIZE * 4);
    for (int row = 0; row < SIZE; row++) {
        for (int x = 0; x < SIZE; x++) {
            uint8_t* p = &rgba[(row * SIZE + x) * 4];
            bool top = row == SIZE - 1;
            p[0] = top ? 0 : 255;
            p[1] = top ? 255 : 0;
            p[2] = 0;
            p[3] = 255;
        }
    }
    auto cursor = tavix::CursorLoader::get().getCursor(rgba, HOT_X, HOT_Y, SIZE, SIZE);
    platform->setNativeCursor(cursor);

    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
    Display* display = info.info.x11.display;
    SDL_WarpMouseInWindow(window, 32, 32);
    XSync(display, False);

    int eventBase = 0, errorBase = 0;
    ASSERT_TRUE(XFixesQueryExtension(display, &eventBase, &errorBase));
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, SIZE);
    EXPECT_EQ(image->height, SIZE);
    EXPECT_EQ(image->xhot, HOT_X);
    EXPECT_EQ(image->yhot, HOT_Y);
    EXPECT_EQ(image->pixels[0] & 0xFFFFFFFFul, 0xFF00FF00ul) << "top-left pixel is green";
    EXPECT_EQ(image->pixels[SIZE * SIZE - 1] & 0xFFFFFFFFul, 0xFFFF0000ul) << "bottom-right pixel is red";
    XFree(image);

    platform->setNativeCursor(nullptr);
    cursor.reset();
    tavix::Platform::setDefault(nullptr);
}
