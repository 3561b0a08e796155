/*
 * Draws sprite sheets cut from a 64 by 64 test picture with a differently coloured quadrant in
 * each corner, and checks the colours that land on screen. It covers a plain grid sheet and a
 * sheet built from a text definitions file whose sections become their own sheets. It also covers
 * an XML atlas from the packed resources, along with its failures.
 */
#include "org/brenlo/tavix/SpriteSheet.h"

#include <gtest/gtest.h>

#include "org/brenlo/tavix/PackedSpriteSheet.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/XMLPackedSheet.h"
#include "support/GLTestEnvironment.h"
#include "support/ImageFixtures.h"
#include "support/PictureFolderTest.h"

namespace tavix {
namespace {

using kxtest::Rgba;

class SpriteSheetGLTest : public kxtest::PictureFolderTest {
protected:
    SpriteSheetGLTest() : PictureFolderTest("sheets") {}

    // Each test gets quad.tga written into its picture folder before it runs.
    void SetUp() override {
        PictureFolderTest::SetUp();
        dir.write("quad.tga", kxtest::quadrantTga(64, 64));
    }
    // The colour at the centre of a 32 by 32 cell drawn at (x, y).
    static Rgba cellColour(int x, int y) {
        auto px = kxtest::GLTestEnvironment::readPixel(x + 16, y + 16);
        return {px[0], px[1], px[2], 255};
    }
};

TEST_F(SpriteSheetGLTest, CellsDrawTheirQuadrant) {
    SpriteSheet sheet("quad.tga", 32, 32);
    EXPECT_EQ(sheet.getHorizontalCount(), 2);
    EXPECT_EQ(sheet.getVerticalCount(), 2);
    // Cell (1, 0) is the top-right quadrant, which is green, and (0, 1) is the bottom-left, which
    // is blue; the batch below draws (1, 1), white, and (0, 0), red.
    sheet.getSprite(1, 0)->draw(100, 100);
    sheet.getSubImage(0, 1)->draw(200, 100);
    sheet.startUse();
    sheet.renderInUse(300, 100, 1, 1);
    sheet.renderInUse(400, 100, 0, 0);
    sheet.endUse();
    EXPECT_EQ(cellColour(100, 100), kxtest::GREEN);
    EXPECT_EQ(cellColour(200, 100), kxtest::BLUE);
    EXPECT_EQ(cellColour(300, 100), kxtest::WHITE);
    EXPECT_EQ(cellColour(400, 100), kxtest::RED);
    // The cell is exactly 32 pixels wide.
    auto beside = kxtest::GLTestEnvironment::readPixel(132, 116);
    EXPECT_EQ(beside[1], 0);
}

TEST_F(SpriteSheetGLTest, PackedSectionsBecomeSheets) {
    // Written with Windows separators on purpose: they are turned into slashes.
    dir.write("packed/quad.tga", kxtest::quadrantTga(64, 64));
    // Section all covers the whole picture as a 2 by 2 grid; section right is the right half, 32
    // by 64, with tile counts of 0.
    dir.write("packed/def.txt", "quad.tga\n\nall\n0\n0\n64\n64\n2\n2\n\n\n\n\nright\n32\n0\n32\n64\n0\n0\n\n\n");
    PackedSpriteSheet packed("packed\\def.txt");
    EXPECT_EQ(packed.getFullImage()->getWidth(), 64);
    auto all = packed.getSpriteSheet("all");
    EXPECT_EQ(all->getHorizontalCount(), 2);
    EXPECT_EQ(all->getVerticalCount(), 2);
    all->getSubImage(1, 1)->draw(100, 100);
    // The right half is green on top and white below, so the centre of its lower 32 rows is white.
    packed.getSprite("right")->draw(200, 100);
    EXPECT_EQ(cellColour(100, 100), kxtest::WHITE);
    EXPECT_EQ(cellColour(200, 100), kxtest::GREEN);
    EXPECT_EQ(cellColour(200, 132), kxtest::WHITE);
    // An unknown name throws a runtime_error that carries the name.
    try {
        packed.getSprite("left");
        ADD_FAILURE() << "an unknown section was found";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unknown sprite from packed sheet: left");
    }
    try {
        PackedSpriteSheet missing("packed/none.txt");
        ADD_FAILURE() << "a missing definition was read";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Resource not found: packed/none.txt");
    }
}

TEST_F(SpriteSheetGLTest, AtlasFromThePackedResources) {
    XMLPackedSheet atlas("resources/images/sheets/emo.png", "/kx/data/sheets/emo.xml", Image::FILTER_NEAREST);
    auto sprite = atlas.getSprite("EMO_CHAR");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getWidth(), 420);
    EXPECT_EQ(sprite->getHeight(), 60);
    // A second lookup returns the same pointer, and an unknown name gives an empty pointer rather
    // than an exception.
    EXPECT_EQ(atlas.getSprite("EMO_CHAR"), sprite);
    EXPECT_FALSE(atlas.getSprite("NO_SUCH_SPRITE"));
    try {
        XMLPackedSheet missing("resources/images/sheets/emo.png", "/kx/data/sheets/none.xml", Image::FILTER_NEAREST);
        ADD_FAILURE() << "a missing atlas was read";
    } catch (const TavixException& e) {
        EXPECT_STREQ(e.what(), "Failed to parse sprite sheet XML");
        EXPECT_TRUE(e.getCause());
    }
}

}  // namespace
}  // namespace tavix
