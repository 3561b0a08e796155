// Frames drawn in pieces, for real and read back: the heads-up frames over the zone pictures, in place and
// moved as the slam's shake moves them, and the jigsaw's front over its back; every pixel of the screen is the
// same as with the frame drawn whole, while the pieces cover well under half of the heads-up frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kx/games/effects/FramePieces.h"
#include "kx/games/effects/zones/ZoneArt.h"
#include "org/brenlo/tavix/Graphics.h"
#include "support/GameAtMenu.h"
#include "support/ScreenPixels.h"

namespace kx {
namespace {

class FramePiecesGLTest : public kxtest::GameAtMenu {
protected:
    static std::vector<std::uint8_t> screen(const std::function<void()>& draw) {
        return kxtest::drawnScreen(*container().getGraphics(), draw);
    }
};

TEST_F(FramePiecesGLTest, TheFrameInPiecesDrawsTheSamePixelsAsTheWholeFrame) {
    auto art = ZoneArt::registered();
    for (const char* name : {"HUD1", "HUD2"}) {
        auto hud = art->sprite("OTHER", name);
        ASSERT_TRUE(hud) << name;
        const auto& pieces = FramePieces::piecesOf(*hud);
        ASSERT_FALSE(pieces.empty()) << name << " is drawn whole";
        long area = 0;
        for (const auto& r : pieces) area += long(r.w) * r.h;
        EXPECT_LT(area, long(hud->getWidth()) * hud->getHeight() * 2 / 5) << name;

        for (int zone : {0, 4}) {
            auto picture = art->picture("resources/images/zones/background" + std::to_string(zone) + ".png");
            ASSERT_TRUE(picture);
            for (const auto& offset : {std::pair{0.0f, 0.0f}, std::pair{4.0f, -5.0f}}) {
                const float dx = offset.first, dy = offset.second;  // plain names: lambdas below capture them
                SCOPED_TRACE(std::string(name) + " over zone " + std::to_string(zone) + " at " +
                             std::to_string(int(dx)) + "," + std::to_string(int(dy)));
                auto whole = screen([&] {
                    picture->draw(dx, dy);
                    hud->draw(dx, dy);
                });
                auto cut = screen([&] {
                    picture->draw(dx, dy);
                    FramePieces::draw(*hud, dx, dy);
                });
                auto bare = screen([&] { picture->draw(dx, dy); });
                EXPECT_GT(kxtest::differingPixels(bare, whole), 100000) << "the frame shows";
                EXPECT_EQ(kxtest::differingPixels(whole, cut), 0);
            }
        }
    }
}

TEST_F(FramePiecesGLTest, TheJigsawsFrontInPiecesDrawsTheSamePixels) {
    auto art = ZoneArt::registered();
    auto back = art->sprite("JIGSAWS", "JIGSAW_BACK"), front = art->sprite("JIGSAWS", "JIGSAW_FRONT");
    ASSERT_TRUE(back && front);
    ASSERT_GT(FramePieces::piecesOf(*front).size(), 1u);
    auto whole = screen([&] {
        back->draw(293, 110);
        front->draw(293, 110);
    });
    auto cut = screen([&] {
        back->draw(293, 110);
        FramePieces::draw(*front, 293, 110);
    });
    EXPECT_EQ(kxtest::differingPixels(whole, cut), 0);
}

}  // namespace
}  // namespace kx
