/*
 * Tests InternalTextureLoader against the GL test environment, through a temporary directory of
 * TGA files registered as a resource location. The loader is one shared instance, so the fixture
 * clears its cache before and after every test. TearDown also turns deferred loading off and
 * removes the location, so no state reaches the next test. Covered here: power-of-two sizing and
 * fill ratios, cache keys with a separate map for nearest filtering, release, pixel read-back,
 * created textures, bind tracking, failures that cache nothing, and deferred loading. In deferred
 * mode getTexture returns DeferredTexture proxies listed in LoadingList; they load on first use or
 * on their turn in the list, and share one real texture.
 */
#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "org/brenlo/tavix/opengl/DeferredTexture.h"
#include "org/brenlo/tavix/opengl/TextureLoader.h"
#include "org/brenlo/tavix/util/FileSystemLocation.h"
#include "org/brenlo/tavix/util/IOException.h"
#include "org/brenlo/tavix/util/LoadingList.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "support/GLTestEnvironment.h"
#include "support/ImageFixtures.h"
#include "support/PngFixtures.h"
#include "support/RecordingGL.h"
#include "support/TempDir.h"

namespace tavix {
namespace {

class TextureCacheGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        kxtest::GLTestEnvironment::resetView();
        // Without clearing, textures cached by an earlier test would come back instead of being
        // read from this test's files.
        loader.clear();
        location = std::make_shared<FileSystemLocation>(dir.path());
        ResourceLoader::addResourceLocation(location);
        dir.write("quad.tga", kxtest::quadrantTga(4, 4));
        dir.write("one.tga", kxtest::tga(1, 1, [](int, int) { return kxtest::GREEN; }));
        // 100 by 60 exercises rounding up in both directions; 64 by 64 is already a power of two.
        dir.write("odd.tga", kxtest::quadrantTga(100, 60));
        dir.write("even.tga", kxtest::quadrantTga(64, 64));
    }
    void TearDown() override {
        LoadingList::setDeferredLoading(false);
        ResourceLoader::removeResourceLocation(location);
        loader.clear();
    }

    // A reference to the single loader, shared by every test; this is why SetUp and TearDown clear
    // it.
    InternalTextureLoader& loader = InternalTextureLoader::get();
    kxtest::TempDir dir{"textures"};
    std::shared_ptr<FileSystemLocation> location;
};

