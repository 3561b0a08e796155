#include "org/brenlo/tavix/opengl/CursorLoader.h"

#include <gtest/gtest.h>

#include <algorithm>


#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/opengl/ImageData.h"
#include "org/brenlo/tavix/platform/PlatformException.h"
#include "org/brenlo/tavix/util/FileSystemLocation.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "support/FakePlatform.h"
#include "support/ImageFixtures.h"
#include "support/RecordingLog.h"
#include "support/TempDir.h"
#include "support/Thrown.h"

using tavix::CursorLoader;

namespace {

// Keeps what the loader handed to the layer; refuses when told to.
class CursorPlatform : public kxtest::FakePlatform {
public:
    struct Request {
        int width, height, hotX, hotY, images;
        std::vector<uint32_t> argb;
        std::vector<int> delays;
    };
    std::shared_ptr<tavix::NativeCursor> createCursor(int width, int height, int hotX, int hotY, int images,
                                                      const std::vector<uint32_t>& argb,
                                                      const std::vector<int>& delays) override {
        if (refuse) throw tavix::PlatformException("Unsupported cursor size");
        requests.push_back({width, height, hotX, hotY, images, argb, delays});
        return FakePlatform::createCursor(width, height, hotX, hotY, images, argb, delays);
    }
    bool refuse = false;
    std::vector<Request> requests;
};

// Decoded pixels held in memory, as a decoder that keeps its picture hands them out.
class StoredImageData : public tavix::ImageData {
public:
    StoredImageData(int width, int height, int texWidth, int texHeight)
        : buffer(std::make_shared<tavix::PixelBuffer>(std::size_t(texWidth) * texHeight * 4)),
          width(width), height(height), texWidth(texWidth), texHeight(texHeight) {}
    int getDepth() const override { return 32; }
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    int getTexWidth() const override { return texWidth; }
    int getTexHeight() const override { return texHeight; }
    std::shared_ptr<tavix::PixelBuffer> getImageBufferData() override { return buffer; }

    std::shared_ptr<tavix::PixelBuffer> buffer;
    int width, height, texWidth, texHeight;
};

uint32_t argb(const kxtest::Rgba& c) {
    return uint32_t(c[3]) << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | uint32_t(c[2]);
}

class CursorLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        tavix::Platform::setDefault(platform);
        tavix::ResourceLoader::addResourceLocation(location);
    }
    void TearDown() override {
        tavix::ResourceLoader::removeResourceLocation(location);
        tavix::Platform::setDefault(nullptr);
    }

    std::shared_ptr<CursorPlatform> platform = std::make_shared<CursorPlatform>();
    kxtest::TempDir dir;
    std::shared_ptr<tavix::ResourceLocation> location = std::make_shared<tavix::FileSystemLocation>(dir.path());
};

}  // namespace

TEST_F(CursorLoaderTest, ImageResourceBecomesBottomUpArgbAtTextureSize) {
    // 3 by 2 quadrants: the texture is 4 by 2 and the picture's top row comes last.
    dir.write("cursor.tga", kxtest::quadrantTga(3, 2));
    CursorLoader::get().getCursor("cursor.tga", 1, 0);

    ASSERT_EQ(platform->requests.size(), 1u);
    const auto& r = platform->requests[0];
    EXPECT_EQ(r.width, 4);
    EXPECT_EQ(r.height, 2);
    EXPECT_EQ(r.images, 1);
    EXPECT_TRUE(r.delays.empty());
    ASSERT_EQ(r.argb.size(), 8u);
    for (int x = 0; x < 3; x++) {
        EXPECT_EQ(r.argb[x], argb(kxtest::quadrantColor(x, 1, 3, 2))) << "bottom row, x " << x;
        EXPECT_EQ(r.argb[4 + x], argb(kxtest::quadrantColor(x, 0, 3, 2))) << "top row, x " << x;
    }
    EXPECT_EQ(r.argb[3], 0u) << "no edging into the spare column";
    EXPECT_EQ(r.hotX, 1);
    EXPECT_EQ(r.hotY, 1);
}

TEST_F(CursorLoaderTest, HotSpotRowIsCountedFromThePictureBottom) {
    // A 5-row picture in an 8-row texture: the picture's own height counts, and rows past it give 0.
    dir.write("tall.tga", kxtest::tga(2, 5, [](int, int) { return kxtest::WHITE; }));
    struct Case {
        int y, expected;
    };
    for (Case c : {Case{0, 4}, Case{2, 2}, Case{4, 0}, Case{5, 0}, Case{40, 0}}) {
        platform->requests.clear();
        CursorLoader::get().getCursor("tall.tga", 0, c.y);
        ASSERT_EQ(platform->requests.size(), 1u);
        EXPECT_EQ(platform->requests[0].height, 8);
        EXPECT_EQ(platform->requests[0].hotY, c.expected) << "y " << c.y;
    }
}

