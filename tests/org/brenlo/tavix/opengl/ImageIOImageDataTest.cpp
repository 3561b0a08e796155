/*
 * Tests ImageIOImageData, the general decoder, on a small binary PPM and on PNG fixtures. It reads
 * pictures into a buffer whose sides are powers of two, flipped by default. With edging on, it
 * copies border rows and columns into the padding. With forced alpha or a transparent colour, it
 * gives the buffer an alpha channel. Unreadable formats, oversized headers and truncated data
 * raise IOException or another failure. The decoder returns each buffer and keeps none itself.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "org/brenlo/tavix/opengl/ImageIOImageData.h"
#include "org/brenlo/tavix/util/IOException.h"
#include "support/PngFixtures.h"

namespace tavix {
namespace {

// 5 by 5 pixels of the given P6 (binary RGB) form; pixel (x, y) is (x + 10 * y + 1, 50, 60).
std::string ppm5x5() {
    // The header is followed by 75 bytes; each pixel's red byte is unique, from 1 at (0, 0) to 45
    // at (4, 4).
    std::string out = "P6\n5 5\n255\n";
    for (int y = 0; y < 5; y++) {
        for (int x = 0; x < 5; x++) {
            out += char(x + 10 * y + 1);
            out += char(50);
            out += char(60);
        }
    }
    return out;
}

TEST(ImageIOImageData, ReadsOtherFormatsFlippedByDefaultWithEdgesInsideThePictureRowsAndColumns) {
    ImageIOImageData decoder;
    // Edging copies picture rows and columns into the padding of the 8 by 8 buffer.
    decoder.configureEdging(true);
    std::istringstream in(ppm5x5());
    auto buffer = decoder.loadImage(in);
    EXPECT_EQ(decoder.getDepth(), 24);
    // 5 rounds up to 8; without alpha each pixel takes 3 bytes, so red() indexes (y * 8 + x) * 3.
    EXPECT_EQ(decoder.getTexWidth(), 8);
    auto red = [&](int x, int y) { return int((*buffer)[(y * 8 + x) * 3]); };
    // Flipped: the file's top row is row 4.
    EXPECT_EQ(red(0, 4), 1);
    EXPECT_EQ(red(4, 0), 45);
    // Row copies cover the picture's columns, column copies the picture's rows only.
    EXPECT_EQ(red(2, 5), red(2, 4));
    EXPECT_EQ(red(2, 7), red(2, 0));
    EXPECT_EQ(red(5, 2), red(4, 2));
    EXPECT_EQ(red(7, 2), red(0, 2));
    // The corners and the middle padding row and column 6 are not written, so they stay 0.
    EXPECT_EQ(red(5, 5), 0);
    EXPECT_EQ(red(7, 7), 0);
    EXPECT_EQ(red(6, 2), 0);
    EXPECT_EQ(red(2, 6), 0);
}

TEST(ImageIOImageData, AlphaOnTheCanvas) {
    struct Case {
        const char* name;
        bool forceAlpha;
        TransparentColor transparent;
        int firstAlpha;
    };
    // Unflipped, the first pixel is the file's (0, 0) with colour (1, 50, 60); it becomes
    // transparent only when that colour is given.
    const Case cases[] = {{"forced", true, std::nullopt, 255},
                          {"by colour", false, std::array<int, 3>{1, 50, 60}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageIOImageData decoder;
        std::istringstream in(ppm5x5());
        auto buffer = decoder.loadImage(in, false, c.forceAlpha, c.transparent);
        // Either way the buffer gets an alpha channel, 4 bytes per pixel.
        EXPECT_EQ(decoder.getDepth(), 32);
        EXPECT_EQ((*buffer)[3], c.firstAlpha);
        // Pixel (1, 1) has red 12, so it matches no transparent colour and is opaque in both
        // cases.
        EXPECT_EQ((*buffer)[(1 * 8 + 1) * 4 + 3], 255);
        EXPECT_EQ((*buffer)[(6 * 8 + 6) * 4 + 3], 0) << "the canvas starts transparent black";
    }
}

TEST(ImageIOImageData, RefusesWhatItCannotReadAndHostileSizes) {
    auto failure = [](const std::string& bytes) -> std::string {
        ImageIOImageData decoder;
        std::istringstream in(bytes);
        try {
            decoder.loadImage(in);
        } catch (const IOException& e) {
            return e.what();
        }
        return "no failure";
    };
    // rfind with position 0 checks that the message starts with the prefix.
    EXPECT_NE(failure("plain text").rfind("Unsupported image format: ", 0), std::string::npos);
    // The error comes from the size in the PPM header alone; no pixel data follows it.
    EXPECT_EQ(failure("P6\n100000 100000\n255\n"), "Image size out of range: 100000x100000");
    // A grey PNG claiming 20000 by 20000 pixels is refused before anything is allocated for it.
    auto chunks = kxtest::readChunks(kxtest::encodePng(kxtest::samplePicture(0, 4, 4)));
    // The first chunk starts with two four-byte big-endian fields, width and height; both are
    // overwritten with the 20000 the expected message names.
    chunks[0].data.replace(0, 8, std::string("\0\0\x4e\x20\0\0\x4e\x20", 8));
    EXPECT_EQ(failure(kxtest::writeChunks(chunks)), "Image size out of range: 20000x20000");
    // Truncated data is an error, not a picture.
    std::string png = kxtest::encodePng(kxtest::samplePicture(2, 9, 9));
    // Half a PNG must raise some error; its text is not checked.
    EXPECT_NE(failure(png.substr(0, png.size() / 2)), "no failure");

    ImageIOImageData decoder;
    try {
        // Asking the decoder itself for a buffer always throws, since loadImage hands its buffer
        // to the caller.
        decoder.getImageBufferData();
        FAIL() << "the decoder keeps no buffer";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ImageIOImageData doesn't store it's image.");
    }
}

}  // namespace
}  // namespace tavix
