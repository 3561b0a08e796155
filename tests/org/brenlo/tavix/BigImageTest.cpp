/*
 * Unit tests of BigImage that run against kxtest::RecordingGL, which keeps each GL call as text so
 * the tests can count and compare calls. Each picture comes from tiled(), which builds a BigImage
 * from an empty ImageBuffer of the given size. The tests check tile counts and tile sizes, pixel
 * sub-images, scaled and flipped copies, and the calls that throw OperationNotSupportedException.
 * They also check that embedded drawing makes one glBegin/glEnd batch per tile. Each test keeps
 * its RecordingGL alive for its whole body, so the calls made while the picture is built are
 * recorded too.
 */
#include "org/brenlo/tavix/BigImage.h"

#include <gtest/gtest.h>

#include <functional>

#include "org/brenlo/tavix/ImageBuffer.h"
#include "org/brenlo/tavix/TavixException.h"
#include "support/RecordingGL.h"

namespace tavix {
namespace {

// A picture of the given size as decoded image data (its buffer is a power-of-two texture).
std::unique_ptr<BigImage> tiled(int width, int height, int tileSize) {
    ImageBuffer data(width, height);
    // The tile size is passed on unchecked, so a tile size of zero reaches the constructor, which
    // the refusal test expects to throw std::invalid_argument.
    return std::make_unique<BigImage>(data, data.getImageBufferData(), Image::FILTER_NEAREST, tileSize);
}

TEST(BigImage, CutsThePictureIntoTilesThatHoldOnlyThePicture) {
    kxtest::RecordingGL gl;
    struct Case {
        int width, height, tileSize;
        int xcount, ycount;
        int lastWidth, lastHeight;  // the size of the bottom-right tile
    };
    // Counts round up and the last tile takes what is left: 3000 wide in tiles of 1024 gives 3
    // columns, and the last one is 3000 - 2*1024 = 952 wide; 5 by 3 in tiles of 2 gives 3 by 2
    // tiles, and the last one is 1 by 1.
    const Case cases[] = {
        {3000, 1000, 1024, 3, 1, 952, 1000},
        {1500, 900, 2048, 1, 1, 1500, 900},
        {5, 3, 2, 3, 2, 1, 1},
        // A tile size that is not a power of two stops at the picture's last rows and columns.
        {4, 4, 3, 2, 2, 1, 1},
        {6, 4, 2, 3, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " tile " + std::to_string(c.tileSize));
        auto big = tiled(c.width, c.height, c.tileSize);
        EXPECT_EQ(big->getHorizontalImageCount(), c.xcount);
        EXPECT_EQ(big->getVerticalImageCount(), c.ycount);
        EXPECT_EQ(big->getWidth(), c.width);
        EXPECT_EQ(big->getHeight(), c.height);
        // When the picture is smaller than one tile, as with 1500x900 in tiles of 2048, the first
        // tile is the whole picture.
        auto first = big->getTile(0, 0);
        EXPECT_EQ(first->getWidth(), std::min(c.width, c.tileSize));
        EXPECT_EQ(first->getHeight(), std::min(c.height, c.tileSize));
        // With two arguments the result is checked as the tile at the last column and row, so its
        // size must match lastWidth and lastHeight.
        auto last = big->getSubImage(c.xcount - 1, c.ycount - 1);
        EXPECT_EQ(last->getWidth(), c.lastWidth);
        EXPECT_EQ(last->getHeight(), c.lastHeight);
    }
}

TEST(BigImage, SubImagesScaledAndFlippedCopies) {
    kxtest::RecordingGL gl;
    auto big = tiled(3000, 1000, 1024);

    // With four arguments the call takes a pixel rectangle. Columns 500 to 1499 take 1024 - 500 =
    // 524 pixels from tile 0 and 476 from tile 1, so there are two columns. The cast must give a
    // BigImage, which the ASSERT checks.
    auto part = std::dynamic_pointer_cast<BigImage>(big->getSubImage(500, 0, 1000, 100));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->getHorizontalImageCount(), 2);
    EXPECT_EQ(part->getVerticalImageCount(), 1);
    EXPECT_EQ(part->getWidth(), 1000);
    EXPECT_EQ(part->getHeight(), 100);
    EXPECT_EQ(part->getTile(0, 0)->getWidth(), 524);
    EXPECT_EQ(part->getTile(1, 0)->getWidth(), 476);
    // The cut tile begins 500 of 1024 pixels into the original tile, so its texture offset is that
    // same share of the original tile's texture width.
    EXPECT_EQ(part->getTile(0, 0)->getTextureOffsetX(), big->getTile(0, 0)->getTextureWidth() * 500 / 1024);