TEST_F(TextureCacheGLTest, SizesArePowersOfTwoOfAtLeastTwo) {
    struct Case {
        const char* name;
        int width, height, texWidth, texHeight;
        float widthRatio, heightRatio;
    };
    // A 1-pixel side rounds up to 2, not 1, so it fills half the texture; 100 / 128 = 0.78125 and
    // 60 / 64 = 0.9375.
    const Case cases[] = {
        {"one.tga", 1, 1, 2, 2, 0.5f, 0.5f},
        {"odd.tga", 100, 60, 128, 64, 0.78125f, 0.9375f},
        {"even.tga", 64, 64, 64, 64, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = loader.getTexture(c.name, false, SGL::GL_LINEAR);
        EXPECT_EQ(t->getImageWidth(), c.width);
        EXPECT_EQ(t->getImageHeight(), c.height);
        EXPECT_EQ(t->getTextureWidth(), c.texWidth);
        EXPECT_EQ(t->getTextureHeight(), c.texHeight);
        EXPECT_EQ(t->getWidth(), c.widthRatio);
        EXPECT_EQ(t->getHeight(), c.heightRatio);
        EXPECT_TRUE(t->hasAlpha());
        // The texture's reference is the resource name it was requested by.
        EXPECT_EQ(t->getTextureRef(), c.name);
    }
    // get2Fold gives the smallest power of two not below its argument, but never less than 2: 0
    // gives 2, 3 gives 4, 1024 stays.
    EXPECT_EQ(InternalTextureLoader::get2Fold(0), 2);
    EXPECT_EQ(InternalTextureLoader::get2Fold(3), 4);
    EXPECT_EQ(InternalTextureLoader::get2Fold(1024), 1024);
}

TEST_F(TextureCacheGLTest, KeyOfNameColourAndFlipInOneMapPerFilterClass) {
    // The key is the name, then the colour components when a colour is given, then the flip flag,
    // joined by colons.
    EXPECT_EQ(InternalTextureLoader::cacheKey("a.png", true, std::array<int, 3>{255, 0, 255}), "a.png:255:0:255:true");
    EXPECT_EQ(InternalTextureLoader::cacheKey("resources/images/back/icon.png", false, std::nullopt),
              "resources/images/back/icon.png:false");

    auto linear = loader.getTexture("quad.tga", false, SGL::GL_LINEAR);
    EXPECT_EQ(loader.getTexture("quad.tga", false, SGL::GL_LINEAR), linear);
    // Every filter but nearest shares the linear map.
    EXPECT_EQ(loader.getTexture("quad.tga", false, 0x2703), linear);
    // Nearest filtering has its own map, so the same key there yields a different texture.
    auto nearest = loader.getTexture("quad.tga", false, SGL::GL_NEAREST);
    EXPECT_NE(nearest, linear);
    EXPECT_EQ(loader.getTexture("quad.tga", false, SGL::GL_NEAREST), nearest);
    // Flipping or a transparent colour changes the key, so each gets its own texture.
    EXPECT_NE(loader.getTexture("quad.tga", true, SGL::GL_LINEAR), linear);
    EXPECT_NE(loader.getTexture("quad.tga", false, SGL::GL_LINEAR, std::array<int, 3>{255, 0, 0}), linear);
}

TEST_F(TextureCacheGLTest, ReleaseForgetsTheKeyInBothMaps) {
    auto linear = loader.getTexture("quad.tga", false, SGL::GL_LINEAR);
    auto nearest = loader.getTexture("quad.tga", false, SGL::GL_NEAREST);
    // Releasing one texture drops its key from both maps, so both filters read the file again.
    linear->release();
    auto linearAgain = loader.getTexture("quad.tga", false, SGL::GL_LINEAR);
    auto nearestAgain = loader.getTexture("quad.tga", false, SGL::GL_NEAREST);
    EXPECT_NE(linearAgain, linear);
    EXPECT_NE(nearestAgain, nearest);
    // The nearest texture itself was not deleted: its pixels still read back.
    EXPECT_EQ(nearest->getTextureData()[0], 255);
}

TEST_F(TextureCacheGLTest, PixelsReadBackAsUploaded) {
    auto t = loader.getTexture("quad.tga", false, SGL::GL_NEAREST);
    auto data = t->getTextureData();
    // 4 by 4 pixels of 4 bytes each; each pixel is compared with the fixture's colour at the same
    // (x, y).
    ASSERT_EQ(data.size(), 4u * 4 * 4);
    for (int y = 0; y < 4; y++) {
        for (int x = 0; x < 4; x++) {
            auto expected = kxtest::quadrantColor(x, y, 4, 4);
            for (int c = 0; c < 4; c++) EXPECT_EQ(data[(y * 4 + x) * 4 + c], expected[c]) << x << "," << y;
        }
    }
    auto flipped = loader.getTexture("quad.tga", true, SGL::GL_NEAREST)->getTextureData();
    EXPECT_EQ(flipped[2], 255) << "the bottom-left blue is the first row when flipped";
}

TEST_F(TextureCacheGLTest, CreatedTexturesAreTransparentBlackNearestAndUncached) {
    kxtest::RecordingGL gl;
    gl.clear();
    // 3 by 5 rounds up to 4 by 8, so the image fills 3 / 4 = 0.75 and 5 / 8 = 0.625 of it.
    auto t = loader.createTexture(3, 5);
    EXPECT_EQ(t->getTextureRef().rfind("generated:", 0), 0u);
    EXPECT_EQ(t->getTextureWidth(), 4);
    EXPECT_EQ(t->getTextureHeight(), 8);
    EXPECT_EQ(t->getWidth(), 0.75f);
    EXPECT_EQ(t->getHeight(), 0.625f);
    // Creation makes exactly two glTexParameteri calls, compared here with their raw arguments.
    auto filters = gl.callsNamed("glTexParameteri");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].toString(), "glTexParameteri(3553,10241,9728)");
    EXPECT_EQ(filters[1].toString(), "glTexParameteri(3553,10240,9728)");
    // Created textures are never cached: the same size gives a new texture.
    EXPECT_NE(loader.createTexture(3, 5), t);
}

