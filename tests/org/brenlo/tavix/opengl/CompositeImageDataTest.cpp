/*
 * Tests CompositeImageData's fallback order, with the PNG decoder added first and the general
 * reader, with edging on, added second. Every PNG form the first decoder refuses must still be
 * decoded by the second, pixel for pixel as libpng reads it, with one warning and the first
 * decoder's own failure message logged. Further tests cover a form the PNG decoder accepts, a bad
 * CRC, input that no decoder can read, an empty stream, and forwarding of the edging setting.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "org/brenlo/tavix/opengl/CompositeIOException.h"
#include "org/brenlo/tavix/opengl/CompositeImageData.h"
#include "org/brenlo/tavix/opengl/ImageIOImageData.h"
#include "org/brenlo/tavix/opengl/PNGImageData.h"
#include "support/PngFixtures.h"
#include "support/RecordingLog.h"

namespace tavix {
namespace {

// Decoders are tried in the order they are added. The log lines in the tests show the PNG decoder
// warning first and the general reader second.
std::unique_ptr<CompositeImageData> pngThenGeneral() {
    auto composite = std::make_unique<CompositeImageData>();
    composite->add(std::make_unique<PNGImageData>());
    auto general = std::make_unique<ImageIOImageData>();
    general->configureEdging(true);
    composite->add(std::move(general));
    return composite;
}

// colorType and bitDepth are the PNG header values, such as 0 for grey, 2 for RGB, 3 for palette,
// 4 for grey with alpha and 6 for RGBA. colorKey adds a transparent colour, and ownMessage is the
// failure the PNG decoder must log.
struct RefusedForm {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced;
    bool colorKey;
    const char* ownMessage;
};

// Makes gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const RefusedForm& form, std::ostream* os) { *os << form.name; }

class RefusedPng : public ::testing::TestWithParam<RefusedForm> {};

TEST_P(RefusedPng, FallsThroughToTheGeneralReaderWithTheReferencePixels) {
    const RefusedForm& form = GetParam();
    kxtest::PngPicture picture = kxtest::samplePicture(form.colorType, 13, 7, form.bitDepth, 2);
    picture.interlaced = form.interlaced;
    if (form.colorKey) {
        // The first pixel's own sample values, so the key matches something.
        auto sample = [&](int i) {
            // Sixteen-bit samples are stored as two bytes, high byte first. Grey uses only the
            // first sample as its key, and the other types use the first three.
            return form.bitDepth == 16 ? std::uint16_t(picture.rows[2 * i] << 8 | picture.rows[2 * i + 1])
                                       : std::uint16_t(picture.rows[i]);
        };
        picture.transColor = form.colorType == 0 ? std::array<std::uint16_t, 3>{sample(0), 0, 0}
                                                 : std::array<std::uint16_t, 3>{sample(0), sample(1), sample(2)};
    }
    std::string png = kxtest::encodePng(picture);

    kxtest::RecordingLog log;
    auto composite = pngThenGeneral();
    std::istringstream in(png);
    auto buffer = composite->loadImage(in);
    kxtest::DecodedPicture want = kxtest::decodeWithLibpng(png);
    kxtest::expectSamePicture(*composite, *buffer, want);
    EXPECT_EQ(composite->getTexWidth(), 16);
    // 13 by 7 is padded to 16 by 8.
    EXPECT_EQ(composite->getTexHeight(), 8);

    // Exactly one warning appears, naming the decoder that gave up. The failure list holds only
    // that decoder's message, because the general reader succeeds.
    ASSERT_EQ(log.lines(), std::vector<std::string>{"WARN:tavix::PNGImageData failed to read the data"});
    EXPECT_EQ(log.failures(), std::vector<std::string>{form.ownMessage});
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RefusedPng,
    ::testing::Values(
        RefusedForm{"Grey", 0, 8, false, false, "Only RGB formatted images are supported by the PNGLoader"},
        RefusedForm{"GreyKeyed", 0, 8, false, true, "Only RGB formatted images are supported by the PNGLoader"},
        RefusedForm{"Grey1", 0, 1, false, false, "Unsupported bit depth"},
        RefusedForm{"Grey2", 0, 2, false, false, "Unsupported bit depth"},
        RefusedForm{"Grey4", 0, 4, false, false, "Unsupported bit depth"},
        RefusedForm{"Grey16", 0, 16, false, false, "Unsupported bit depth"},
        RefusedForm{"GreyAlpha", 4, 8, false, false, "unsupported color format"},
        RefusedForm{"GreyAlpha16", 4, 16, false, false, "Unsupported bit depth"},
        RefusedForm{"Rgb16", 2, 16, false, false, "Unsupported bit depth"},
        RefusedForm{"Rgb16Keyed", 2, 16, false, true, "Unsupported bit depth"},
        RefusedForm{"Rgba16", 6, 16, false, false, "Unsupported bit depth"},
        RefusedForm{"Palette1", 3, 1, false, false, "Unsupported bit depth"},
        RefusedForm{"Palette2", 3, 2, false, false, "Unsupported bit depth"},
        RefusedForm{"Palette4", 3, 4, false, false, "Unsupported bit depth"},
        RefusedForm{"InterlacedRgb", 2, 8, true, false, "unsupported interlace method"},
        RefusedForm{"InterlacedRgba", 6, 8, true, false, "unsupported interlace method"},
        RefusedForm{"InterlacedPalette", 3, 8, true, false, "unsupported interlace method"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompositeImageData, TheOwnDecoderServesWhatItCanWithoutWarnings) {
    std::string png = kxtest::encodePng(kxtest::samplePicture(3, 9, 9));
    kxtest::RecordingLog log;
    auto composite = pngThenGeneral();
    std::istringstream in(png);
    auto buffer = composite->loadImage(in);
    kxtest::expectSamePicture(*composite, *buffer, kxtest::decodeWithLibpng(png));
    // When the PNG decoder succeeds, the composite hands out that decoder's own buffer, and no
    // warning is logged.
    EXPECT_EQ(composite->getImageBufferData(), buffer) << "the PNG decoder keeps its buffer";
    EXPECT_TRUE(log.lines().empty());
}

TEST(CompositeImageData, ABadCrcIsLeftToTheGeneralReader) {
    std::string good = kxtest::encodePng(kxtest::samplePicture(2, 9, 9));
    auto chunks = kxtest::readChunks(good);
    // Corrupting the first chunk's CRC makes the PNG decoder fail with "Invalid CRC". The general
    // reader still yields the same pixels as the untouched file.
    chunks[0].badCrc = true;
    kxtest::RecordingLog log;
    auto composite = pngThenGeneral();
    std::istringstream in(kxtest::writeChunks(chunks));
    auto buffer = composite->loadImage(in);
    kxtest::expectSamePicture(*composite, *buffer, kxtest::decodeWithLibpng(good));
    EXPECT_EQ(log.failures(), std::vector<std::string>{"Invalid CRC"});
}

TEST(CompositeImageData, FailsWithEveryDecodersFailureWhenNoneCanRead) {
    kxtest::RecordingLog log;
    auto composite = pngThenGeneral();
    std::istringstream in("this is not a picture");
    try {
        composite->loadImage(in);
        FAIL() << "nothing can read this";
    } catch (const CompositeIOException& e) {
        ASSERT_EQ(e.getExceptions().size(), 2u);
        ASSERT_EQ(log.failures().size(), 2u);
        // The message lists every decoder's failure in the order they were tried, each after a
        // newline and a tab.
        EXPECT_EQ(std::string(e.what()),
                  "Composite Exception: \n\tNot a valid PNG file\n\t" + log.failures()[1] + "\n");
        EXPECT_EQ(log.lines()[1], "WARN:tavix::ImageIOImageData failed to read the data");
    }
    try {
        // After a failed load no decoder is chosen, so any query throws this runtime_error.
        composite->getWidth();
        FAIL() << "no decoder was picked";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Attempt to make use of uninitialised or invalid composite image data");
    }
}

TEST(CompositeImageData, AnEmptyStreamFailsBeforeAnyDecoderIsTried) {
    kxtest::RecordingLog log;
    auto composite = pngThenGeneral();
    std::istringstream in("");
    // Empty input is rejected up front, so no decoder logs a warning.
    EXPECT_THROW(composite->loadImage(in), std::runtime_error);
    EXPECT_TRUE(log.lines().empty());
}

TEST(CompositeImageData, EdgingIsForwardedToItsSources) {
    // A grey 5 by 5 picture goes to the general reader; row 5 is its copy of row 4 only with edging on.
    std::string png = kxtest::encodePng(kxtest::samplePicture(0, 5, 5));
    kxtest::RecordingLog log;
    for (bool edging : {true, false}) {
        auto composite = pngThenGeneral();
        composite->configureEdging(edging);
        std::istringstream in(png);
        auto buffer = composite->loadImage(in);
        const std::uint8_t* b = buffer->data();
        // Decoded grey comes out as 3 bytes per pixel on rows padded to 8 pixels, which is 24
        // bytes a row. Row 5 starts at byte 120 and row 4 at byte 96, and only the 15 bytes of the
        // 5 real pixels are compared.
        bool copied = std::equal(b + 5 * 8 * 3, b + 5 * 8 * 3 + 15, b + 4 * 8 * 3);
        EXPECT_EQ(copied, edging);
    }
}

}  // namespace
}  // namespace tavix
