// The zone pictures drawn the cheap way, for real and read back: every pixel of the screen is the same as with
// linear filtering and blending, in place and moved as the slam's shake moves them, and a scaled draw of the
// picture and a translucent fill afterwards still filter and blend as before. A picture with clear pixels is
// not opaque.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kx/games/effects/OpaquePicture.h"
#include "kx/games/effects/zones/ZoneArt.h"
#include "org/brenlo/tavix/Graphics.h"
#include "support/GameAtMenu.h"
#include "support/ScreenPixels.h"

namespace kx {
namespace {

class OpaquePictureGLTest : public kxtest::GameAtMenu {
protected:
    static tavix::Graphics& g() { return *container().getGraphics(); }
    static std::vector<std::uint8_t> screen(const std::function<void()>& draw) {
        return kxtest::drawnScreen(g(), draw);
    }
};

TEST_F(OpaquePictureGLTest, AZonePictureDrawnCheaplyGivesTheSamePixelsAndLeavesFilterAndBlendingAsTheyWere) {
    auto art = ZoneArt::registered();
    for (int zone = 0; zone < 7; ++zone) {
        auto picture = art->picture("resources/images/zones/background" + std::to_string(zone) + ".png");
        ASSERT_TRUE(picture);
        ASSERT_TRUE(OpaquePicture::opaque(*picture)) << zone;
        auto after = [&] {
            picture->draw(200, 150, 0.37f);
            g().setColor(tavix::Color(1.0f, 0.0f, 0.0f, 0.5f));
            g().fillRect(600, 400, 80, 60);
        };
        for (const auto& offset : {std::pair{0.0f, 0.0f}, std::pair{4.0f, -5.0f}}) {
            const float dx = offset.first, dy = offset.second;  // plain names: lambdas below capture them
            SCOPED_TRACE("zone " + std::to_string(zone) + " at " + std::to_string(int(dx)) + "," +
                         std::to_string(int(dy)));
            auto usual = screen([&] {
                picture->draw(dx, dy);
                after();
            });
            auto cheap = screen([&] {
                OpaquePicture::draw(*picture, dx, dy);
                after();
            });
            EXPECT_EQ(kxtest::differingPixels(usual, cheap), 0);
        }
    }
    EXPECT_FALSE(OpaquePicture::opaque(*art->sprite("OTHER", "HUD1")));
}

}  // namespace
}  // namespace kx
