// The system clipboard under X reaches a text field through the SDL layer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/gui/TextField.h"
#include "org/brenlo/tavix/platform/SdlPlatform.h"
#include "support/FakeContainer.h"
#include "support/ScopedEnv.h"
#include "support/TestFont.h"
#include "support/XDisplayLock.h"

namespace tavix {
namespace {

// Scripted keys, but the clipboard is the real one of the X display.
class XClipboardPlatform : public kxtest::FakePlatform {
public:
    explicit XClipboardPlatform(std::shared_ptr<SdlPlatform> sdl) : sdl(std::move(sdl)) {}
    std::string getClipboard() override { return sdl->getClipboard(); }
    std::shared_ptr<SdlPlatform> sdl;
};

TEST(TextFieldClipboard, ClipboardTextUnderXIsPastedWithControlV) {
    kxtest::XDisplayLock xLock;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) KX_SKIP_WITHOUT_X("needs the X display that ./test provides");
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already started with another driver in this process";
    kxtest::ScopedEnv x11("SDL_VIDEODRIVER", "x11");
    auto sdl = std::make_shared<SdlPlatform>();
    sdl->getClipboard();  // starts the video subsystem
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    ASSERT_EQ(SDL_SetClipboardText("Ember\t& Frost\n!"), 0) << SDL_GetError();

    kxtest::FakeContainer box(std::make_shared<XClipboardPlatform>(sdl));
    TextField field(*box.container, std::make_shared<kxtest::TestFont>(), 0, 0, 200, 20);
    field.setFocus(true);
    box.platform->keysDown = {Input::KEY_LCONTROL};
    box.type(Input::KEY_V, u'v');
    EXPECT_EQ(field.getText(), "Ember& Frost!");
    EXPECT_TRUE(box.game->keys.empty()) << "the pasted characters consume the key";
}

}  // namespace
}  // namespace tavix
