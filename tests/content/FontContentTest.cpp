// The bitmap fonts: files the game's font reader accepts, glyphs on their page images, the
// letters the texts use, and kerning pairs the reader's lookup can find.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <iostream>

#include "content/ContentFiles.h"

using namespace content;

namespace {

struct FontPaths {
    std::string fnt, png;
};

std::vector<FontPaths> allFonts() {
    std::vector<FontPaths> out = {{"resources/data/defaultfont.fnt", "resources/data/defaultfont.png"}};
    for (auto& it : resourceItems())
        if (it.type == "font") {
            out.push_back({"resources/fonts/" + it.id + ".fnt", "resources/fonts/" + it.id + "_00.png"});
        }
    return out;
}

}  // namespace

TEST(FontContentTest, GlyphsLieOnTheirPageAndShowSomething) {
    for (auto& f : allFonts()) {
        SCOPED_TRACE(f.fnt);
        FontFile font = loadFont(f.fnt);
        Picture page = loadPicture(f.png);
        for (auto& [id, g] : font.glyphs) {
            ASSERT_LE(id, 800);
            ASSERT_GE(g.x, 0);
            ASSERT_GE(g.y, 0);
            ASSERT_LE(g.x + g.width, page.width) << "glyph " << id;
            ASSERT_LE(g.y + g.height, page.height) << "glyph " << id;
            // Combining marks (from 768) sit on the letter before them and do not advance.
            if (id < 768) { EXPECT_GT(g.xadvance, 0) << "glyph " << id; }
        }
        // Plain letters, digits, punctuation and the accented letters of the texts.
        for (int code : std::initializer_list<int>{'A', 'Z', 'a', 'g', 'z', '0', '9', '!', '?', ':', '.', 0xE9, 0xFC,
                                                   0xC7, 0x141, 0x17E}) {
            auto g = font.glyphs.find(code);
            ASSERT_NE(g, font.glyphs.end()) << "no glyph " << code;
            EXPECT_TRUE(page.visible(g->second.x, g->second.y, g->second.width, g->second.height)) << code;
        }
        ASSERT_TRUE(font.glyphs.count(' '));
        EXPECT_EQ(font.glyphs.at(' ').width, 0);
        EXPECT_GT(font.lineHeight, 0);
    }
}

TEST(FontContentTest, LineHeightFollowsThePixelSize) {
    // The number in a font's name reads as its pixel size.
    for (auto [id, size] : std::vector<std::pair<std::string, int>>{
             {"fW15", 15}, {"fS19", 19}, {"fW25", 25}, {"fMOn30", 30}, {"fMOff40", 40}, {"fMOn50", 50}, {"fW70", 70}}) {
        FontFile font = loadFont("resources/fonts/" + id + ".fnt");
        EXPECT_GE(font.lineHeight, size) << id;
        EXPECT_LE(font.lineHeight, size * 3 / 2) << id;
    }
}

TEST(FontContentTest, KerningPairsAreThereAndFindable) {
    for (auto& f : allFonts()) {
        SCOPED_TRACE(f.fnt);
        FontFile font = loadFont(f.fnt);
        ASSERT_FALSE(font.kerning.empty());
        for (auto& [first, pairs] : font.kerning) {
            EXPECT_TRUE(font.glyphs.count(first)) << first;
            int previous = -1;
            for (auto [second, amount] : pairs) {
                // The reader binary-searches the low byte of the second character.
                EXPECT_LT(second, 256);
                EXPECT_GT(second, previous) << first << " " << second;
                previous = second;
                EXPECT_NE(amount, 0);
                EXPECT_GE(amount, -128);
                EXPECT_LE(amount, 127);
            }
        }
    }
    // A face's classic pairs pull together.
    FontFile w = loadFont("resources/fonts/fW45.fnt");
    EXPECT_LT(w.kern('A', 'V'), 0);
    EXPECT_LT(w.kern('T', 'o'), 0);
}

// Sets a line of text in every font straight from the font files (pen, offsets, advances and
// kerning as the game's font draws them) and writes the page for a person to read.
TEST(FontContentTest, WritesASpecimenOfEveryFont) {
    const std::string sample = " Ember & Frost: AVATAR To Wä Łódź 0123456789 ?!";
    struct Line {
        FontFile font;
        Picture page;
        std::string id;
    };
    std::vector<Line> lines;
    int width = 0, height = 8;
    for (auto& f : allFonts()) {
        Line l{loadFont(f.fnt), loadPicture(f.png), f.fnt.substr(f.fnt.rfind('/') + 1)};
        height += l.font.lineHeight + 8;
        lines.push_back(std::move(l));
    }
    width = 1400;
    std::vector<uint8_t> sheet(size_t(width) * height * 4);
    for (size_t i = 0; i < sheet.size(); i += 4) {
        sheet[i] = 120, sheet[i + 1] = 130, sheet[i + 2] = 150, sheet[i + 3] = 255;
    }
    // Decodes the UTF-8 sample into character codes.
    std::vector<int> codes;
    std::string text;
    int y = 8;
    for (auto& l : lines) {
        text = l.id + sample;
        codes.clear();
        for (size_t i = 0; i < text.size();) {
            unsigned char c = text[i];
            if (c < 0x80) {
                codes.push_back(c);
                i += 1;
            } else {
                codes.push_back(((c & 0x1F) << 6) | (text[i + 1] & 0x3F));
                i += 2;
            }
        }
        int penX = 8, previous = -1, painted = 0;
        for (int code : codes) {
            auto g = l.font.glyphs.find(code);
            ASSERT_NE(g, l.font.glyphs.end()) << l.id << " lacks " << code;
            if (previous >= 0) penX += l.font.kern(previous, code);
            previous = code;
            const Glyph& gl = g->second;
            for (int gy = 0; gy < gl.height; ++gy)
                for (int gx = 0; gx < gl.width; ++gx) {
                    int sx = penX + gl.xoffset + gx, sy = y + gl.yoffset + gy;
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                    const uint8_t* s = &l.page.rgba[(size_t(gl.y + gy) * l.page.width + gl.x + gx) * 4];
                    uint8_t* d = &sheet[(size_t(sy) * width + sx) * 4];
                    float a = s[3] / 255.f;
                    if (a > 0) ++painted;
                    for (int k = 0; k < 3; ++k) d[k] = uint8_t(s[k] * a + d[k] * (1 - a));
                }
            penX += gl.xadvance;
        }
        EXPECT_GT(painted, 0) << l.id;
        y += l.font.lineHeight + 8;
    }
    std::string out = (std::filesystem::current_path() / "content_font_specimen.png").string();
    ASSERT_TRUE(stbi_write_png(out.c_str(), width, height, 4, sheet.data(), width * 4));
    std::cout << "font specimen: " << out << "\n";
}
