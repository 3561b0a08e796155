// The packed atlases and font pages drawn through the engine's images and read back: a sprite
// cut from its atlas shows its own pixels, and a word set from a font's file lands where the
// file's pen, offsets and kerning put it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/ContentFiles.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "support/GLTestEnvironment.h"

using namespace content;

namespace {

class ContentDrawGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        kxtest::GLTestEnvironment::resetView();
        tavix::TextureImpl::bindNone();
    }
    void TearDown() override {
        tavix::InternalTextureLoader::get().clear();
        tavix::TextureImpl::bindNone();
    }

    // Screen pixel (x, y) against an opaque source pixel; black background where it is clear.
    static void expectShows(int x, int y, const Picture& pic, int px, int py, const std::string& what) {
        auto got = kxtest::GLTestEnvironment::readPixel(x, y);
        const uint8_t* want = &pic.rgba[(size_t(py) * pic.width + px) * 4];
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(int(got[c]) - int(want[c])), 2) << what << " at " << x << "," << y << " channel " << c;
    }
};

TEST_F(ContentDrawGLTest, SpritesCutFromTheirAtlasesShowTheirOwnPixels) {
    struct Probe {
        std::string atlas, sprite;
    };
    const std::vector<Probe> probes = {{"sprites", "TILES"},     {"sprites", "WALLS"},   {"emo", "EMO_CHAR3"},
                                       {"advalvas", "STORY_ON"}, {"other", "TITLE"},    {"zones", "ZONE_OFF_2"},
                                       {"messages", "TUTOR"},    {"jigsaws", "JIGSAW4"}, {"particles", "h_txt_go.png"}};
    for (auto& p : probes) {
        SCOPED_TRACE(p.atlas + " " + p.sprite);
        kxtest::GLTestEnvironment::resetView();
        std::string path = "resources/images/sheets/" + p.atlas + ".png";
        Picture pic = loadPicture(path);
        Rect r = atlasSprites(p.atlas).at(p.sprite);
        tavix::Image atlas(path, false, tavix::Image::FILTER_NEAREST);
        EXPECT_EQ(atlas.getWidth(), pic.width);
        EXPECT_EQ(atlas.getHeight(), pic.height);
        auto sprite = atlas.getSubImage(r.x, r.y, r.width, r.height);
        const int ox = 0, oy = 0;
        sprite->draw(ox, oy);
        // Up to a handful of opaque pixels spread over the sprite's part that fits the screen.
        int w = std::min(r.width, kxtest::GLTestEnvironment::WIDTH);
        int h = std::min(r.height, kxtest::GLTestEnvironment::HEIGHT);
        int checked = 0;
        for (int sy = h / 8; sy < h && checked < 12; sy += std::max(1, h / 4))
            for (int sx = w / 8; sx < w && checked < 12; sx += std::max(1, w / 5)) {
                if (pic.alpha(r.x + sx, r.y + sy) != 255) continue;
                expectShows(ox + sx, oy + sy, pic, r.x + sx, r.y + sy, p.sprite);
                ++checked;
            }
        EXPECT_GT(checked, 0) << "no opaque probe point";
    }
}

TEST_F(ContentDrawGLTest, AWordSetFromAFontFileLandsWhereItsMetricsSay) {
    for (const std::string id : {"fW25", "fMOn40", "fS19"}) {
        SCOPED_TRACE(id);
        kxtest::GLTestEnvironment::resetView();
        FontFile font = loadFont("resources/fonts/" + id + ".fnt");
        std::string pagePath = "resources/fonts/" + id + "_00.png";
        Picture page = loadPicture(pagePath);
        tavix::Image pageImage(pagePath, false, tavix::Image::FILTER_NEAREST);
        const std::string word = "AVATAR";
        const int x0 = 100, y0 = 200;
        // The pen as the game's font moves it: kerning, then the glyph at its offset, then the advance.
        struct Placed {
            Glyph g;
            int x, y;
        };
        std::vector<Placed> placed;
        int pen = 0, kerned = 0;
        char previous = 0;
        for (char c : word) {
            const Glyph& g = font.glyphs.at(c);
            if (previous) {
                int k = font.kern(previous, c);
                kerned += k != 0;
                pen += k;
            }
            previous = c;
            placed.push_back({g, x0 + pen + g.xoffset, y0 + g.yoffset});
            auto glyph = pageImage.getSubImage(g.x, g.y, g.width, g.height);
            glyph->draw(float(x0 + pen + g.xoffset), float(y0 + g.yoffset));
            pen += g.xadvance;
        }
        EXPECT_GT(kerned, 0) << "AVATAR has kerning pairs in this face";
        // Each glyph's opaque pixels show on the screen where the metrics put them.
        for (auto& p : placed) {
            int checked = 0;
            for (int gy = 0; gy < p.g.height && checked < 6; gy += 2)
                for (int gx = 0; gx < p.g.width && checked < 6; gx += 2) {
                    if (page.alpha(p.g.x + gx, p.g.y + gy) != 255) continue;
                    // Neighbouring glyphs may overlap after kerning; the later one wins there.
                    if (&p != &placed.back() && gx + p.x >= placed[&p - placed.data() + 1].x) continue;
                    expectShows(p.x + gx, p.y + gy, page, p.g.x + gx, p.g.y + gy, "glyph of " + id);
                    ++checked;
                }
            EXPECT_GT(checked, 0);
        }
        // Nothing is drawn before the first glyph's left edge.
        auto left = kxtest::GLTestEnvironment::readPixel(placed.front().x - 2, y0 + font.lineHeight / 2);
        EXPECT_EQ(left[0] + left[1] + left[2], 0);
    }
}

}  // namespace
