/*
 * Draws TGA and PNG pictures, written into a test folder, through Image on a real GL context and
 * reads screen pixels back to check placement, sub-images, flips, rotation, alpha, scaling, tints,
 * flashes and deferred loading. The shared quadrant picture is red at top left, green at top
 * right, blue at bottom left and white at bottom right, so each transform shows as a known swap of
 * colours at the quadrant centres. TearDown switches deferred loading off so it does not carry
 * into other tests.
 */
#include "org/brenlo/tavix/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "org/brenlo/tavix/opengl/DeferredTexture.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/util/LoadingList.h"
#include "support/GLTestEnvironment.h"
#include "support/ImageFixtures.h"
#include "support/PngFixtures.h"
#include "support/PictureFolderTest.h"

namespace tavix {
namespace {

using kxtest::Rgba;

// Nearest filtering keeps the quadrant borders sharp; 64 by 64 keeps the texture exactly the picture.
class ImageGLTest : public kxtest::PictureFolderTest {
protected:
    ImageGLTest() : PictureFolderTest("images") {}

    void SetUp() override {
        PictureFolderTest::SetUp();
        dir.write("quad().tga", kxtest::quadrantTga(64, 64));
        dir.write("deferred.tga", kxtest::quadrantTga(64, 64));
        // Left half opaque red, right half fully transparent.
        dir.write("half.tga", kxtest::tga(64, 64, [](int x, int) {
                      return x < 32 ? kxtest::RED : Rgba{0, 0, 0, 0};
                  }));
        quadImage = std::make_unique<Image>("quad().tga", false, Image::FILTER_NEAREST);
    }
    void TearDown() override {
        LoadingList::setDeferredLoading(false);
        PictureFolderTest::TearDown();
    }

    // Compares only red, green and blue; alpha is not checked.
    static void expectPixel(int x, int y, Rgba expected, int tolerance = 0) {
        auto px = kxtest::GLTestEnvironment::readPixel(x, y);
        for (int c = 0; c < 3; c++) {
            EXPECT_LE(std::abs(int(px[c]) - int(expected[c])), tolerance)
                << "pixel " << x << "," << y << " channel " << c << " is " << int(px[c]);
        }
    }
    // The centres of the four 32 by 32 quadrants of a 64 by 64 picture drawn at (x, y).
    static void expectQuadrants(int x, int y, Rgba topLeft, Rgba topRight, Rgba bottomLeft, Rgba bottomRight) {
        expectPixel(x + 16, y + 16, topLeft);
        expectPixel(x + 48, y + 16, topRight);
        expectPixel(x + 16, y + 48, bottomLeft);
        expectPixel(x + 48, y + 48, bottomRight);
    }

    Image& quad() { return *quadImage; }