TEST_F(CursorLoaderTest, RawBufferIsReorderedInPlace) {
    std::vector<uint8_t> bytes{10, 20, 30, 40, 50, 60, 70, 80};  // two pixels, bottom row first
    CursorLoader::get().getCursor(bytes, 1, 0, 1, 2);

    EXPECT_EQ(bytes, (std::vector<uint8_t>{30, 20, 10, 40, 70, 60, 50, 80}));
    ASSERT_EQ(platform->requests.size(), 1u);
    const auto& r = platform->requests[0];
    EXPECT_EQ(r.argb, (std::vector<uint32_t>{0x280A141Eu, 0x50323C46u}));
    EXPECT_EQ((std::vector<int>{r.width, r.height, r.hotX, r.hotY}), (std::vector<int>{1, 2, 1, 1}));
}

TEST_F(CursorLoaderTest, DecodedImageDataUsesItsTextureSizeAndPictureHeight) {
    // A 3 by 3 picture in a 4 by 4 texture, one distinct value per pixel.
    StoredImageData data(3, 3, 4, 4);
    for (std::size_t i = 0; i < data.buffer->size(); i++) (*data.buffer)[i] = static_cast<uint8_t>(i);
    CursorLoader::get().getCursor(data, 2, 1);

    ASSERT_EQ(platform->requests.size(), 1u);
    const auto& r = platform->requests[0];
    EXPECT_EQ((std::vector<int>{r.width, r.height, r.hotX, r.hotY}), (std::vector<int>{4, 4, 2, 1}));
    ASSERT_EQ(r.argb.size(), 16u);
    EXPECT_EQ(r.argb[0], 0x03000102u);
    EXPECT_EQ(r.argb[15], 0x3F3C3D3Eu);
    // The image data's own buffer is left in blue, green, red, alpha order.
    EXPECT_EQ((*data.buffer)[0], 2);
    EXPECT_EQ((*data.buffer)[2], 0);
}

TEST_F(CursorLoaderTest, RefusedCursorIsLoggedAndPassedOn) {
    kxtest::RecordingLog log;
    platform->refuse = true;
    std::vector<uint8_t> bytes(4 * 4 * 4, 255);
    EXPECT_THROW(CursorLoader::get().getCursor(bytes, 0, 0, 4, 4), tavix::PlatformException);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"INFO:Chances are you cursor is too small for this platform"});

    // A missing resource is the lookup's own failure, not a refusal.
    platform->refuse = false;
    EXPECT_THROW(CursorLoader::get().getCursor("missing.png", 0, 0), tavix::TavixException);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(),
                         "INFO:Chances are you cursor is too small for this platform"),
              1);
}

// Which file failed is said for a picture that cannot be read; the platform's refusal stays what it is, since
// the game skips a cursor the platform cannot make and ends on one whose file is broken.
TEST_F(CursorLoaderTest, APictureThatCannotBeReadIsNamedAndARefusalPassesAsItComes) {
    dir.write("broken.png", std::string(64, 'Z'));
    try {
        CursorLoader::get().getCursor("broken.png", 0, 0);
        ADD_FAILURE() << "a cursor from garbage";
    } catch (const tavix::TavixException& e) {
        const std::string said = kxtest::withCauses(e);
        EXPECT_EQ(said.rfind("Failed to load cursor from: broken.png <- ", 0), 0u) << said;
        EXPECT_EQ(dynamic_cast<const tavix::PlatformException*>(&e), nullptr);
    }

    dir.write("cursor.tga", kxtest::quadrantTga(3, 2));
    platform->refuse = true;
    auto refused = [] { CursorLoader::get().getCursor("cursor.tga", 0, 0); };
    EXPECT_EQ(kxtest::thrownMessage<tavix::PlatformException>(refused), "Unsupported cursor size");
}

TEST_F(CursorLoaderTest, AnimatedCursorPassesFramesDelaysAndHotSpotAsTheyCome) {
    // Two 2 by 2 frames stacked in one 2 by 4 strip, read top row first without reordering.
    dir.write("anim.dat", kxtest::tga(2, 4, [](int x, int y) {
                  return kxtest::Rgba{uint8_t(x), uint8_t(y), 0x80, 0xFF};
              }));
    CursorLoader::get().getAnimatedCursor("anim.dat", 1, 0, 2, 2, {100, 250});

    ASSERT_EQ(platform->requests.size(), 1u);
    const auto& r = platform->requests[0];
    EXPECT_EQ((std::vector<int>{r.width, r.height, r.hotX, r.hotY, r.images}), (std::vector<int>{2, 2, 1, 0, 2}));
    EXPECT_EQ(r.delays, (std::vector<int>{100, 250}));
    ASSERT_EQ(r.argb.size(), 8u);
    for (int y = 0; y < 4; y++) {
        for (int x = 0; x < 2; x++) {
            // Bytes R, G, B, A read as a little-endian word.
            EXPECT_EQ(r.argb[y * 2 + x], 0xFF800000u | uint32_t(y) << 8 | uint32_t(x)) << x << "," << y;
        }
    }
}