    // Halving 3000x1000 gives 1500x500, and the copy holds the very same tile objects, so it is
    // compared by pointer.
    auto half = std::dynamic_pointer_cast<BigImage>(big->getScaledCopy(0.5f));
    EXPECT_EQ(half->getWidth(), 1500);
    EXPECT_EQ(half->getHeight(), 500);
    EXPECT_EQ(half->getTile(2, 0), big->getTile(2, 0)) << "scaled copies share the tiles";

    // A horizontal flip reverses the column order: the new column 0 is the old 952-wide column 2,
    // on the same texture, with a negative texture width.
    auto mirrored = std::dynamic_pointer_cast<BigImage>(big->getFlippedCopy(true, false));
    EXPECT_EQ(mirrored->getTile(0, 0)->getWidth(), 952) << "column 0 is the old last column";
    EXPECT_EQ(mirrored->getTile(0, 0)->getTexture(), big->getTile(2, 0)->getTexture());
    EXPECT_LT(mirrored->getTile(0, 0)->getTextureWidth(), 0) << "and is itself flipped";
}

TEST(BigImage, RefusesWhatTilesCannotDo) {
    kxtest::RecordingGL gl;
    auto big = tiled(6, 4, 2);
    // Each pair holds a call and the message its OperationNotSupportedException must carry; the
    // four draw variants throw with an empty message.
    const std::pair<std::function<void()>, const char*> refused[] = {
        {[&] { big->bind(); }, "Can't bind big images yet"},
        {[&] { big->copy(); }, "Can't copy big images yet"},
        {[&] { big->ensureInverted(); }, "Doesn't make sense for tiled operations"},
        {[&] { big->getColor(0, 0); }, "Can't use big images as buffers"},
        {[&] { big->getGraphics(); }, "Can't use big images as offscreen buffers"},
        {[&] { big->getTexture(); }, "Can't use big images as offscreen buffers"},
        {[&] { big->reinit(); }, "Can't use big images as offscreen buffers"},
        {[&] { big->setTexture(nullptr); }, "Can't use big images as offscreen buffers"},
        {[&] { big->drawCentered(1, 1); }, ""},
        {[&] { big->drawSheared(1, 1, 2, 2); }, ""},
        {[&] { big->drawFlash(1, 1, 2, 2, Color(1.0f, 1.0f, 1.0f, 1.0f)); }, ""},
        {[&] { big->drawEmbedded(0, 0, 1, 1, 0, 0, 1, 1); }, ""},
    };
    // A call that returns only records a failure, so the loop still tries the rest; an exception
    // of any other type leaves the test and fails it.
    for (const auto& [call, message] : refused) {
        try {
            call();
            ADD_FAILURE() << "accepted: " << message;
        } catch (const OperationNotSupportedException& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    EXPECT_EQ(big->toString(), "[BIG IMAGE]");
    EXPECT_THROW(tiled(6, 4, 0), std::invalid_argument);
    try {
        // A path that does not load throws TavixException, and its message names the path.
        BigImage missing("no/such/picture.png", Image::FILTER_NEAREST, 64);
        FAIL() << "a missing picture loaded";
    } catch (const TavixException& e) {
        EXPECT_STREQ(e.what(), "Failed to load: no/such/picture.png");
    }
}

TEST(BigImage, EmbeddedDrawingSwitchesBatchesPerTexture) {
    kxtest::RecordingGL gl;
    auto big = tiled(6, 4, 2);
    // The calls recorded while the picture was built are dropped, so the counts below cover the
    // drawing alone.
    gl.clear();
    // 6 by 4 in tiles of 2 gives 3 by 2 = 6 tiles, so there are 6 batches of 4 vertices each, 24
    // in all. The second batch starts at x 10, so tiles are drawn down each column first.
    big->drawEmbedded(10, 20, 99, 99);
    // The glBegin and glEnd counts are taken after endUse has ended the embedded use.
    big->endUse();
    EXPECT_EQ(gl.callsNamed("glBegin").size(), 6u);
    EXPECT_EQ(gl.callsNamed("glEnd").size(), 6u);
    auto vertices = gl.callsNamed("glVertex3f");
    ASSERT_EQ(vertices.size(), 24u);
    // The second tile of the first column starts two rows lower, at its own size.
    EXPECT_EQ(vertices[4].toString(), "glVertex3f(10,22,0)");
}

}  // namespace
}  // namespace tavix