    std::unique_ptr<Image> quadImage;
};

using kxtest::BLACK;
using kxtest::BLUE;
using kxtest::GREEN;
using kxtest::RED;
using kxtest::WHITE;

TEST_F(ImageGLTest, WholeImage) {
    quad().draw(100, 100);
    expectQuadrants(100, 100, RED, GREEN, BLUE, WHITE);
    // Exactly its own pixels: the corners are in, the pixels beside them out.
    expectPixel(100, 100, RED);
    expectPixel(163, 163, WHITE);
    expectPixel(99, 100, BLACK);
    expectPixel(164, 163, BLACK);
}

TEST_F(ImageGLTest, SubImage) {
    // The region from x 32 with width 32 along the top rows is the green quadrant alone.
    auto green = quad().getSubImage(32, 0, 32, 32);
    green->draw(200, 100);
    expectPixel(200, 100, GREEN);
    expectPixel(231, 131, GREEN);
    expectPixel(232, 131, BLACK);
    // A sub-image across the middle holds a corner of each quadrant.
    auto middle = quad().getSubImage(16, 16, 32, 32);
    middle->draw(300, 100);
    // Inside the sub-image, 8 and 24 fall on either side of its middle at 16, which is the
    // picture's middle at 32.
    expectPixel(308, 108, RED);
    expectPixel(324, 108, GREEN);
    expectPixel(308, 124, BLUE);
    expectPixel(324, 124, WHITE);
}

TEST_F(ImageGLTest, FlippedCopies) {
    quad().getFlippedCopy(true, false)->draw(100, 100);
    // A horizontal flip swaps the left and right columns.
    expectQuadrants(100, 100, GREEN, RED, WHITE, BLUE);
    quad().getFlippedCopy(false, true)->draw(200, 100);
    // A vertical flip swaps the top and bottom rows.
    expectQuadrants(200, 100, BLUE, WHITE, RED, GREEN);
}

TEST_F(ImageGLTest, QuarterTurnAboutTheCentre) {
    quad().setRotation(90);
    quad().draw(100, 100);
    // Clockwise on the screen: the top-left red goes to the top right.
    expectQuadrants(100, 100, BLUE, RED, WHITE, GREEN);
    quad().setRotation(0);
    quad().draw(200, 100);
    expectQuadrants(200, 100, RED, GREEN, BLUE, WHITE);
}

TEST_F(ImageGLTest, HalfAlphaOverBlack) {
    quad().setAlpha(0.5f);
    quad().draw(100, 100);
    // Half alpha over a black screen halves each channel: 255 becomes about 128.
    expectQuadrants(100, 100, {128, 0, 0, 255}, {0, 128, 0, 255}, {0, 0, 128, 255}, {128, 128, 128, 255});
}

TEST_F(ImageGLTest, ScaledCopy) {
    // Scale 2 doubles both sides, from 64 to 128, so each quadrant is 64 wide.
    auto big = quad().getScaledCopy(2.0f);
    EXPECT_EQ(big->getWidth(), 128);
    big->draw(100, 100);
    expectPixel(100 + 32, 100 + 32, RED);
    expectPixel(100 + 96, 100 + 32, GREEN);
    expectPixel(100 + 32, 100 + 96, BLUE);
    expectPixel(100 + 127, 100 + 127, WHITE);
    // Offset 127 is the last white pixel, and offset 128 lies outside.
    expectPixel(100 + 128, 100 + 127, BLACK);
}

TEST_F(ImageGLTest, TintMultipliesTheColours) {
    quad().draw(100, 100, Color(1.0f, 0.0f, 0.0f, 1.0f));
    // A red tint keeps only red: the red and white quadrants show red, while green and blue go
    // black.
    expectQuadrants(100, 100, RED, BLACK, BLACK, RED);
    quad().draw(200, 100, Color(0.5f, 0.5f, 1.0f, 1.0f));
    // Half red, half green and full blue turn white into (128, 128, 255).
    expectQuadrants(200, 100, {128, 0, 0, 255}, {0, 128, 0, 255}, BLUE, {128, 128, 255, 255});
}

TEST_F(ImageGLTest, FlashFillsTheShapeWithTheColour) {
    Image half("half.tga", false, Image::FILTER_NEAREST);
    // The flash paints each opaque pixel in the given colour, and the transparent right half stays
    // black.
    half.drawFlash(100, 100, 64, 64, Color(1.0f, 1.0f, 0.0f, 1.0f));
    expectPixel(110, 110, {255, 255, 0, 255});
    expectPixel(150, 110, BLACK);
    // Without a colour the flash is white.
    quad().drawFlash(200, 100);
    expectQuadrants(200, 100, WHITE, WHITE, WHITE, WHITE);
    // Plain drawing afterwards is not affected.
    quad().draw(300, 100);
    expectQuadrants(300, 100, RED, GREEN, BLUE, WHITE);
}

TEST_F(ImageGLTest, FirstDrawOfADeferredImageAfterAFillIsTextured) {
    LoadingList::setDeferredLoading(true);
    Image deferred("deferred.tga", false, Image::FILTER_NEAREST);
    // What a fill leaves behind: no texture bound and texturing off.
    quad().draw(0, 0);
    TextureImpl::bindNone();
    Color(1.0f, 1.0f, 1.0f, 1.0f).bind();
    // The deferred texture loads on this draw and must already be bound and textured for it, not
    // only for later draws.
    deferred.draw(100, 100);
    expectQuadrants(100, 100, RED, GREEN, BLUE, WHITE);
}

// The game sizes its images at start-up: a deferred PNG answers from its header and is decoded only when it
// is first drawn, which then looks as if it had been loaded at once.
TEST_F(ImageGLTest, ADeferredPictureIsSizedWithoutDecodingAndDrawsOnFirstUse) {
    kxtest::PngPicture png;
    png.width = 64;
    png.height = 40;
    // PNG colour type 6 is RGBA; quadrantColor splits the 64 by 40 picture into its four
    // quadrants.
    png.colorType = 6;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) {
            Rgba c = kxtest::quadrantColor(x, y, png.width, png.height);
            png.rows.insert(png.rows.end(), c.begin(), c.end());
        }
    dir.write("deferred.png", kxtest::encodePng(png));
    LoadingList::setDeferredLoading(true);
    Image deferred("deferred.png", false, Image::FILTER_NEAREST);
    EXPECT_EQ(deferred.getWidth(), 64);
    EXPECT_EQ(deferred.getHeight(), 40);
    // The texture is padded to 64 in height, so the picture fills all of its width and 40 / 64 of
    // its height.
    EXPECT_EQ(deferred.getTextureWidth(), 1.0f);
    EXPECT_EQ(deferred.getTextureHeight(), 40 / 64.0f);
    auto* texture = dynamic_cast<DeferredTexture*>(deferred.getTexture().get());
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->isLoaded());
    // The undecoded texture waits in the loading list.
    EXPECT_EQ(LoadingList::get()->getRemainingResources(), 1);

