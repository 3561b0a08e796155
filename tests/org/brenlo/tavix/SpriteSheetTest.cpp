#include "org/brenlo/tavix/SpriteSheet.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/FakeTexture.h"
#include "support/RecordingGL.h"

namespace tavix {
namespace {

// An image whose texture is exactly the picture, so texture offsets are pixels / size.
std::shared_ptr<Image> picture(int width, int height) {
    return std::make_shared<Image>(std::make_shared<kxtest::FakeTexture>(width, height, width, height));
}

std::string boundsMessage(SpriteSheet& sheet, int x, int y) {
    try {
        sheet.getSprite(x, y);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no failure";
}

TEST(SpriteSheet, GridSizeFollowsCellSpacingAndMargin) {
    struct Case {
        int width, height, tw, th, spacing, margin, columns, rows;
    };
    const Case cases[] = {
        {420, 60, 60, 60, 0, 0, 7, 1},
        // Only 20 pixels remain for the third row, which still exists.
        {100, 120, 50, 50, 0, 0, 2, 3},
        {100, 100, 50, 50, 0, 0, 2, 2},
        // Columns get no partial extra: 110 pixels hold two 50-pixel columns only.
        {110, 50, 50, 50, 0, 0, 2, 1},
        // (128 - 32 - 2) / 34 + 1 = 3, and the rows add one for the remainder of (128 - 32) % 34.
        {128, 128, 32, 32, 2, 1, 3, 4},
        // Smaller than one cell: -30 / 50 truncates to 0, so one column, and the remainder adds a row.
        {20, 20, 50, 50, 0, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SpriteSheet sheet(picture(c.width, c.height), c.tw, c.th, c.spacing, c.margin);
        EXPECT_EQ(sheet.getHorizontalCount(), c.columns) << c.width << "x" << c.height << " at " << c.tw;
        EXPECT_EQ(sheet.getVerticalCount(), c.rows) << c.width << "x" << c.height << " at " << c.tw;
    }
}

TEST(SpriteSheet, CellsStartAtSpacingAndMarginOffsets) {
    SpriteSheet sheet(picture(128, 128), 32, 32, 2, 1);
    auto cell = sheet.getSprite(2, 1);
    EXPECT_EQ(cell->getTextureOffsetX(), 69.0f / 128);
    EXPECT_EQ(cell->getTextureOffsetY(), 35.0f / 128);
    EXPECT_EQ(cell->getTextureWidth(), 32.0f / 128);
    EXPECT_EQ(cell->getWidth(), 32);
    EXPECT_EQ(cell->getHeight(), 32);

    // A cell of the partial row keeps the full height and reaches past the picture.
    SpriteSheet partial(picture(100, 120), 50, 50);
    auto bottom = partial.getSubImage(1, 2);
    EXPECT_EQ(bottom->getHeight(), 50);
    EXPECT_EQ(bottom->getTextureOffsetY(), 100.0f / 120);
    EXPECT_EQ(bottom->getTextureHeight(), 50.0f / 120);
}

TEST(SpriteSheet, OutOfBoundsCellsNameThePassedCoordinates) {
    SpriteSheet sheet(picture(100, 120), 50, 50);
    EXPECT_EQ(boundsMessage(sheet, -1, 0), "SubImage out of sheet bounds: -1,0");
    EXPECT_EQ(boundsMessage(sheet, 0, 3), "SubImage out of sheet bounds: 0,3");
    EXPECT_EQ(boundsMessage(sheet, 2, 0), "SubImage out of sheet bounds: 2,0");
    EXPECT_THROW(sheet.getSubImage(0, -1), std::runtime_error);
    EXPECT_NO_THROW(sheet.getSprite(1, 2));
    EXPECT_THROW(sheet.renderInUse(0, 0, 2, 0), std::out_of_range);
}

TEST(SpriteSheet, SpritesAreFreshAndSubImagesKept) {
    SpriteSheet sheet(picture(100, 100), 50, 50);
    auto a = sheet.getSprite(1, 1);
    auto b = sheet.getSprite(1, 1);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getTextureOffsetX(), b->getTextureOffsetX());
    EXPECT_EQ(a->getTextureOffsetY(), b->getTextureOffsetY());
    EXPECT_EQ(sheet.getSubImage(1, 1), sheet.getSubImage(1, 1));
    EXPECT_EQ(sheet.getSubImage(1, 1)->getTextureOffsetX(), a->getTextureOffsetX());
}

TEST(SpriteSheet, BatchingAndTexturesGoToTheSourceImage) {
    kxtest::RecordingGL gl;
    auto source = picture(100, 100);
    SpriteSheet sheet(source, 50, 50);
    auto before = sheet.getSubImage(0, 0)->getTexture();

    // The batch the sheet opens is the source's: the source can close it.
    sheet.startUse();
    sheet.renderInUse(10, 20, 1, 0);
    EXPECT_NO_THROW(source->endUse());
    auto vertices = gl.callsNamed("glVertex3f");
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[0].args, (std::vector<double>{10, 20, 0}));
    EXPECT_EQ(vertices[2].args, (std::vector<double>{60, 70, 0}));

    auto replacement = std::make_shared<kxtest::FakeTexture>(100, 100, 128, 128);
    sheet.setTexture(replacement);
    EXPECT_EQ(source->getTexture(), replacement);
    EXPECT_EQ(sheet.getTexture(), before) << "the sheet's own texture stays";
    EXPECT_EQ(sheet.getSubImage(0, 0)->getTexture(), before) << "cells keep the texture they were cut with";
}

TEST(SpriteSheet, CellsThatTakeNoRoomAreRefused) {
    EXPECT_THROW(SpriteSheet(picture(100, 100), 0, 50), std::invalid_argument);
    EXPECT_THROW(SpriteSheet(picture(100, 100), 10, 10, -10), std::invalid_argument);
}

}  // namespace
}  // namespace tavix
