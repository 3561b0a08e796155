// The bitmap fonts: files the game's font reader accepts, glyphs on their page images, the
// letters the texts use, and kerning pairs the reader's lookup can find.
#include <gtest/gtest.h>

#include "content/ContentFiles.h"

using namespace content;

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