TEST_F(TextureCacheGLTest, CreatedTextureHoldsZeroPixels) {
    auto t = loader.createTexture(2, 2);
    for (auto byte : t->getTextureData()) EXPECT_EQ(byte, 0);
}

TEST_F(TextureCacheGLTest, ANewTextureCountsAsBoundAndTexturingIsOn) {
    auto t = loader.getTexture("quad.tga", false, SGL::GL_LINEAR);
    {
        kxtest::RecordingGL gl;
        // A freshly loaded texture is already counted as bound, so binding it again makes no GL
        // call.
        t->bind();
        EXPECT_TRUE(gl.calls.empty()) << gl.dump();
        TextureImpl::bindNone();
        t->bind();
        // bindNone's own call is recorded too; after it, bind turns texturing back on and binds by
        // the texture's ID.
        EXPECT_EQ(gl.texts(), (std::vector<std::string>{"glDisable(3553)", "glEnable(3553)",
                                                  "glBindTexture(3553," + std::to_string(t->getTextureID()) + ")"}));
    }
    TextureImpl::bindNone();
    // The loader switches texturing on when it binds a new texture.
    {
        kxtest::RecordingGL gl;
        std::istringstream in(kxtest::quadrantTga(2, 2));
        loader.getTexture(in, "fresh.tga", false, SGL::GL_LINEAR);
        auto names = gl.names();
        auto bind = std::find(names.begin(), names.end(), "glBindTexture");
        ASSERT_NE(bind, names.end());
        // glEnable must come after the loader's glBindTexture for the new texture.
        EXPECT_NE(std::find(bind, names.end(), "glEnable"), names.end()) << gl.dump();
    }
    TextureImpl::bindNone();
}

TEST_F(TextureCacheGLTest, Failures) {
    try {
        loader.getTexture("missing.tga", false, SGL::GL_LINEAR);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Resource not found: missing.tga");
    }
    // Even in deferred mode a missing resource throws at once, and no proxy is listed for it.
    LoadingList::setDeferredLoading(true);
    EXPECT_THROW(loader.getTexture("missing.tga", false, SGL::GL_LINEAR), std::runtime_error);
    EXPECT_EQ(LoadingList::get()->getRemainingResources(), 0);
    LoadingList::setDeferredLoading(false);

    {
        kxtest::RecordingGL gl;
        // odd.tga needs a 128-wide texture, more than the 64 allowed here.
        gl.maxTextureSize = 64;
        try {
            loader.getTexture("odd.tga", false, SGL::GL_LINEAR);
            FAIL();
        } catch (const IOException& e) {
            EXPECT_STREQ(e.what(), "Attempt to allocate a texture to big for the current hardware");
        }
        // Without a current GL context the load is refused with a runtime_error.
        gl.contextCurrent = false;
        try {
            loader.getTexture("odd.tga", false, SGL::GL_LINEAR);
            FAIL();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(),
                         "Image based resources must be loaded as part of init() or the game loop. They cannot be "
                         "loaded before initialisation.");
        }
    }
    TextureImpl::unbind();
    // Neither failure left anything in the cache: the next request reads the file.
    auto t = loader.getTexture("odd.tga", false, SGL::GL_LINEAR);
    EXPECT_EQ(t->getTextureWidth(), 128);
}

