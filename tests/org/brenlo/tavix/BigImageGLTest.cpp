#include "org/brenlo/tavix/BigImage.h"

#include <gtest/gtest.h>

#include "org/brenlo/tavix/ImageBuffer.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "support/GLTestEnvironment.h"
#include "support/ImageFixtures.h"
#include "support/PictureFolderTest.h"

namespace tavix {
namespace {

using kxtest::Rgba;

// Blocks of 2 by 2 pixels, three across and two down, each of one colour, so that half-scale sampling
// is unambiguous.
const Rgba BLOCKS[2][3] = {{kxtest::RED, kxtest::GREEN, kxtest::BLUE},
                           {kxtest::WHITE, {255, 255, 0, 255}, {0, 255, 255, 255}}};

// The back buffer's alpha is not compared: only the colour shows.
Rgba pixel(int x, int y) {
    auto px = kxtest::GLTestEnvironment::readPixel(x, y);
    px[3] = 255;
    return px;
}

class BigImageGLTest : public kxtest::PictureFolderTest {
protected:
    BigImageGLTest() : PictureFolderTest("bigimage") {}

    void SetUp() override {
        PictureFolderTest::SetUp();
        dir.write("blocks.tga", kxtest::tga(6, 4, [](int x, int y) { return BLOCKS[y / 2][x / 2]; }));
        // Five by three: the right column and bottom row of blocks are cut in half.
        dir.write("cut.tga", kxtest::tga(5, 3, [](int x, int y) { return BLOCKS[y / 2][x / 2]; }));
    }

    // The screen area at (x, y) of this size equals the one at (refX, refY), and the frame around it is black.
    static void expectSameArea(int x, int y, int refX, int refY, int width, int height) {
        for (int j = -1; j <= height; j++) {
            for (int i = -1; i <= width; i++) {
                bool inside = i >= 0 && j >= 0 && i < width && j < height;
                EXPECT_EQ(pixel(x + i, y + j), inside ? pixel(refX + i, refY + j) : kxtest::BLACK)
                    << "pixel " << i << "," << j;
            }
        }
    }
};

TEST_F(BigImageGLTest, TiledPicturesDrawWhereTheUntiledPictureWould) {
    struct Case {
        const char* ref;
        int width, height, tileSize;
    };
    for (const Case& c : {Case{"blocks.tga", 6, 4, 2}, Case{"cut.tga", 5, 3, 2}, Case{"cut.tga", 5, 3, 3}}) {
        SCOPED_TRACE(std::string(c.ref) + " tile " + std::to_string(c.tileSize));
        kxtest::GLTestEnvironment::resetView();
        Image whole(c.ref, false, Image::FILTER_NEAREST);
        BigImage big(c.ref, Image::FILTER_NEAREST, c.tileSize);
        whole.draw(10, 20);
        big.draw(100, 20);
        expectSameArea(100, 20, 10, 20, c.width, c.height);
        if (c.tileSize == 3) {
            // Eight times larger for people to compare: untiled on the left, tiled on the right.
            whole.draw(10, 40, 40, 24);
            big.draw(100, 40, 40, 24);
            kxtest::GLTestEnvironment::saveScreen("big-image-tiles", 0, 30, 150, 44);
        }
        EXPECT_EQ(pixel(10, 20), kxtest::RED);
    }
}

TEST_F(BigImageGLTest, HalfScaleDrawsEachBlockAsOnePixel) {
    BigImage big("blocks.tga", Image::FILTER_NEAREST, 2);
    big.getScaledCopy(0.5f)->draw(10, 20);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++)
            EXPECT_EQ(pixel(10 + x, 20 + y), BLOCKS[y][x]) << x << "," << y;
    EXPECT_EQ(pixel(13, 20), kxtest::BLACK);

    // A flipped copy mirrors the grid and each tile.
    big.getFlippedCopy(true, false)->draw(50, 20);
    EXPECT_EQ(pixel(50, 20), kxtest::BLUE);
    EXPECT_EQ(pixel(55, 23), kxtest::WHITE);
}

TEST_F(BigImageGLTest, AVerticalFlipTurnsTheGridAndEveryTileUpsideDown) {
    // Tiles of 2 hold whole blocks; tiles of 3 cut them, so each tile must turn as well as the grid.
    for (int tileSize : {2, 3}) {
        SCOPED_TRACE("tile " + std::to_string(tileSize));
        kxtest::GLTestEnvironment::resetView();
        BigImage big("blocks.tga", Image::FILTER_NEAREST, tileSize);
        big.getFlippedCopy(false, true)->draw(30, 20);
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 6; x++) EXPECT_EQ(pixel(30 + x, 20 + y), BLOCKS[(3 - y) / 2][x / 2]) << x << "," << y;
        EXPECT_EQ(pixel(30, 24), kxtest::BLACK);
    }
}

TEST_F(BigImageGLTest, AnImageFromABufferKeepsThePixelsOfThatMoment) {
    ImageBuffer buffer(3, 2);
    buffer.setRGBA(0, 0, 255, 0, 0, 255);
    buffer.setRGBA(2, 1, 0, 0, 255, 255);
    auto image = buffer.getImage(Image::FILTER_NEAREST);
    EXPECT_EQ(TextureImpl::getLastBind(), nullptr) << "the texture binding is cleared after the upload";
    buffer.setRGBA(0, 0, 0, 255, 0, 255);
    image->draw(10, 20);
    EXPECT_EQ(pixel(10, 20), kxtest::RED);
    EXPECT_EQ(pixel(12, 21), kxtest::BLUE);
    EXPECT_EQ(pixel(11, 20), kxtest::BLACK);
}

}  // namespace
}  // namespace tavix
