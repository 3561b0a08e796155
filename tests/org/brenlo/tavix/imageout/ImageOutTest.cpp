/*
 * Tests the image-saving path from start to finish. ImageOut::write takes the format from the
 * destination's extension or from its caller, asks ImageWriterFactory for the writer registered
 * under that name, and turns open, lookup and stream failures into TavixException messages. The
 * factory's registry is shared by every test, so a test that registers writers either holds a
 * DefaultsGuard or puts the original writer back itself. Expected bytes come from calling
 * TGAWriter directly or from decoding with stb_image. RecordingWriter is used where a test must
 * see which format string and alpha flag reached the writer.
 */
#include "org/brenlo/tavix/imageout/ImageOut.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/imageout/ImageIOWriter.h"
#include "org/brenlo/tavix/imageout/ImageWriterFactory.h"
#include "org/brenlo/tavix/imageout/TGAWriter.h"
#include "org/brenlo/tavix/util/IOException.h"
#include "support/DefaultsGuard.h"
#include "support/FixedImage.h"
#include "support/TempDir.h"

using tavix::ImageOut;
using tavix::ImageWriterFactory;
using tavix::TavixException;

namespace {

// Reads the whole file as bytes, where the default-constructed iterator marks the end of the
// stream; a file that cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives the reference bytes from TGAWriter called on its own, so a test can check that ImageOut
// hands the image to that writer unchanged.
std::string tgaBytes(bool alpha) {
    kxtest::FixedImage image = kxtest::redAndHalfBlue();
    std::ostringstream out;
    tavix::TGAWriter().saveImage(image, "tga", out, alpha);
    return out.str();
}

// Returns the message of the TavixException that f throws, or a sentinel when f throws nothing, so
// an EXPECT_EQ on the result also catches a missing failure; exceptions of other types pass
// through.
std::string messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const TavixException& e) {
        return e.what();
    }
    return "<no failure>";
}

// Remembers what it was asked to write.
class RecordingWriter : public tavix::ImageWriter {
public:
    // Ignores the image and writes a fixed word, so a test can tell from the file that this
    // writer, and not the default, produced it.
    void saveImage(tavix::Image&, const std::string& format, std::ostream& output, bool writeAlpha) override {
        formats.push_back(format);
        alpha = writeAlpha;
        output << "recorded";
    }
    std::vector<std::string> formats;
    bool alpha = false;
};

}  // namespace

TEST(ImageOutTest, FormatComesFromTheExtensionWhateverItsCase) {
    kxtest::TempDir dir;
    kxtest::FixedImage image = kxtest::redAndHalfBlue();
    struct Case {
        std::string name;
        bool alpha;
    };
    // The case of the extension differs in each destination, and every case must give TGAWriter's
    // bytes. The cases without alpha use the two-argument overload, so its default must match
    // writing with alpha off.
    for (const Case& c : {Case{"shot.TGA", false}, Case{"shot.tga", false}, Case{"alpha.Tga", true}}) {
        std::string dest = (dir.path() / c.name).string();
        if (c.alpha) {
            ImageOut::write(image, dest, true);
        } else {
            ImageOut::write(image, dest);
        }
        EXPECT_EQ(readFile(dest), tgaBytes(c.alpha)) << c.name;
    }
}

TEST(ImageOutTest, FailuresCarryTheirMessages) {
    kxtest::TempDir dir;
    kxtest::FixedImage image = kxtest::redAndHalfBlue();
    std::string missingFolder = (dir.path() / "no" / "such" / "x.tga").string();
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // A destination that ends in a dot has an empty extension, so the lookup runs with an empty
    // name, unlike a name with no dot at all. The three-argument overload names the format
    // outright, so the path no longer decides it.
    const Case cases[] = {
        {[&] { ImageOut::write(image, "noextension"); }, "Unable to determine format from: noextension"},
        {[&] { ImageOut::write(image, (dir.path() / "trailing.").string()); }, "No image writer available for: "},
        {[&] { ImageOut::write(image, "gif89", (dir.path() / "x").string()); }, "No image writer available for: gif89"},
        {[&] { ImageOut::write(image, missingFolder); }, "Unable to write to the destination: " + missingFolder},
        // The device accepts the open and refuses the bytes: the flush failure must not pass as success.
        {[&] { ImageOut::write(image, "tga", "/dev/full"); }, "Unable to write out the image in format: tga"},
        {[&] { ImageOut::write(image, "png", "/dev/full"); }, "Unable to write out the image in format: png"},
    };
    for (const Case& c : cases) EXPECT_EQ(messageOf(c.call), c.message);
}

TEST(ImageOutTest, WriterFailureKeepsTheIOErrorAsCause) {
    kxtest::FixedImage image = kxtest::redAndHalfBlue();
    std::ostringstream out;
    // A stream already in the bad state refuses every write, so the failure comes from the writer
    // and not from opening a destination.
    out.setstate(std::ios::badbit);
    try {
        ImageOut::write(image, "tga", out);
        FAIL() << "no failure";
    } catch (const TavixException& e) {
        EXPECT_STREQ(e.what(), "Unable to write out the image in format: tga");
        // getCause holds the writer's exception as an exception_ptr, and rethrowing it is how the
        // test checks its type.
        EXPECT_THROW(std::rethrow_exception(e.getCause()), tavix::IOException);
    }
}