TEST_F(TextureCacheGLTest, DeferredDuplicatesLoadOnFirstUseAndShareOneTexture) {
    LoadingList::setDeferredLoading(true);
    // Deferred requests for one key still return two distinct proxies, each listed in the loading
    // list.
    auto first = loader.getTexture("quad.tga", false, SGL::GL_LINEAR);
    auto second = loader.getTexture("quad.tga", false, SGL::GL_LINEAR);
    EXPECT_NE(first, second);
    auto* d1 = dynamic_cast<DeferredTexture*>(first.get());
    auto* d2 = dynamic_cast<DeferredTexture*>(second.get());
    ASSERT_TRUE(d1 && d2);
    EXPECT_FALSE(d1->isLoaded());
    EXPECT_EQ(LoadingList::get()->getRemainingResources(), 2);
    EXPECT_EQ(d1->getDescription(), "quad.tga");

    // First use: read through the cache, off the list; deferred loading stays on.
    EXPECT_EQ(first->getImageWidth(), 4);
    EXPECT_TRUE(d1->isLoaded());
    EXPECT_TRUE(loader.isDeferredLoading());
    EXPECT_EQ(LoadingList::get()->getRemainingResources(), 1);
    EXPECT_EQ(second->getTextureID(), first->getTextureID());
    EXPECT_EQ(LoadingList::get()->getRemainingResources(), 0);

    // The loading list's own turn loads it too.
    auto third = loader.getTexture("one.tga", false, SGL::GL_NEAREST);
    auto next = LoadingList::get()->getNext();
    ASSERT_EQ(next.get(), dynamic_cast<DeferredResource*>(third.get()));
    next->load();
    EXPECT_TRUE(dynamic_cast<DeferredTexture*>(third.get())->isLoaded());
    EXPECT_EQ(third->getTextureWidth(), 2);
}

// Two deferred textures of one picture share the loaded texture: unloading one keeps it for the other, and
// the last one to let go deletes it. Used again, each reads the picture anew.
TEST_F(TextureCacheGLTest, AnUnloadedDeferredTextureLetsItsTextureGoAndReadsThePictureAgainWhenUsed) {
    LoadingList::setDeferredLoading(true);
    auto first = loader.getTexture("quad.tga", false, SGL::GL_LINEAR);
    auto second = loader.getTexture("quad.tga", false, SGL::GL_LINEAR);
    auto* d1 = dynamic_cast<DeferredTexture*>(first.get());
    auto* d2 = dynamic_cast<DeferredTexture*>(second.get());
    ASSERT_TRUE(d1 && d2);
    // Unloading a proxy that never loaded leaves it unloaded; the next read loads it.
    d1->unload();
    EXPECT_FALSE(d1->isLoaded());
    const std::vector<std::uint8_t> pixels = first->getTextureData();
    EXPECT_EQ(second->getTextureID(), first->getTextureID());
    loader.setDeferredLoading(false);
    // A weak pointer to the cached real texture: the temporary shared_ptr dies at the end of the
    // statement, so only the proxies keep the texture alive.
    std::weak_ptr<TextureImpl> real = loader.getTexture("quad.tga", false, SGL::GL_LINEAR);
    loader.setDeferredLoading(true);
    ASSERT_FALSE(real.expired());

    // d2 still holds the texture, so it survives d1 letting go and still answers with the same
    // pixels.
    d1->unload();
    EXPECT_FALSE(d1->isLoaded());
    EXPECT_FALSE(real.expired());
    EXPECT_EQ(second->getTextureData(), pixels);
    // The cache does not keep the texture alive: once the last proxy lets go, the weak pointer
    // expires.
    d2->unload();
    EXPECT_TRUE(real.expired()) << "deleted with its last holder";

    // Used again, the proxy reads the picture anew, and the other proxy then shares that new
    // texture.
    EXPECT_EQ(first->getTextureData(), pixels);
    EXPECT_TRUE(d1->isLoaded());
    EXPECT_EQ(second->getTextureData(), pixels);
    EXPECT_EQ(second->getTextureID(), first->getTextureID());
}

TEST_F(TextureCacheGLTest, DeferredStreamKeepsItsBytes) {
    LoadingList::setDeferredLoading(true);
    std::shared_ptr<TextureImpl> t;
    {
        std::istringstream in(kxtest::quadrantTga(8, 2));
        // In deferred mode the stream's bytes are kept when the request is made; the stream itself
        // goes out of scope before loading.
        t = loader.getTexture(in, "stream.tga", false, SGL::GL_LINEAR);
    }
    // The stream is gone; the texture still loads.
    EXPECT_EQ(t->getImageWidth(), 8);
    EXPECT_EQ(t->getTextureData()[0], 255);
}

