// Image views drawn for real and read back: which of the view's looks wins, where a scaled view
// lands, and the frame an animation comes to rest on.
#include <gtest/gtest.h>

#include <cstdlib>

#include "kx/states/layout/ImageView.h"
#include "support/GLTestEnvironment.h"
#include "support/ImageFixtures.h"
#include "support/PictureFolderTest.h"

namespace kx {
namespace {

using kxtest::Rgba;

// Writes four 50 by 50 single-colour TGA pictures, so colour(0) to colour(3) are white, red, green
// and blue in that order; the animation test relies on this order.
class ImageViewGLTest : public kxtest::PictureFolderTest {
protected:
    void SetUp() override {
        PictureFolderTest::SetUp();
        const Rgba colours[] = {kxtest::WHITE, kxtest::RED, kxtest::GREEN, kxtest::BLUE};
        for (int i = 0; i < 4; ++i)
            dir.write("c" + std::to_string(i) + ".tga", kxtest::tga(50, 50, [&](int, int) { return colours[i]; }));
    }
    static std::shared_ptr<tavix::Image> colour(int i) {
        return std::make_shared<tavix::Image>("c" + std::to_string(i) + ".tga", false, tavix::Image::FILTER_NEAREST);
    }
    // Compares red, green and blue only, each within the tolerance; alpha is not checked.
    static void expectPixel(int x, int y, Rgba want, int tolerance = 2) {
        auto px = kxtest::GLTestEnvironment::readPixel(x, y);
        for (int c = 0; c < 3; c++)
            EXPECT_LE(std::abs(int(px[c]) - int(want[c])), tolerance)
                << "pixel " << x << "," << y << " channel " << c << " is " << int(px[c]);
    }
};

// The blue tint decides the colour over the white picture, and the 50 by 50 square stays at (100,
// 100): (149, 149) is inside and (151, 151) outside, though scale 2 would reach 200.
TEST_F(ImageViewGLTest, ATintBeatsScaleFlashAndAnimation) {
    ImageView tinted(colour(0), 100, 100, tavix::Color(0.0f, 0.0f, 1.0f, 1.0f));
    tinted.scale = 2.0f;
    tinted.flash = true;
    tinted.render();
    expectPixel(101, 101, kxtest::BLUE);
    expectPixel(149, 149, kxtest::BLUE);
    expectPixel(151, 151, kxtest::BLACK);  // its own size despite the scale
}

TEST_F(ImageViewGLTest, AScaledViewIsCentredOnItsCellAndAFlashShowsHalfBright) {
    ImageView grown(colour(1), 300, 300);
    grown.scale = 2.0f;  // 100 by 100 about (325, 325)
    grown.render();
    // The probes sit a pixel or a few inside and outside the doubled square's edges at 275 and
    // 375.
    expectPixel(276, 276, kxtest::RED);
    expectPixel(373, 373, kxtest::RED);
    expectPixel(273, 300, kxtest::BLACK);
    expectPixel(377, 300, kxtest::BLACK);

    ImageView flashing(colour(0), 500, 100);
    flashing.flash = true;
    flashing.render();
    // Over the black background a flashing white picture reads about 125 and one drawn at half
    // alpha about 128, both within 3.
    expectPixel(525, 125, Rgba{125, 125, 125, 255}, 3);

    ImageView faded(colour(0), 600, 100);
    faded.render(tavix::Color(1.0f, 1.0f, 1.0f, 0.5f));
    expectPixel(625, 125, Rgba{128, 128, 128, 255}, 3);

    ImageView gone(colour(0), 700, 100);
    gone.dismount();
    for (int u = 0; u < 10; ++u) gone.update(16);
    gone.render();
    expectPixel(725, 125, kxtest::BLACK);  // a finished shrink shows nothing
}

// Four frames of 100 ms with end frame 3: 60 updates of 16 ms give 960 ms, and the view rests on
// frame 2, the green picture, which is what (35, 35) shows.
TEST_F(ImageViewGLTest, AnAnimationComesToRestOnTheFrameBeforeItsEndFrame) {
    std::vector<std::shared_ptr<tavix::Image>> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(colour(i));
    ImageView v(std::make_shared<tavix::Animation>(frames, 100), 0, 0, 10, 10);
    v.setEndFrame(3);
    for (int u = 0; u < 60; ++u) {
        v.update(16);
        v.render();
    }
    EXPECT_EQ(v.getAnimation()->getFrame(), 2);
    EXPECT_TRUE(v.getAnimation()->isStopped());
    expectPixel(35, 35, kxtest::GREEN);
}

}  // namespace
}  // namespace kx
