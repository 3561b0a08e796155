// The packed content loaded through the engine's atlases, sheets and images, drawn and read
// back: the resource list's sheets cut the cells the game uses, a sprite cut from its atlas
// shows its own pixels, and a word set from a font's file lands where the file's pen, offsets
// and kerning put it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/ContentFiles.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/Animation.h"
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/SpriteSheet.h"
#include "org/brenlo/tavix/XMLPackedSheet.h"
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
            EXPECT_LE(std::abs(int(got[c]) - int(want[c])), 2) << what << " at " << x << "," << y << " channel " << c
                << " got " << int(got[c]) << " want " << int(want[c]);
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

// Every atlas, grid sheet, animation strip and badge cell of the resource list, built the way
// the game registers them, with the cells the game cuts from them.
TEST_F(ContentDrawGLTest, TheListedAtlasesSheetsAnimationsAndBadgesCutThroughTheEngine) {
    const std::map<std::string, std::pair<int, int>> cells = {
        {"TILES", {19, 1}},           {"TILES_EDIT", {17, 1}},      {"WALLS", {20, 7}},       {"SPECIALS", {7, 1}},
        {"ACHIEVEMENTS", {7, 1}},     {"SINS", {8, 1}},             {"GLOBALS", {6, 1}},      {"CHARACTERS_LARGE", {7, 1}},
        {"CHARACTERS_SMALL", {7, 1}}, {"ARROWS_SMALL", {4, 1}},     {"ARROWS_LARGE", {4, 1}}, {"TICKETS_LOCK", {3, 1}},
        {"TICKETS_OFF", {3, 1}},      {"TICKETS_ON", {3, 1}},       {"BUTTONS_OFF", {7, 1}},  {"BUTTONS_ON", {7, 1}},
        {"CONTROLS", {6, 1}}};
    const std::map<std::string, std::string> badgeSheet = {
        {"achMatch3", "ACHIEVEMENTS"}, {"achPuzzle", "ACHIEVEMENTS"}, {"achEndur", "ACHIEVEMENTS"},
        {"achSins", "SINS"},           {"achGlobal", "GLOBALS"},       {"achSpecMatch3", "SPECIALS"},
        {"achSpecEndur", "SPECIALS"}};
    std::map<std::string, std::unique_ptr<tavix::XMLPackedSheet>> atlases;
    std::map<std::string, std::unique_ptr<tavix::SpriteSheet>> sheets;
    for (auto& it : resourceItems()) {
        SCOPED_TRACE(it.type + " " + it.id);
        if (it.type == "sheets_nearest" || it.type == "sheets_linear") {
            int filter = it.type == "sheets_nearest" ? tavix::Image::FILTER_NEAREST : tavix::Image::FILTER_LINEAR;
            atlases[it.id] = std::make_unique<tavix::XMLPackedSheet>(
                "resources/images/sheets/" + it.text + ".png", "/kx/data/sheets/" + it.text + ".xml", filter);
        } else if (it.type == "sprites") {
            ASSERT_TRUE(atlases.count(it.attrs["sheet"]));
            auto image = atlases[it.attrs["sheet"]]->getSprite(it.id);
            ASSERT_TRUE(image);
            auto sheet = std::make_unique<tavix::SpriteSheet>(image, std::stoi(it.attrs["width"]),
                                                              std::stoi(it.attrs["height"]),
                                                              std::stoi(it.attrs["spacing"]));
            auto want = it.id.rfind("EMO_", 0) == 0 ? std::pair<int, int>{7, 1} : cells.at(it.id);
            EXPECT_GE(sheet->getHorizontalCount(), want.first);
            EXPECT_GE(sheet->getVerticalCount(), want.second);
            sheets[it.id] = std::move(sheet);
        } else if (it.type == "anim") {
            auto image = atlases.at("SPRITES")->getSprite(it.id);
            ASSERT_TRUE(image);
            tavix::SpriteSheet strip(image, std::stoi(it.attrs["width"]), std::stoi(it.attrs["height"]));
            const int frames = std::stoi(it.attrs["frames"]), duration = std::stoi(it.attrs["duration"]);
            EXPECT_GE(strip.getHorizontalCount(), frames);
            // The animation the game registers: the strip's first row, one duration per cell.
            tavix::Animation anim(false);
            for (int frame = 0; frame < frames; ++frame) {
                auto cell = strip.getSprite(frame, 0);
                ASSERT_TRUE(cell);
                anim.addFrame(cell, duration);
            }
            EXPECT_EQ(anim.getFrameCount(), frames);
            anim.update(duration + 1);
            EXPECT_EQ(anim.getFrame(), 1);
        } else if (badgeSheet.count(it.type)) {
            auto& sheet = sheets.at(badgeSheet.at(it.type));
            EXPECT_TRUE(sheet->getSubImage(std::stoi(it.attrs["sprite"]), 0));
        }
    }
    EXPECT_EQ(atlases.size(), 8u);
    // A blue tile, cut as the board cuts it, shows the atlas's blue.
    Picture pic = loadPicture("resources/images/sheets/sprites.png");
    Rect tiles = atlasSprites("sprites").at("TILES");
    sheets.at("TILES")->getSprite(1, 0)->draw(100, 100);
    expectShows(125, 126, pic, tiles.x + 50 + 25, tiles.y + 26, "blue tile");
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

// Every font of the list and the default font load through the game's font type with the
// metrics of their files, and a kerned word drawn by it shows each glyph where the file says.
TEST_F(ContentDrawGLTest, EveryFontLoadsAndDrawsItsGlyphsWhereItsFileSays) {
    std::vector<std::string> ids = {"defaultfont"};
    for (auto& it : resourceItems())
        if (it.type == "font") ids.push_back(it.id);
    for (auto& id : ids) {
        SCOPED_TRACE(id);
        kxtest::GLTestEnvironment::resetView();
        std::string fnt = id == "defaultfont" ? "resources/data/defaultfont.fnt" : "resources/fonts/" + id + ".fnt";
        std::string png = id == "defaultfont" ? "resources/data/defaultfont.png" : "resources/fonts/" + id + "_00.png";
        FontFile file = loadFont(fnt);
        tavix::AngelCodeFont font(fnt, png);
        EXPECT_EQ(font.getLineHeight(), file.lineHeight);
        const Glyph &a = file.glyphs.at('A'), &v = file.glyphs.at('V');
        EXPECT_EQ(font.getWidth("AV"), a.xadvance + file.kern('A', 'V') + v.width);
        EXPECT_LT(file.kern('A', 'V'), 0);

        const int x0 = 60, y0 = 300;
        font.drawString(float(x0), float(y0), "AVATAR", tavix::Color(1.0f, 1.0f, 1.0f, 1.0f));
        Picture page = loadPicture(png);
        int pen = 0, checked = 0;
        char previous = 0;
        for (char c : std::string("AVATAR")) {
            const Glyph& g = file.glyphs.at(c);
            if (previous) pen += file.kern(previous, c);
            previous = c;
            // The first opaque pixel of the glyph's lower two thirds, left to right.
            for (int gy = g.height / 3; gy < g.height && !checked; ++gy)
                for (int gx = 0; gx < g.width; ++gx)
                    if (page.alpha(g.x + gx, g.y + gy) == 255) {
                        expectShows(x0 + pen + g.xoffset + gx, y0 + g.yoffset + gy, page, g.x + gx, g.y + gy,
                                    std::string("glyph ") + c);
                        checked = 1;
                        break;
                    }
            EXPECT_TRUE(checked) << c;
            checked = 0;
            pen += g.xadvance;
        }
    }
}

}  // namespace