TEST_F(TextureCacheGLTest, ADeferredPngAnswersItsSizesFromItsHeaderAsTheLoadedOneDoes) {
    const std::string png = kxtest::encodePng(kxtest::samplePicture(2, 100, 60));
    dir.write("odd.png", png);
    auto loaded = loader.getTexture("odd.png", false, SGL::GL_LINEAR);
    // Clearing the cache makes the deferred requests below unable to reuse the loaded texture.
    loader.clear();
    LoadingList::setDeferredLoading(true);
    std::istringstream in(png);
    // From the resource and from a stream's kept bytes.
    for (auto deferred : {loader.getTexture("odd.png", false, SGL::GL_LINEAR),
                          loader.getTexture(in, "stream.png", false, SGL::GL_LINEAR)}) {
        auto* d = dynamic_cast<DeferredTexture*>(deferred.get());
        ASSERT_NE(d, nullptr);
        SCOPED_TRACE(d->getDescription());
        EXPECT_EQ(deferred->getImageWidth(), loaded->getImageWidth());
        EXPECT_EQ(deferred->getImageHeight(), loaded->getImageHeight());
        EXPECT_EQ(deferred->getTextureWidth(), loaded->getTextureWidth());
        EXPECT_EQ(deferred->getTextureHeight(), loaded->getTextureHeight());
        EXPECT_EQ(deferred->getWidth(), loaded->getWidth());
        EXPECT_EQ(deferred->getHeight(), loaded->getHeight());
        // Answering every size question from the header left the proxy unloaded; only asking for
        // the pixels loads it.
        EXPECT_FALSE(d->isLoaded());
        EXPECT_EQ(deferred->getTextureData(), loaded->getTextureData());
        EXPECT_TRUE(d->isLoaded());
    }
    // A header that is not a PNG's leaves the answer to the decoder, which fails as before.
    std::istringstream broken(png.substr(0, 12));
    auto bad = loader.getTexture(broken, "broken.png", false, SGL::GL_LINEAR);
    EXPECT_THROW(bad->getImageWidth(), std::runtime_error);
}

TEST_F(TextureCacheGLTest, DeferredTextureThatCannotBeReadStaysListed) {
    LoadingList::setDeferredLoading(true);
    // 30 bytes of a TGA cannot be decoded; trying twice shows that a failed load changes nothing.
    std::istringstream in(kxtest::quadrantTga(4, 4).substr(0, 30));
    auto t = loader.getTexture(in, "short.tga", false, SGL::GL_LINEAR);
    for (int attempt = 0; attempt < 2; attempt++) {
        try {
            t->getImageWidth();
            FAIL() << "a truncated picture loaded";
        } catch (const std::runtime_error& e) {
            // The failure leaves the proxy unloaded and still listed, and deferred loading stays
            // on.
            EXPECT_STREQ(e.what(), "Attempt to use deferred texture before loading and resource not found: short.tga");
        }
        EXPECT_FALSE(dynamic_cast<DeferredTexture*>(t.get())->isLoaded());
        EXPECT_EQ(LoadingList::get()->getRemainingResources(), 1);
        EXPECT_TRUE(loader.isDeferredLoading());
    }
}

TEST_F(TextureCacheGLTest, FacadeReadsEachStream) {
    std::istringstream a(kxtest::quadrantTga(4, 4));
    std::istringstream b(kxtest::quadrantTga(4, 4));
    // The facade takes a format name and a stream; two streams with the same bytes give two
    // different textures.
    auto ta = TextureLoader::getTexture("tga", a);
    auto tb = TextureLoader::getTexture("tga", b);
    EXPECT_NE(ta, tb);
    EXPECT_EQ(tb->getImageWidth(), 4);
}

}  // namespace
}  // namespace tavix
