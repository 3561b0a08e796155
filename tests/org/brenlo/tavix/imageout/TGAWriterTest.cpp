/*
 * Tests the bytes TGAWriter writes against exact values. The output is an 18-byte uncompressed
 * true-colour header, then each pixel as blue, green and red, plus an alpha byte when alpha is on,
 * with rows in the order getColor gives them. The file also tests the channel conversion and
 * byte-swap helpers and the writer's failure on a stream that refuses bytes.
 */
#include "org/brenlo/tavix/imageout/TGAWriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "org/brenlo/tavix/util/IOException.h"
#include "support/FixedImage.h"

using tavix::Color;
using tavix::TGAWriter;

namespace {

std::vector<int> bytesOf(const std::string& s) {
    std::vector<int> out;
    for (unsigned char c : s) out.push_back(c);
    return out;
}

// Builds the expected header: image type 2, width and height as little-endian 16-bit values, then
// the bits per pixel and the descriptor byte as passed in.
std::vector<int> header(int width, int height, int depth, int descriptor) {
    return {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, width & 0xFF, width >> 8, height & 0xFF, height >> 8, depth, descriptor};
}

std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(TGAWriterTest, TwoPixelPictureIsWrittenByteForByte) {
    struct Case {
        bool alpha;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {false, concat(header(2, 1, 24, 0), {0, 0, 255, 255, 0, 0})},
        // 0.5 * 255 truncates to 127.
        {true, concat(header(2, 1, 32, 1), {0, 0, 255, 255, 255, 0, 0, 127})},
    };
    for (const Case& c : cases) {
        kxtest::FixedImage image = kxtest::redAndHalfBlue();
        std::ostringstream out;
        TGAWriter().saveImage(image, "tga", out, c.alpha);
        EXPECT_EQ(bytesOf(out.str()), c.expected) << "alpha " << c.alpha;
    }
}

TEST(TGAWriterTest, RowsFollowGetColorOrderAcrossTheBufferBoundary) {
    // 3000 pixels of 3 bytes pass the 8192-byte buffer; every pixel's bytes must land in its place.
    const int width = 60, height = 50;
    std::vector<Color> pixels;
    for (int y = 0; y < height; y++) {
        // Each channel is its coordinate divided by 255, so the truncated byte is the coordinate
        // itself. The pixel at x=5, y=3 is expected as 7, 3, 5 in blue, green, red order.
        for (int x = 0; x < width; x++) pixels.emplace_back(x / 255.0f, y / 255.0f, 7 / 255.0f, 1.0f);
    }
    kxtest::FixedImage image(width, height, pixels);
    std::ostringstream out;
    TGAWriter().saveImage(image, "tga", out, false);
    std::vector<int> bytes = bytesOf(out.str());
    // The 18 header bytes come first, then 9000 pixel bytes with no padding or footer.
    ASSERT_EQ(bytes.size(), 18u + width * height * 3);
    EXPECT_EQ(std::vector<int>(bytes.begin(), bytes.begin() + 18), header(width, height, 24, 0));
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            std::size_t at = 18 + (static_cast<std::size_t>(y) * width + x) * 3;
            ASSERT_EQ((std::vector<int>{bytes[at], bytes[at + 1], bytes[at + 2]}), (std::vector<int>{7, y, x}))
                << x << "," << y;
        }
    }
}

TEST(TGAWriterTest, ChannelConversionTruncatesAndKeepsTheLowByte) {
    struct Case {
        float channel;
        int expected;
    };
    // channelByte multiplies by 255, truncates, and keeps the low byte. For 0.999 the product is
    // 254.7, giving 254. For -0.5 the product is -127.5, truncated to -127, whose low byte is 129.
    const Case cases[] = {{0.0f, 0}, {1.0f, 255}, {0.5f, 127}, {0.999f, 254}, {-0.5f, 129}};
    for (const Case& c : cases) EXPECT_EQ(tavix::ImageWriter::channelByte(c.channel), c.expected) << c.channel;
    // flipEndian swaps the two bytes of a 16-bit value.
    EXPECT_EQ(TGAWriter::flipEndian(0x1234), 0x3412);
}

TEST(TGAWriterTest, StreamThatRefusesTheBytesIsAnError) {
    kxtest::FixedImage image = kxtest::redAndHalfBlue();
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_THROW(TGAWriter().saveImage(image, "tga", out, true), tavix::IOException);
}
