// The bitmap fonts: files the game's font reader accepts, glyphs on their page images, every character
// the game can draw and no other, and kerning pairs the reader's lookup can find.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "content/ContentFiles.h"
#include "kx/data/Dictionary.h"

using namespace content;

namespace {

// The code points of UTF-8 text (the files are well formed: the game's XML reader checks that).
std::vector<int> codePoints(const std::string& text) {
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        int length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        int code = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length && i + std::size_t(k) < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        out.push_back(code);
        i += std::size_t(length);
    }
    return out;
}

// What the game can draw: printable ASCII (all a nickname may hold, and the numbers and labels the code
// writes) and each character of every shipped text file.
std::set<int> drawnCharacters() {
    std::set<int> codes;
    for (int code = 32; code < 127; ++code) codes.insert(code);
    for (const auto& name : kx::Dictionary::getInstance().XML_PATHS) {
        XmlDoc doc = loadXml(std::string(kx::Dictionary::FOLDER) + name + ".xml");
        for (int c : codePoints(textOf(doc.root())))
            if (c >= 32) codes.insert(c);
    }
    return codes;
}

std::string named(int code) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", unsigned(code));
    std::string out = name;
    if (code < 127) out += std::string(" '") + char(code) + "'";
    return out;
}

}  // namespace

TEST(FontContentTest, EveryFontDrawsEveryCharacterTheGameCanShow) {
    const std::set<int> drawn = drawnCharacters();
    for (auto& f : allFonts()) {
        FontFile font = loadFont(f.fnt);
        for (int code : drawn) EXPECT_TRUE(font.glyphs.count(code)) << f.fnt << " cannot draw " << named(code);
    }
}

TEST(FontContentTest, FontsHoldNoGlyphTheGameNeverDraws) {
    const std::set<int> drawn = drawnCharacters();
    for (auto& f : allFonts()) {
        FontFile font = loadFont(f.fnt);
        for (auto& [code, g] : font.glyphs) EXPECT_TRUE(drawn.count(code)) << f.fnt << " holds " << named(code);
    }
}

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
        for (int code : std::initializer_list<int>{'A', 'Z', 'a', 'g', 'z', '0', '9', '!', '?', ':', '.'}) {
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