    deferred.draw(100, 100);
    EXPECT_TRUE(texture->isLoaded());
    // The quadrant borders fall at x 32 and y 20 inside the picture drawn at (100, 100).
    expectPixel(110, 110, kxtest::RED);
    expectPixel(150, 110, kxtest::GREEN);
    expectPixel(110, 135, kxtest::BLUE);
    expectPixel(150, 135, kxtest::WHITE);
    // Row 45 lies below the 40-row picture, so it stays black.
    expectPixel(110, 145, kxtest::BLACK);
}

TEST_F(ImageGLTest, EmptyImageIsTransparent) {
    Image empty(20, 10);
    EXPECT_EQ(empty.getWidth(), 20);
    // A width of 20 pads to a 32-wide texture.
    EXPECT_EQ(empty.getTextureWidth(), 20 / 32.0f);
    quad().draw(100, 100);
    empty.draw(100, 100);
    // The empty image is fully transparent, so drawn over the red quadrant it leaves the quadrant
    // red.
    expectPixel(110, 105, RED);
    EXPECT_EQ(empty.getColor(3, 3), Color(0, 0, 0, 0));
}

TEST_F(ImageGLTest, ColourOfAPixelReadsTheTexture) {
    // Texture reads compare against colours built from 0 to 255 components.
    EXPECT_EQ(quad().getColor(0, 0), Color(255, 0, 0, 255));
    EXPECT_EQ(quad().getColor(63, 0), Color(0, 255, 0, 255));
    EXPECT_EQ(quad().getColor(0, 63), Color(0, 0, 255, 255));
    // The flipped copy reads through the flip: its (0, 0) is the original top right, which is
    // green.
    EXPECT_EQ(quad().getFlippedCopy(true, false)->getColor(0, 0), Color(0, 255, 0, 255));
}

}  // namespace
}  // namespace tavix
