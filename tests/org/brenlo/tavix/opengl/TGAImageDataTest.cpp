/*
 * Checks TGAImageData on uncompressed true-colour files built in memory by tga and storedPixels.
 * The tests cover where stored rows land for each row order and flip, how alpha comes from the
 * file, from forcing or from a transparent colour, that the ID field is skipped and edge rows and
 * columns are copied, and which files are refused. Results are read straight from the returned
 * buffer, laid out in texture-sized rows (3 wide becomes 4, 5 becomes 8) of 3 or 4 bytes per
 * pixel.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "org/brenlo/tavix/opengl/TGAImageData.h"
#include "org/brenlo/tavix/util/EOFException.h"

namespace tavix {
namespace {

// An uncompressed TGA whose stored rows are given blue, green, red (, alpha).
std::string tga(int width, int height, int depth, std::uint8_t descriptor, const std::string& stored,
                const std::string& id = "") {
    // The 18-byte TGA header: byte 0 is the ID length, byte 2 is image type 2 (uncompressed true
    // colour), bytes 12 to 15 hold width and height little-endian, byte 16 the bits per pixel and
    // byte 17 the descriptor, whose 0x20 bit marks rows stored top-down.
    std::string header(18, '\0');
    header[0] = char(id.size());
    header[2] = 2;
    // Only the low 16 bits are kept, so a width of -4 is written as 0xFC 0xFF and read back as -4
    // in the expected message.
    header[12] = char(width & 0xFF);
    header[13] = char((width >> 8) & 0xFF);
    header[14] = char(height & 0xFF);
    header[15] = char((height >> 8) & 0xFF);
    header[16] = char(depth);
    header[17] = char(descriptor);
    return header + id + stored;
}

// Stored rows of a 3 by 2 picture: every pixel distinct, row r column c has blue 10 * r + c.
std::string storedPixels(int bytes) {
    std::string out;
    for (int r = 0; r < 2; r++) {
        for (int c = 0; c < 3; c++) {
            // Each stored value is unique within the picture, so any misplaced byte changes a
            // compared value.
            out += char(10 * r + c);    // blue
            out += char(100 + c);       // green
            out += char(200 + r);       // red
            // The middle column gets alpha 0 and the others 128, which the alpha test uses to see
            // a pixel lose its colour.
            if (bytes == 4) out += char(c == 1 ? 0 : 128);
        }
    }
    return out;
}

TEST(TGAImageData, StoredRowOrderAndFlipDecideWhereTheFirstStoredRowLands) {
    struct Case {
        const char* name;
        std::uint8_t descriptor;
        bool shortForm;
        bool flipped;
        // Texture row (0 or 1) on which the first stored row must appear.
        int firstStoredRowAt;
    };
    const Case cases[] = {
        {"bottom-up, not flipped", 0x00, false, false, 1},
        {"bottom-up, flipped", 0x00, false, true, 0},
        {"top-down, not flipped", 0x20, false, false, 0},
        {"top-down, flipped", 0x20, false, true, 1},
        {"bottom-up, one-argument form flips", 0x00, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(tga(3, 2, 24, c.descriptor, storedPixels(3)));
        TGAImageData decoder;
        // The one-argument load reads a bottom-up file into texture row 0, as a flipped
        // two-argument load does.
        auto buffer = c.shortForm ? decoder.loadImage(in) : decoder.loadImage(in, c.flipped, std::nullopt);
        EXPECT_EQ(decoder.getDepth(), 24);
        EXPECT_EQ(decoder.getWidth(), 3);
        EXPECT_EQ(decoder.getTexWidth(), 4);
        EXPECT_EQ(decoder.getTexHeight(), 2);
        ASSERT_EQ(buffer->size(), 4u * 2 * 3);
        // Each texture row is 4 pixels * 3 bytes = 12 bytes; the picture fills only the first 9.
        const std::uint8_t* first = buffer->data() + c.firstStoredRowAt * 4 * 3;
        const std::uint8_t* second = buffer->data() + (1 - c.firstStoredRowAt) * 4 * 3;
        // Written red, green, blue.
        EXPECT_EQ((std::vector<int>{first[0], first[1], first[2], first[3], first[4], first[5]}),
                  (std::vector<int>{200, 100, 0, 200, 101, 1}));
        // Byte 2 is blue, the stored first byte of row 1, which holds 10 * 1 + 0 = 10.
        EXPECT_EQ(second[2], 10);
        // 3 wide in 4 leaves no room between picture and copy: column 3 stays zero.
        EXPECT_EQ(first[9] + first[10] + first[11], 0);
    }
}

TEST(TGAImageData, AlphaFromTheFileForcedOrByColour) {
    struct Case {
        const char* name;
        int depth;
        bool forceAlpha;
        TransparentColor transparent;
        std::vector<int> firstThree;  // the first row's three pixels, RGBA
    };
    const Case cases[] = {
        // A pixel of alpha 0 loses its colour.
        {"32 bit", 32, false, std::nullopt, {200, 100, 0, 128, 0, 0, 0, 0, 200, 102, 2, 128}},
        {"32 bit ignores forcing", 32, true, std::nullopt, {200, 100, 0, 128, 0, 0, 0, 0, 200, 102, 2, 128}},
        {"24 bit forced", 24, true, std::nullopt, {200, 100, 0, 255, 200, 101, 1, 255, 200, 102, 2, 255}},
        {"24 bit with a colour", 24, false, std::array<int, 3>{200, 101, 1},
         {200, 100, 0, 255, 200, 101, 1, 0, 200, 102, 2, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(tga(3, 2, c.depth, 0x20, storedPixels(c.depth / 8)));
        TGAImageData decoder;
        auto buffer = decoder.loadImage(in, false, c.forceAlpha, c.transparent);
        EXPECT_EQ(decoder.getDepth(), 32);
        ASSERT_EQ(buffer->size(), 4u * 2 * 4);
        EXPECT_EQ(std::vector<int>(buffer->data(), buffer->data() + 12), c.firstThree);
        // Byte 15 is the alpha of column 3 of the first row: (0 * 4 + 3) * 4 + 3.
        EXPECT_EQ(buffer->data()[15], 0) << "the spare column stays empty";
    }
}

TEST(TGAImageData, SkipsTheIdFieldAndCopiesEdges) {
    // 5 by 5 in 8 by 8, one byte per value: pixel (x, y) is x + 10 * y in every channel.
    std::string stored;
    for (int y = 0; y < 5; y++) {
        // Values start at 1 so a copied edge is never mistaken for an untouched zero; pixel (4, 4)
        // holds 4 + 40 + 1 = 45.
        for (int x = 0; x < 5; x++) stored += std::string(3, char(x + 10 * y + 1));
    }
    std::istringstream in(tga(5, 5, 24, 0x20, stored, "an id"));
    TGAImageData decoder;
    auto buffer = decoder.loadImage(in, false, std::nullopt);
    auto at = [&](int x, int y) { return int((*buffer)[(y * 8 + x) * 3]); };
    EXPECT_EQ(at(0, 0), 1);
    EXPECT_EQ(at(4, 4), 45);
    EXPECT_EQ(at(2, 5), at(2, 4));
    EXPECT_EQ(at(2, 7), at(2, 0));
    EXPECT_EQ(at(2, 6), 0);
    EXPECT_EQ(at(5, 3), at(4, 3));
    EXPECT_EQ(at(7, 3), at(0, 3));
    // The corner (7, 7) takes the row copy of row 0 and then the column copy of column 0, so it
    // ends up as pixel (0, 0).
    EXPECT_EQ(at(7, 7), at(0, 0));
    EXPECT_EQ(at(6, 3), 0);
}

TEST(TGAImageData, BadFiles) {
    std::string good = tga(3, 2, 24, 0x20, storedPixels(3));
    auto failure = [](const std::string& bytes) -> std::string {
        std::istringstream in(bytes);
        TGAImageData decoder;
        try {
            decoder.loadImage(in);
        } catch (const EOFException&) {
            return "end of file";
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no failure";
    };
    // Only 24 and 32 bits per pixel are read; 16 and 8 are refused before any pixel data.
    EXPECT_EQ(failure(tga(3, 2, 16, 0x20, storedPixels(2))), "Only 24 and 32 bit TGAs are supported");
    EXPECT_EQ(failure(tga(3, 2, 8, 0x20, storedPixels(1))), "Only 24 and 32 bit TGAs are supported");
    // 32767 by 32767 is refused as too large, and a negative width or a zero height as empty, all
    // before reading pixels.
    EXPECT_EQ(failure(tga(32767, 32767, 32, 0x20, "")), "Image size out of range: 32767x32767");
    EXPECT_EQ(failure(tga(-4, 2, 24, 0x20, "")), "Image size out of range: -4x2");
    EXPECT_EQ(failure(tga(3, 0, 24, 0x20, "")), "Image size out of range: 3x0");
    // Every cut-short file, from an empty stream to one missing its last pixel byte, ends in
    // EOFException rather than in a partial picture.
    for (std::size_t length = 0; length < good.size(); length++) {
        EXPECT_EQ(failure(good.substr(0, length)), "end of file") << length;
    }

    // The decoder hands back the buffer from loadImage and keeps none for getImageBufferData,
    // which throws.
    TGAImageData decoder;
    try {
        decoder.getImageBufferData();
        FAIL() << "the decoder keeps no buffer";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "TGAImageData doesn't store it's image.");
    }
}

}  // namespace
}  // namespace tavix
