/*
 * Checks the PNG decoder against pictures made by the kxtest encoder and decoded by libpng, across
 * colour types, row filters, palettes with and without transparency, colour keys, split image data
 * and tall pictures. load runs PNGImageData::loadImage on an in-memory stream and keeps the
 * decoder and its buffer together, so texture sizes, depth and the kept buffer can be checked
 * after loading. Bad files are made by editing the chunk list through chunkEditor and are judged
 * by the exact IOException text, from loadImage (failureOf) or from the static PNGImageData::check
 * (checkFailure). Cut-short files must end in EOFException from the decoder, while check must
 * refuse every prefix of a file.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "org/brenlo/tavix/opengl/PNGImageData.h"
#include "org/brenlo/tavix/util/EOFException.h"
#include "support/PngFixtures.h"

namespace tavix {
namespace {

using kxtest::PngChunk;

// Keeps the decoder beside the buffer it returned, because texture size, depth and
// getImageBufferData are asked of the decoder after loading.
struct Loaded {
    PNGImageData decoder;
    std::shared_ptr<PixelBuffer> buffer;
};

// Returns the pair behind a unique_ptr so the decoder object stays where loadImage ran; the
// defaults give a plain load with no flip, no forced alpha and no transparent colour.
std::unique_ptr<Loaded> load(const std::string& png, bool flipped = false, bool forceAlpha = false,
                             const TransparentColor& transparent = std::nullopt) {
    auto loaded = std::make_unique<Loaded>();
    std::istringstream in(png);
    loaded->buffer = loaded->decoder.loadImage(in, flipped, forceAlpha, transparent);
    return loaded;
}

// The message of the I/O failure that reading the file ends in, or "no failure".
template <class Read>
std::string messageOf(const std::string& png, Read read) {
    // Only IOException is caught, so any other exception escapes and fails the test, and a read
    // that succeeds gives the fixed text the cases compare against.
    try {
        read(png);
    } catch (const IOException& e) {
        return e.what();
    }
    return "no failure";
}

std::string failureOf(const std::string& png) {
    return messageOf(png, [](const std::string& file) { load(file); });
}

// Like failureOf, but through the static check, which is given only the stream.
std::string checkFailure(const std::string& png) {
    return messageOf(png, [](const std::string& file) {
        std::istringstream in(file);
        PNGImageData::check(in);
    });
}

// The file with its chunks edited by the function given, as a PNG again.
auto chunkEditor(const std::string& png) {
    // The chunks are parsed once; each call edits its own copy, so an edit made for one case never
    // shows up in the next.
    return [chunks = kxtest::readChunks(png)](auto edit) {
        std::vector<PngChunk> copy = chunks;
        edit(copy);
        return kxtest::writeChunks(copy);
    };
}

struct BadFile {
    const char* name;
    std::string png;
    std::string message;
};

void expectPicture(const Loaded& got, const kxtest::DecodedPicture& want, bool flipped = false) {
    // Passes on whether the load was flipped, so the comparison can expect the rows in the order
    // that load wrote them.
    kxtest::expectSamePicture(got.decoder, *got.buffer, want, flipped);
}

struct ConformanceCase {
    const char* name;
    int colorType;
    int filter;  // -1: the encoder picks per row
    int width;
    int height;
    // Used only when colorType is 3; the true-colour cases with a key set it to 0.
    int paletteSize = 40;
    int paletteAlphaEntries = 0;  // entries covered by a tRNS chunk
    bool colorKey = false;        // a tRNS chunk on a true-colour picture
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const ConformanceCase& c, std::ostream* os) { *os << c.name; }

class PngConformance : public ::testing::TestWithParam<ConformanceCase> {};

TEST_P(PngConformance, DecodesLikeTheReference) {
    const ConformanceCase& c = GetParam();
    kxtest::PngPicture picture = kxtest::samplePicture(c.colorType, c.width, c.height, 8, c.paletteSize);
    // A filter of -1 leaves the encoder to choose per row, which gives the Mixed cases their
    // spread of filters.
    if (c.filter >= 0) picture.filters = kxtest::onlyFilter(c.filter);
    // Alpha entries run i * 29 mod 256: 0, 29, 58 up to 232 at entry 8, then 5 at entry 9, so one
    // palette mixes transparent, partly transparent and opaque colours.
    for (int i = 0; i < c.paletteAlphaEntries; i++) picture.paletteAlpha.push_back(std::uint8_t(i * 29 % 256));
    // The key is the first pixel's own red, green and blue samples, so at least that pixel must
    // decode with alpha 0, as checked below at byte 3 of the RGBA buffer.
    if (c.colorKey) picture.transColor = {{picture.rows[0], picture.rows[1], picture.rows[2]}};
    std::string png = kxtest::encodePng(picture);

    auto got = load(png);
    kxtest::DecodedPicture want = kxtest::decodeWithLibpng(png);
    expectPicture(*got, want);
    // The texture is sized by PixelBuffer::get2Fold of each picture side, e.g. the 13 by 9 cases
    // against get2Fold(13) and get2Fold(9).
    EXPECT_EQ(got->decoder.getTexWidth(), PixelBuffer::get2Fold(c.width));
    EXPECT_EQ(got->decoder.getTexHeight(), PixelBuffer::get2Fold(c.height));
    // The buffer handed back is the same shared buffer the decoder keeps, not a second copy.
    EXPECT_EQ(got->buffer, got->decoder.getImageBufferData());
    if (c.colorKey) {
        EXPECT_EQ(got->buffer->data()[3], 0) << "the keyed pixel is transparent";
    }

    // The same file loaded flipped must match the reference with its rows in the reverse order.
    auto flipped = load(png, true);
    expectPicture(*flipped, want, true);
}

// Fields go in ConformanceCase order: name, colour type (2 RGB, 6 RGBA, 3 palette, as in PNG),
// filter, width, height, then palette size, alpha entries and colour key; the last lambda names
// each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Forms, PngConformance,
    ::testing::Values(ConformanceCase{"RgbNone", 2, 0, 13, 9}, ConformanceCase{"RgbSub", 2, 1, 13, 9},
                      ConformanceCase{"RgbUp", 2, 2, 13, 9}, ConformanceCase{"RgbAverage", 2, 3, 13, 9},
                      ConformanceCase{"RgbPaeth", 2, 4, 13, 9}, ConformanceCase{"RgbMixed", 2, -1, 100, 60},
                      ConformanceCase{"RgbaNone", 6, 0, 17, 5}, ConformanceCase{"RgbaSub", 6, 1, 17, 5},
                      ConformanceCase{"RgbaUp", 6, 2, 17, 5}, ConformanceCase{"RgbaAverage", 6, 3, 17, 5},
                      ConformanceCase{"RgbaPaeth", 6, 4, 17, 5}, ConformanceCase{"RgbaMixed", 6, -1, 64, 33},
                      ConformanceCase{"PaletteSub", 3, 1, 11, 7}, ConformanceCase{"PaletteAverage", 3, 3, 11, 7},
                      ConformanceCase{"PalettePaeth", 3, 4, 11, 7}, ConformanceCase{"PaletteMixed", 3, -1, 70, 20},
                      ConformanceCase{"PaletteFullAlpha", 3, -1, 30, 10, 40, 40},
                      ConformanceCase{"PaletteShortAlpha", 3, -1, 30, 10, 40, 7},
                      ConformanceCase{"PaletteOfOne", 3, -1, 4, 4, 1},
                      ConformanceCase{"PaletteOf256", 3, -1, 40, 40, 256, 256},
                      ConformanceCase{"RgbColorKey", 2, -1, 9, 9, 0, 0, true},
                      ConformanceCase{"RgbColorKeyPaeth", 2, 4, 9, 9, 0, 0, true},
                      // Taller than one batch of inflated rows.
                      ConformanceCase{"RgbaPaethTall", 6, 4, 64, 301}, ConformanceCase{"RgbTall", 2, -1, 50, 700},
                      ConformanceCase{"PaletteTall", 3, -1, 40, 900},
                      ConformanceCase{"OnePixel", 2, -1, 1, 1}, ConformanceCase{"TwoByTwo", 6, -1, 2, 2},
                      ConformanceCase{"TallThin", 6, 4, 1, 300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PNGImageData, DataSplitOverIdatChunksIncludingEmptyOnesDecodesTheSame) {
    kxtest::PngPicture picture = kxtest::samplePicture(6, 40, 30);
    // An empty size list gives the reference file, which libpng decodes once for all the splits
    // below.
    std::string whole = kxtest::splitIdat(kxtest::encodePng(picture), {});
    kxtest::DecodedPicture want = kxtest::decodeWithLibpng(whole);
    // The lists include empty IDAT chunks, single-byte chunks and sizes either side of 4096, so
    // chunk borders fall at many points of the zlib stream.
    for (const auto& sizes : std::vector<std::vector<std::size_t>>{
             {0, 0, 5}, {1, 0, 1, 0, 2}, {100, 0, 0, 100, 3000, 0}, {4096, 4096}, {4095, 1, 9000}}) {
        expectPicture(*load(kxtest::splitIdat(whole, sizes)), want);
    }
    // The encoder's own small buffer makes many short chunks.
    picture.idatSize = 37;
    // An encoder chunk size of 37 bytes gives many short IDAT chunks from the encoder itself
    // rather than from splitIdat.
    expectPicture(*load(kxtest::encodePng(picture)), want);
}

TEST(PNGImageData, EdgesAreCopiedWhenTheSpareAreaLeavesRoom) {
    // 5 by 5 in 8 by 8: row 5 copies row 4, row 7 copies row 0, row 6 stays zero; then for all 8 rows
    // column 5 copies column 4 and column 7 copies column 0.
    std::string png = kxtest::encodePng(kxtest::samplePicture(2, 5, 5));
    // The edge layout is checked for both row orders, since flipping changes which stored row
    // lands on row 0.
    for (bool flipped : {false, true}) {
        auto got = load(png, flipped);
        const std::uint8_t* b = got->buffer->data();
        // Pixel (x, y) of the 8-wide RGB texture starts at byte (y * 8 + x) * 3; pixel (2, 1)
        // starts at (8 + 2) * 3 = 30.
        auto px = [&](int x, int y) { return std::vector<std::uint8_t>(b + (y * 8 + x) * 3, b + (y * 8 + x) * 3 + 3); };
        const std::vector<std::uint8_t> zero(3, 0);
        for (int x = 0; x < 8; x++) {
            EXPECT_EQ(px(x, 5), px(x, 4)) << x;
            EXPECT_EQ(px(x, 7), px(x, 0)) << x;
            EXPECT_EQ(px(x, 6), zero) << x;
        }
        for (int y = 0; y < 8; y++) {
            EXPECT_EQ(px(5, y), px(4, y)) << y;
            EXPECT_EQ(px(7, y), px(0, y)) << y;
            if (y != 5 && y != 7) {
                EXPECT_EQ(px(6, y), zero) << y;
            }
        }
    }
    // 3 by 3 in 4 by 4 leaves no room between picture and copy, so nothing is copied; 2 by 2 has no spare area.
    auto small = load(kxtest::encodePng(kxtest::samplePicture(2, 3, 3)));
    for (int i = 0; i < 4; i++) {
        for (int c = 0; c < 3; c++) {
            // Byte offsets of row 3 ((3 * 4 + i) * 3) and of column 3 ((i * 4 + 3) * 3) in the 4
            // by 4 RGB texture.
            EXPECT_EQ(small->buffer->data()[(3 * 4 + i) * 3 + c], 0);
            EXPECT_EQ(small->buffer->data()[(i * 4 + 3) * 3 + c], 0);
        }
    }
    // A 2 by 2 picture fills its texture exactly: 2 * 2 * 3 = 12 bytes, with nothing to pad or
    // copy.
    EXPECT_EQ(load(kxtest::encodePng(kxtest::samplePicture(2, 2, 2)))->buffer->size(), 2u * 2 * 3);
}

TEST(PNGImageData, ForcedAlphaAndTransparentColour) {
    kxtest::PngPicture picture = kxtest::samplePicture(2, 5, 5);
    std::string png = kxtest::encodePng(picture);
    // The first pixel's red, green and blue samples, used as a transparent colour that matches at
    // least pixel (0, 0).
    std::array<int, 3> first{picture.rows[0], picture.rows[1], picture.rows[2]};
    struct Case {
        const char* name;
        bool forceAlpha;
        TransparentColor transparent;
        int firstAlpha;
        int paddingAlpha;
    };
    // Forcing makes every pixel opaque; a key of the first pixel's colour clears only matching
    // pixels; a black key also clears the black padding.
    for (const Case& c : {Case{"forced", true, std::nullopt, 255, 255},
                          Case{"colour of the first pixel", false, first, 0, 255},
                          Case{"black", false, std::array<int, 3>{0, 0, 0}, 255, 0}}) {
        SCOPED_TRACE(c.name);
        auto got = load(png, false, c.forceAlpha, c.transparent);
        // Both forcing and a transparent colour turn the RGB file into a 32-bit RGBA buffer.
        EXPECT_EQ(got->decoder.getDepth(), 32);
        ASSERT_EQ(got->buffer->size(), 8u * 8 * 4);
        const std::uint8_t* b = got->buffer->data();
        EXPECT_EQ(b[3], c.firstAlpha);
        EXPECT_EQ(b[(1 * 8 + 1) * 4 + 3], 255) << "an unmatched picture pixel stays opaque";
        // Pixel (6, 6) lies at byte (6 * 8 + 6) * 4 = 216, outside both the picture and its edge
        // copies, so it is black padding.
        EXPECT_EQ(b[(6 * 8 + 6) * 4 + 3], c.paddingAlpha) << "padding is black";
        EXPECT_EQ(b[(6 * 8 + 6) * 4], 0);
    }
}

// Builds IHDR data for a 2 by 2 picture: width and height as 4-byte big-endian 2, then bit depth,
// colour type, compression, filter and interlace bytes, 13 bytes in all.
std::string rgbIhdr(std::uint8_t bitDepth, std::uint8_t colorType, std::uint8_t compression = 0,
                    std::uint8_t filter = 0, std::uint8_t interlace = 0) {
    return std::string("\0\0\0\2\0\0\0\2", 8) + char(bitDepth) + char(colorType) + char(compression) + char(filter) +
           char(interlace);
}

TEST(PNGImageData, RefusesBadFilesWithTheirMessages) {
    std::string good = kxtest::encodePng(kxtest::samplePicture(2, 2, 2));
    auto with = chunkEditor(good);
    // Inflated data for two rows of a 2 by 2 RGB picture: each row is 1 filter byte plus 2 * 3
    // sample bytes, 7 bytes, so 14 zero bytes in all.
    std::string twoRows = kxtest::zlibCompress(std::string(14, '\0'));
    // Twelve bytes make a palette of four 3-byte entries.
    std::vector<PngChunk> palette4 = {{"PLTE", std::string(12, '\x40')}};
    // In the cases, good.substr(0, 33) is the 8-byte signature plus the whole IHDR chunk (4 + 4 +
    // 13 + 4 = 25 bytes), so the next 8 bytes replaced are the first IDAT's length and type; the
    // palette data is two 3-byte rows of filter 0 and two indices, where index 4 exceeds
    // palette4's four entries; a filter byte 0xff is reported as -1; the chunk edits change IHDR
    // at c[0] or insert after it.
    const BadFile cases[] = {
        {"signature", "\x89PNG\r\n\x1a\x0b" + good.substr(8), "Not a valid PNG file"},
        {"short signature", good.substr(0, 5), "Not a valid PNG file"},
        {"first chunk not IHDR",
         with([](auto& c) { c.insert(c.begin(), PngChunk{"tEXt", "a\0b"}); }), "Expected chunk: 49484452"},
        {"IHDR size", with([](auto& c) { c[0].data += '\0'; }), "Chunk has wrong size"},
        {"bit depth", with([](auto& c) { c[0].data = rgbIhdr(16, 2); }), "Unsupported bit depth"},
        {"colour type", with([](auto& c) { c[0].data = rgbIhdr(8, 5); }), "unsupported color format"},
        {"compression", with([](auto& c) { c[0].data = rgbIhdr(8, 2, 1); }), "unsupported compression method"},
        {"filter method", with([](auto& c) { c[0].data = rgbIhdr(8, 2, 0, 1); }), "unsupported filtering method"},
        {"interlace", with([](auto& c) { c[0].data = rgbIhdr(8, 2, 0, 0, 1); }), "unsupported interlace method"},
        {"grey", with([](auto& c) { c[0].data = rgbIhdr(8, 0); }),
         "Only RGB formatted images are supported by the PNGLoader"},
        {"grey with alpha", with([](auto& c) { c[0].data = rgbIhdr(8, 4); }), "unsupported color format"},
        {"IHDR CRC", with([](auto& c) { c[0].badCrc = true; }), "Invalid CRC"},
        {"empty chunk CRC", with([](auto& c) { c.insert(c.begin() + 1, PngChunk{"abCd", "", true}); }), "Invalid CRC"},
        {"PLTE length", kxtest::pngOf(2, 2, 3, {{"PLTE", "abcd"}}, twoRows), "PLTE chunk has wrong length"},
        {"empty PLTE", kxtest::pngOf(2, 2, 3, {{"PLTE", ""}}, twoRows), "PLTE chunk has wrong length"},
        {"PLTE of 257", kxtest::pngOf(2, 2, 3, {{"PLTE", std::string(771, 'a')}}, twoRows),
         "PLTE chunk has wrong length"},
        {"tRNS before PLTE", kxtest::pngOf(2, 2, 3, {{"tRNS", "a"}, palette4[0]}, twoRows),
         "tRNS chunk without PLTE chunk"},
        {"RGB tRNS size", kxtest::pngOf(2, 2, 2, {{"tRNS", "abcd"}}, twoRows), "Chunk has wrong size"},
        {"grey tRNS size", kxtest::pngOf(2, 2, 0, {{"tRNS", "abc"}}, twoRows), "Chunk has wrong size"},
        {"chunk inside the image data",
         kxtest::writeChunks({{"IHDR", rgbIhdr(8, 2)}, {"IDAT", twoRows.substr(0, 4)}, {"tEXt", "x"},
                              {"IDAT", twoRows.substr(4)}}),
         "Expected chunk: 49444154"},
        {"IDAT CRC", kxtest::writeChunks({{"IHDR", rgbIhdr(8, 2)}, {"IDAT", twoRows.substr(0, 4), true},
                                          {"IDAT", twoRows.substr(4)}}),
         "Invalid CRC"},
        {"filter type", kxtest::pngOf(2, 2, 2, {}, kxtest::zlibCompress(std::string("\xff") + std::string(13, '\0'))),
         "invalide filter type in scanline: -1"},
        {"filter type 5", kxtest::pngOf(2, 2, 2, {}, kxtest::zlibCompress(std::string("\x05") + std::string(13, '\0'))),
         "invalide filter type in scanline: 5"},
        {"preset dictionary", kxtest::pngOf(2, 2, 2, {}, kxtest::zlibCompress(std::string(14, '\0'), "dictionary")),
         "Can't inflate 7 bytes"},
        {"corrupt data", kxtest::pngOf(2, 2, 2, {}, "\x78\x9c\xff\xff\xff\xff\xff"), "inflate error"},
        {"palette index", kxtest::pngOf(2, 2, 3, palette4, kxtest::zlibCompress(std::string("\0\3\4\0\0\0", 6))),
         "Palette index out of range: 4"},
        {"huge size", with([](auto& c) { c[0].data.replace(0, 8, std::string("\0\1\206\240\0\1\206\240", 8)); }),
         "Image size out of range: 100000x100000"},
        {"zero width", with([](auto& c) { c[0].data.replace(0, 4, std::string(4, '\0')); }),
         "Image size out of range: 0x2"},
        {"negative height", with([](auto& c) { c[0].data.replace(4, 4, std::string("\x80\0\0\0", 4)); }),
         "Image size out of range: 2x-2147483648"},
        {"chunk length above 2^31", good.substr(0, 33) + std::string("\xff\xff\xff\xf0IDAT") + good.substr(41),
         "Invalid chunk length"},
    };
    // The case name is printed beside any mismatch, since the messages repeat across cases.
    for (const BadFile& c : cases) EXPECT_EQ(failureOf(c.png), c.message) << c.name;
}

TEST(PNGImageData, AnUnknownChunkWithDataIsSkippedWithoutItsCrc) {
    std::string good = kxtest::encodePng(kxtest::samplePicture(6, 4, 4));
    std::vector<PngChunk> chunks = kxtest::readChunks(good);
    // An unknown chunk with data and a broken CRC is skipped here, while the empty unknown chunk
    // with a broken CRC in the bad-file cases is refused.
    chunks.insert(chunks.begin() + 1, PngChunk{"abCd", "payload", true});
    std::string png = kxtest::writeChunks(chunks);
    expectPicture(*load(png), kxtest::decodeWithLibpng(good));
}

TEST(PNGImageData, EndingEarlyIsAnEndOfFileAtEveryLength) {
    std::string good = kxtest::encodePng(kxtest::samplePicture(3, 9, 9));
    kxtest::DecodedPicture want = kxtest::decodeWithLibpng(good);
    // The tail of the zlib data (its checksum), the last CRC and IEND are never needed.
    std::size_t needed = good.size() - 12 - 4 - 16;
    // Each prefix from the full signature on must either decode to the whole picture, which is
    // allowed only from needed bytes on, or throw EOFException; any other exception fails the
    // test.
    for (std::size_t length = 8; length < good.size(); length++) {
        try {
            expectPicture(*load(good.substr(0, length)), want);
            EXPECT_GE(length, needed);
        } catch (const EOFException&) {
        }
    }
    // Image data that ends before the last row, and a file without image data.
    std::string oneRow = kxtest::zlibCompress(std::string(7, '\0'));
    EXPECT_THROW(load(kxtest::pngOf(2, 2, 2, {}, oneRow)), EOFException);
    EXPECT_THROW(load(kxtest::writeChunks({{"IHDR", rgbIhdr(8, 2)}, {"IEND", ""}})), EOFException);
}

TEST(PNGImageData, TheCheckReadsTheFileThroughAndRefusesWhatIsDamaged) {
    std::string good = kxtest::encodePng(kxtest::samplePicture(6, 5, 3));
    auto with = chunkEditor(good);
    // The check judges the file, not its form: what only the general reader decodes passes too.
    for (const std::string& png : {good, good + "trailing", with([](auto& c) { c[0].data = rgbIhdr(16, 2); }),
                                   with([](auto& c) { c.insert(c.begin() + 1, PngChunk{"abCd", "x"}); })}) {
        EXPECT_EQ(checkFailure(png), "no failure");
    }
    const BadFile cases[] = {
        {"signature", "\x89PNG\r\n\x1a\x0b" + good.substr(8), "Not a valid PNG file"},
        {"first chunk not IHDR", with([](auto& c) { c.insert(c.begin(), PngChunk{"tEXt", "a\0b"}); }),
         "Expected chunk: 49484452"},
        {"IHDR size", with([](auto& c) { c[0].data += '\0'; }), "Chunk has wrong size"},
        {"zero height", with([](auto& c) { c[0].data.replace(4, 4, std::string(4, '\0')); }),
         "The picture has no pixels"},
        {"IHDR CRC", with([](auto& c) { c[0].badCrc = true; }), "Invalid CRC in chunk IHDR"},
        // The decoder skips such a chunk unchecked; a broken CRC there still says the file is damaged.
        {"ancillary CRC", with([](auto& c) { c.insert(c.begin() + 1, PngChunk{"abCd", "x", true}); }),
         "Invalid CRC in chunk abCd"},
        {"IDAT CRC", with([](auto& c) { c[1].badCrc = true; }), "Invalid CRC in chunk IDAT"},
        {"no image data", kxtest::writeChunks({{"IHDR", rgbIhdr(8, 2)}, {"IEND", ""}}), "No IDAT chunk"},
        {"chunk length above 2^31", good.substr(0, 33) + std::string("\xff\xff\xff\xf0IDAT") + good.substr(41),
         "Invalid chunk length in chunk IDAT"},
        {"cut inside the image data", good.substr(0, 45), "The file ends inside chunk IDAT"},
        {"cut before IEND", good.substr(0, good.size() - 12), "The file ends before its IEND chunk"},
    };
    for (const BadFile& c : cases) EXPECT_EQ(checkFailure(c.png), c.message) << c.name;
    // Cut anywhere, however little is missing.
    for (std::size_t length = 0; length < good.size(); length++) {
        EXPECT_NE(checkFailure(good.substr(0, length)), "no failure") << length;
    }
}

TEST(PNGImageData, ReadsNothingAfterTheLastNeededData) {
    std::string png = kxtest::encodePng(kxtest::samplePicture(2, 4, 4));
    std::istringstream in(png + "trailing");
    PNGImageData decoder;
    decoder.loadImage(in);
    // The stream stopped before even the end of the encoded file, so the trailing bytes were never
    // reached.
    EXPECT_LT(std::size_t(in.tellg()), png.size());
}

}  // namespace
}  // namespace tavix
