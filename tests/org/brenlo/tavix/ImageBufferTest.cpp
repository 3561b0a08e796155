/*
 * Checks that ImageBuffer pads its RGBA store to power-of-two texture sizes of at least 2, rejects
 * bad sizes, stores only the low byte of each channel and hands out copies.
 */
#include "org/brenlo/tavix/ImageBuffer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "org/brenlo/tavix/util/IOException.h"

namespace tavix {
namespace {

TEST(ImageBuffer, SizesAreTheSmallestPowersOfTwoFromTwo) {
    struct Case {
        int width, height, texWidth, texHeight;
    };
    // 100 rounds up to 128 and 3 to 4; 1 still gets 2; 64 stays 64 while 65 goes to 128.
    for (const Case& c : {Case{100, 3, 128, 4}, Case{1, 1, 2, 2}, Case{64, 65, 64, 128}}) {
        ImageBuffer buffer(c.width, c.height);
        EXPECT_EQ(buffer.getTexWidth(), c.texWidth);
        EXPECT_EQ(buffer.getTexHeight(), c.texHeight);
        EXPECT_EQ(buffer.getRGBA().size(), std::size_t(c.texWidth) * c.texHeight * 4);
        EXPECT_EQ(buffer.getDepth(), 32);
    }
    EXPECT_THROW(ImageBuffer(0, 5), IOException);
    EXPECT_THROW(ImageBuffer(100000, 5), IOException);
}

TEST(ImageBuffer, SetRGBAStoresTheLowBytesInsideThePictureOnly) {
    ImageBuffer buffer(100, 3);
    buffer.setRGBA(99, 2, 1, 2, 3, 4);
    const auto& raw = buffer.getRGBA();
    // Rows are texture-width long: (2 * 128 + 99) * 4 = 1420.
    EXPECT_EQ(raw[1420], 1);
    EXPECT_EQ(raw[1421], 2);
    EXPECT_EQ(raw[1422], 3);
    EXPECT_EQ(raw[1423], 4);
    // Only the low byte is kept: 256 gives 0, 257 gives 1, and both -1 and 511 give 255.
    buffer.setRGBA(0, 0, 256, 257, -1, 511);
    EXPECT_EQ(raw[0], 0);
    EXPECT_EQ(raw[1], 1);
    EXPECT_EQ(raw[2], 255);
    EXPECT_EQ(raw[3], 255);

    // The bounds are the picture's 100 by 3, not the padded texture.
    const std::pair<int, int> outside[] = {{100, 0}, {-1, 0}, {0, 3}, {0, -1}};
    for (auto [x, y] : outside) {
        try {
            buffer.setRGBA(x, y, 9, 9, 9, 9);
            FAIL() << x << "," << y << " accepted";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Specified location: " + std::to_string(x) + "," + std::to_string(y) + " outside of image");
        }
    }
    // The copy handed to the texture loader is a snapshot.
    auto copy = buffer.getImageBufferData();
    buffer.setRGBA(0, 0, 7, 7, 7, 7);
    EXPECT_EQ((*copy)[0], 0);
    EXPECT_EQ(copy->size(), raw.size());
}

}  // namespace
}  // namespace tavix
