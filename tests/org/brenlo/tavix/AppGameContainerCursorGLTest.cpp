/*
 * Loads a 3 by 2 picture from a temporary resource directory, turns it into a mouse cursor through
 * a container built on the fake platform, and checks what the platform received. The expected data
 * has the rows bottom first, each row padded to width 4, and the hot spot's y counted from the
 * bottom.
 */
#include <gtest/gtest.h>

#include <memory>

#include "org/brenlo/tavix/AppGameContainer.h"
#include "org/brenlo/tavix/Game.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/platform/Platform.h"
#include "org/brenlo/tavix/util/FileSystemLocation.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "support/FakeClock.h"
#include "support/FakePlatform.h"
#include "support/GLTestEnvironment.h"
#include "support/ImageFixtures.h"
#include "support/RecordingBackEnd.h"
#include "support/TempDir.h"

namespace tavix {
namespace {

// Does nothing, so the container can be built without any game behaviour getting in the way.
class IdleGame : public Game {
public:
    bool closeRequested() override { return true; }
    std::string getTitle() override { return "Cursor"; }
    void init(GameContainer&) override {}
    void render(GameContainer&, Graphics&) override {}
    void update(GameContainer&, int) override {}
};

TEST(AppGameContainerCursor, AnImageBecomesACursorBottomRowFirst) {
    kxtest::GLTestEnvironment::resetView();
    TextureImpl::bindNone();
    kxtest::TempDir dir{"cursor"};
    auto location = std::make_shared<FileSystemLocation>(dir.path());
    // Registering the temporary directory lets "arrow.tga" resolve by name; it is removed again
    // after the container is gone.
    ResourceLoader::addResourceLocation(location);
    // Top row red, green, blue; bottom row white, black, yellow.
    const kxtest::Rgba pixels[2][3] = {{kxtest::RED, kxtest::GREEN, kxtest::BLUE},
                                       {kxtest::WHITE, kxtest::BLACK, {255, 255, 0, 255}}};
    // The callback reads pixels[y][x], so y = 0 is the top row named in the comment above.
    dir.write("arrow.tga", kxtest::tga(3, 2, [&](int x, int y) { return pixels[y][x]; }));

    auto clock = std::make_shared<kxtest::FakeClock>();
    auto platform = std::make_shared<kxtest::FakePlatform>(clock);
    // Set as the process-wide platform because the cursor loader builds through it.
    Platform::setDefault(platform);
    {
        // The inner scope destroys the container and image before the default platform and
        // resource location are reset.
        AppGameContainer container(std::make_shared<IdleGame>(), 640, 480, false, platform, clock,
                                   std::make_shared<kxtest::RecordingBackEnd>(platform->calls));
        Image arrow("arrow.tga", false, Image::FILTER_NEAREST);
        container.setMouseCursor(arrow, 1, 0);
    }
    Platform::setDefault(nullptr);
    ResourceLoader::removeResourceLocation(location);
    InternalTextureLoader::get().clear();

    ASSERT_EQ(platform->cursorsMade.size(), 1u);
    const kxtest::FakeCursorCall& made = platform->cursorsMade[0];
    // The image is 3 wide, but the cursor is padded to 4 columns.
    EXPECT_EQ(made.width, 4);
    EXPECT_EQ(made.height, 2);
    EXPECT_EQ(made.hotX, 1);
    // With height 2 and y 0 given from the top, 2 - 1 - 0 gives 1.
    EXPECT_EQ(made.hotY, 1) << "the hot spot counts from the bottom row";
    // Guards the eight-entry slice taken below.
    ASSERT_GE(made.argb.size(), 8u);
    // Bottom row (white, black, yellow) plus a transparent zero, then the top row (red, green,
    // blue) plus a zero.
    const std::vector<uint32_t> expected = {0xFFFFFFFF, 0xFF000000, 0xFFFFFF00, 0x00000000,
                                            0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000};
    EXPECT_EQ(std::vector<uint32_t>(made.argb.begin(), made.argb.begin() + 8), expected);
    EXPECT_NE(platform->cursor, nullptr);
}

}  // namespace
}  // namespace tavix