TEST(ImageOutTest, LookupTriesExactThenLowerThenUpperCase) {
    kxtest::DefaultsGuard defaults;  // the writers registered here go again
    auto upper = std::make_shared<RecordingWriter>();
    ImageWriterFactory::registerWriter("QOIX", upper);
    auto mixed = std::make_shared<RecordingWriter>();
    ImageWriterFactory::registerWriter("Mixd", mixed);

    // The lookup tries the name as given, then in lower case, then in upper case. "qoix" misses
    // twice and then finds "QOIX". "mixd" fails every step, because "MIXD" is not "Mixd", so that
    // writer is reached only by its exact name.
    EXPECT_EQ(ImageWriterFactory::getWriterForFormat("qoix"), upper);
    EXPECT_EQ(ImageWriterFactory::getWriterForFormat("Mixd"), mixed);
    EXPECT_EQ(ImageWriterFactory::getWriterForFormat("PNG"), ImageWriterFactory::getWriterForFormat("png"));
    EXPECT_EQ(messageOf([] { ImageWriterFactory::getWriterForFormat("mixd"); }), "No image writer available for: mixd");

    // Registered names are listed as they were registered, mixed case included, in sorted order.
    std::vector<std::string> formats = ImageOut::getSupportedFormats();
    for (const char* name : {"tga", "png", "jpg", "QOIX", "Mixd"}) {
        EXPECT_NE(std::find(formats.begin(), formats.end(), name), formats.end()) << name;
    }
    EXPECT_TRUE(std::is_sorted(formats.begin(), formats.end()));
}

// No DefaultsGuard is held here; the test puts the engine writer back by registering it again
// after the write.
TEST(ImageOutTest, TgaGoesToTheEngineWriterUntilAnotherIsRegistered) {
    auto original = ImageWriterFactory::getWriterForFormat("tga");
    EXPECT_NE(dynamic_cast<tavix::TGAWriter*>(original.get()), nullptr);

    auto recording = std::make_shared<RecordingWriter>();
    ImageWriterFactory::registerWriter("tga", recording);
    kxtest::TempDir dir;
    kxtest::FixedImage image = kxtest::redAndHalfBlue();
    std::string dest = (dir.path() / "x.TGA").string();
    ImageOut::write(image, dest, true);
    ImageWriterFactory::registerWriter("tga", original);

    // The writer receives the extension with its case kept, "TGA", although it was registered
    // under "tga", and the alpha flag reaches it unchanged.
    EXPECT_EQ(recording->formats, std::vector<std::string>{"TGA"});
    EXPECT_TRUE(recording->alpha);
    EXPECT_EQ(readFile(dest), "recorded");
}

TEST(ImageOutTest, GeneralWriterEncodesWhatTheDecoderReadsBack) {
    kxtest::FixedImage image = kxtest::redAndHalfBlue();
    for (const char* format : {"png", "bmp"}) {
        for (bool alpha : {false, true}) {
            std::ostringstream out;
            ImageOut::write(image, format, out, alpha);
            std::string bytes = out.str();
            int w = 0, h = 0, channels = 0;
            // The decoder is asked for 4 channels, so the two pixels take 8 bytes, while channels
            // reports what the file stored. Without alpha the blue pixel's alpha is filled in as
            // 255; with alpha the half value comes back as 127.
            stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &channels, 4);
            ASSERT_NE(px, nullptr) << format << " alpha " << alpha;
            std::vector<int> pixels(px, px + 8);
            stbi_image_free(px);
            EXPECT_EQ(w, 2);
            EXPECT_EQ(h, 1);
            EXPECT_EQ(channels, alpha ? 4 : 3) << format;
            std::vector<int> expected{255, 0, 0, 255, 0, 0, 255, alpha ? 127 : 255};
            EXPECT_EQ(pixels, expected) << format << " alpha " << alpha;
        }
    }
}

TEST(ImageOutTest, GeneralWriterRefusesAFormatWithoutEncoder) {
    kxtest::DefaultsGuard defaults;  // the writers registered here go again
    kxtest::FixedImage image = kxtest::redAndHalfBlue();
    std::ostringstream out;
    // The general writer throws IOException for a format it has no encoder for, and it writes
    // nothing before it throws.
    EXPECT_THROW(tavix::ImageIOWriter().saveImage(image, "gif", out, false), tavix::IOException);
    EXPECT_TRUE(out.str().empty());

    // Registered under a name it cannot encode, it fails through ImageOut instead of writing an empty file.
    ImageWriterFactory::registerWriter("webpx", std::make_shared<tavix::ImageIOWriter>());
    EXPECT_EQ(messageOf([&] { ImageOut::write(image, "webpx", out); }),
              "Unable to write out the image in format: webpx");
}
