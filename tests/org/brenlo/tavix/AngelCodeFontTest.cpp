#include "org/brenlo/tavix/AngelCodeFont.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/util/FileSystemLocation.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "support/FakeTexture.h"
#include "support/RecordingGL.h"
#include "support/TempDir.h"
#include "support/Thrown.h"

namespace tavix {
namespace {

// Glyphs A, B, "}" (125), "Ž" (381) and a space; kerning pairs for A, and one for Z, which has no glyph.
// The first three lines may hold anything.
const char* const FONT =
    "char id=90 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0 chnl=0\n"
    "common lineHeight=99 base=12\r\n"
    "page id=0 file=\"page.png\"\n"
    "chars count=6\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=9 page=0 chnl=0\r\n"
    "char id=66   x=8 y=0 width=7 height=12 xoffset=0 yoffset=1 xadvance=8 page=0 chnl=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=20 xadvance=4 page=0 chnl=0\n"
    "char id=125 x=16 y=0 width=5 height=5 xoffset=0 yoffset=3 xadvance=6 page=0 chnl=0\n"
    "char id=381 x=24 y=0 width=6 height=14 xoffset=0 yoffset=0 xadvance=7 page=0 chnl=0\n"
    "char id=-4 x=24 y=0 width=6 height=99 xoffset=0 yoffset=0 xadvance=7 page=0 chnl=0\n"
    "kernings count=3\n"
    "kerning first=65 second=66 amount=-2\n"
    "kerning first=65 second=381 amount=-12\n"
    "kerning first=90 second=65 amount=-3\n";

AngelCodeFont::Definition parse(const std::string& text) {
    std::istringstream in(text);
    return AngelCodeFont::parseFnt(in, "test.fnt");
}

std::string message(const std::string& text) {
    try {
        parse(text);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

class AngelCodeFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        location = std::make_shared<FileSystemLocation>(dir.path());
        ResourceLoader::addResourceLocation(location);
        dir.write("test.fnt", FONT);
    }
    void TearDown() override { ResourceLoader::removeResourceLocation(location); }

    std::unique_ptr<AngelCodeFont> font(bool caching = true) {
        auto page = std::make_shared<Image>(std::make_shared<kxtest::FakeTexture>(32, 16, 32, 16));
        return std::make_unique<AngelCodeFont>("test.fnt", page, caching);
    }
    // The x of the first vertex of every glyph drawn, relative to the string's origin.
    static std::vector<double> glyphXs(const kxtest::RecordingGL& gl) {
        std::vector<double> xs;
        auto vertices = gl.callsNamed("glVertex3f");
        for (std::size_t i = 0; i < vertices.size(); i += 4) xs.push_back(vertices[i].args[0]);
        return xs;
    }

    kxtest::RecordingGL gl;
    kxtest::TempDir dir{"fonts"};
    std::shared_ptr<FileSystemLocation> location;
};

TEST_F(AngelCodeFontTest, ParsesGlyphsByTokenPosition) {
    AngelCodeFont::Definition definition = parse(FONT);
    ASSERT_EQ(definition.chars.size(), 382u);
    EXPECT_FALSE(definition.chars[90]) << "the first three lines are never glyphs";
    const AngelCodeFont::CharDef& b = *definition.chars[66];
    EXPECT_EQ(b.toString(), "[CharDef id=66 x=8 y=0]");
    EXPECT_EQ(b.width, 7);
    EXPECT_EQ(b.height, 12);
    EXPECT_EQ(b.xadvance, 8);
    // The tallest glyph but the space (381: 14), not the file's own line height; the negative id is ignored.
    EXPECT_EQ(definition.lineHeight, 14);
}

TEST_F(AngelCodeFontTest, KerningKeepsItsSixteenBitPacking) {
    AngelCodeFont::Definition definition = parse(FONT);
    const AngelCodeFont::CharDef& a = *definition.chars[65];
    EXPECT_EQ(a.getKerning(66), -2);
    // 381 with -12 is stored as (-12 * 256) | 381: bit 8 of the second character leaks into the amount
    // and only its low byte, 125, is compared.
    EXPECT_EQ(a.getKerning(125), -11);
    EXPECT_EQ(a.getKerning(381), 0);
    EXPECT_EQ(a.getKerning(67), 0);
    EXPECT_FALSE(definition.chars[66]->kerning);

    // Out of order in their low bytes, pairs can be missed by the search.
    AngelCodeFont::Definition unordered = parse(std::string("\n\n\n") +
                                                "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"
                                                "kerning first=65 second=70 amount=-1\n"
                                                "kerning first=65 second=69 amount=-2\n"
                                                "kerning first=65 second=68 amount=-3\n");
    EXPECT_EQ(unordered.chars[65]->getKerning(69), -2);
    EXPECT_EQ(unordered.chars[65]->getKerning(68), 0);
}

TEST_F(AngelCodeFontTest, CharacterCodesUpTo800) {
    auto glyph = [](int id) {
        return "\n\n\nchar id=" + std::to_string(id) + " x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n";
    };
    EXPECT_EQ(parse(glyph(733)).chars.size(), 734u);
    EXPECT_EQ(parse(glyph(800)).chars.size(), 801u);
    EXPECT_EQ(message(glyph(801)), "Invalid character '801': AngelCodeFont does not support characters above 800");
    EXPECT_THROW(parse(glyph(801)), TavixException);
}

TEST_F(AngelCodeFontTest, MalformedLinesFailNamingTheFile) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"\n\n\nchar id=x x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n", "For input string: \"x\""},
        {"\n\n\nchar id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0\n",
         "Too few fields in font line: char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0"},
        {"\n\n\nchar id=65 x=40000 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n",
         "For input string: \"40000\""},
        {"\n\n\nchar id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1.5\n", "For input string: \"1.5\""},
        {"\n\n\nkerning first=65 second=66\n", "Too few fields in font line: kerning first=65 second=66"},
        {"\n\n\nkerning first=65 second=66 amount=9999999999\n", "For input string: \"9999999999\""},
        {"\n\n\ncharacter\n", "Too few fields in font line: character"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kxtest::thrownMessage<std::runtime_error>([&] { parse(c.text); }),
                  std::string("Failed to parse font file: test.fnt <- ") + c.reason)
            << c.text;
    }
    // Too short to hold anything, and lines that are neither glyphs nor pairs, are a font without glyphs.
    EXPECT_EQ(parse("info").lineHeight, 0);
    EXPECT_EQ(parse("\n\n\nchunk\nkern\n").lineHeight, 0);
}

// A file cut short lacks the line end of its last line, or holds fewer glyph or kerning lines than its counts
// lines declare; a whole file is read with or without counts, whatever its line ends.
TEST_F(AngelCodeFontTest, AFileCutShortIsRefused) {
    const std::string head = "info\ncommon\npage\n";
    const std::string a = "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1";
    const std::string b = "char id=66 x=1 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1";
    const std::string pair = "kerning first=65 second=66 amount=-12";
    const std::string refused = "Failed to parse font file: test.fnt <- ";
    const struct {
        const char* what;
        std::string text;
        std::optional<std::string> failure;
    } cases[] = {
        {"whole, with counts", head + "chars count=2\n" + a + "\n" + b + "\nkernings count=1\n" + pair + "\n", {}},
        {"whole, without counts", head + a + "\n" + b + "\n" + pair + "\n", {}},
        {"whole, CR LF", head + "chars count=2\r\n" + a + "\r\n" + b + "\r\n", {}},
        {"whole, CR", head + "chars count=2\r" + a + "\r" + b + "\r", {}},
        {"more lines than counted", head + "chars count=1\n" + a + "\n" + b + "\n", {}},
        {"a count that cannot be read", head + "chars count=many\n" + a + "\n", {}},
        {"the glyphs cut after a line", head + "chars count=2\n" + a + "\n",
         refused + "The file holds 1 glyph lines but says chars count=2"},
        {"the pairs cut after a line", head + "chars count=2\n" + a + "\n" + b + "\nkernings count=2\n" + pair + "\n",
         refused + "The file holds 1 kerning lines but says kernings count=2"},
        {"the last pair cut in its number", head + "kernings count=1\n" + a + "\n" + pair.substr(0, pair.size() - 1),
         refused + "The last line has no line end, the file is cut short: " + pair.substr(0, pair.size() - 1)},
        {"cut in a line's first word", head + a + "\n" + b + "\nch",
         refused + "The last line has no line end, the file is cut short: ch"},
    };
    for (const auto& c : cases) {
        std::optional<AngelCodeFont::Definition> read;
        EXPECT_EQ(kxtest::thrownMessage<std::runtime_error>([&] { read = parse(c.text); }), c.failure) << c.what;
        if (read) {
            EXPECT_TRUE(read->chars.size() > 65 && read->chars[65]) << c.what;
        }
    }
}

TEST_F(AngelCodeFontTest, Metrics) {
    auto f = font();
    struct Case {
        std::string text;
        int width, height, yOffset;
    };
    const Case cases[] = {
        {"A", 8, 12, 2},
        {"AB", 9 - 2 + 7, 13, 1},
        // Z has no glyph: it neither advances nor breaks the kerning of A and B.
        {"AZB", 9 - 2 + 7, 13, 1},
        // The leaked kerning of 381 pulls "}" back to 9 - 11 + 5 = 3; the widest point stays A's advance.
        {"A}", 9, 12, 2},
        {"A\xC5\xBD", 9 + 6, 14, 0},
        // The widest line, with A still kerning the B after the newline; the height is the last line's
        // tallest glyph below the earlier lines.
        {"A\nBB", -2 + 8 + 7, 13 + 14, 2},
        {"A B", 9 + 4 + 7, 13, 1},
        {"B\n\nA", 8, 12 + 2 * 14, 1},
        {"\nA", 8, 12 + 14, 10000},
        {"", 0, 0, 10000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f->getWidth(c.text), c.width) << c.text;
        EXPECT_EQ(f->getHeight(c.text), c.height) << c.text;
        EXPECT_EQ(f->getYOffset(c.text), c.yOffset) << c.text;
    }
    EXPECT_EQ(f->getLineHeight(), 14);
    // Measurements of a cached text are the same.
    f->drawString(0, 0, "A\nBB");
    EXPECT_EQ(f->getWidth("A\nBB"), 13);
    EXPECT_EQ(f->getHeight("A\nBB"), 27);
    EXPECT_EQ(f->getYOffset("A\nBB"), 2);
}

TEST_F(AngelCodeFontTest, DrawsWithKerningAcrossLinesAndSubRanges) {
    auto f = font(false);
    gl.clear();
    f->drawString(10, 20, "AZB\nB}", Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(glyphXs(gl), (std::vector<double>{1, 7, 0, 8}));
    auto vertices = gl.callsNamed("glVertex3f");
    EXPECT_EQ(vertices[8].args[1], 14 + 1) << "the second line is one line height down";
    EXPECT_EQ(gl.callsNamed("glTranslatef").front().args, (std::vector<double>{10, 20, 0}));
    EXPECT_EQ(gl.callsNamed("glTranslatef").back().args, (std::vector<double>{-10, -20, 0}));

    // Characters 2 to 4 of "AB}AB" sit where they are in the whole text.
    gl.clear();
    f->drawString(0, 0, "AB}AB", Color(1.0f, 1.0f, 1.0f, 1.0f), 2, 4);
    EXPECT_EQ(glyphXs(gl), (std::vector<double>{15, 22, 28}));
}

TEST_F(AngelCodeFontTest, WholeTextsAreRecordedOnce) {
    auto f = font();
    gl.clear();
    f->drawString(0, 0, "AB", Color(1.0f, 0.0f, 0.0f, 1.0f));
    f->drawString(5, 5, "AB", Color(0.0f, 1.0f, 0.0f, 1.0f));
    f->drawString(0, 0, "AB", Color(1.0f, 1.0f, 1.0f, 1.0f), 0, 0);
    auto lists = gl.callsNamed("glNewList");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].args[1], SGL::GL_COMPILE_AND_EXECUTE);
    auto calls = gl.callsNamed("glCallList");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], lists[0].args[0]);
    // The colour is outside the list: each call binds its own.
    auto colours = gl.callsNamed("glColor4f");
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[1].args, (std::vector<double>{0, 1, 0, 1}));
    // The sub-range is drawn directly: two quads for the recording and one for the range.
    EXPECT_EQ(gl.callsNamed("glVertex3f").size(), 12u);

    auto uncached = font(false);
    gl.clear();
    uncached->drawString(0, 0, "AB");
    uncached->drawString(0, 0, "AB");
    EXPECT_TRUE(gl.callsNamed("glNewList").empty());
    EXPECT_TRUE(gl.callsNamed("glGenLists").empty());
    EXPECT_EQ(gl.callsNamed("glVertex3f").size(), 16u);
}

TEST_F(AngelCodeFontTest, The601stTextReusesTheEldestList) {
    auto f = font();
    auto text = [](int i) { return "t" + std::to_string(i); };
    gl.clear();
    for (int i = 0; i < 600; i++) f->drawString(0, 0, text(i));
    auto lists = gl.callsNamed("glNewList");
    ASSERT_EQ(lists.size(), 600u);
    const double base = lists[0].args[0];
    EXPECT_EQ(lists[599].args[0], base + 599);

    // Drawing t0 again does not save it: it was the eldest at the 600th insertion.
    f->drawString(0, 0, text(0));
    gl.clear();
    f->drawString(0, 0, text(600));
    ASSERT_EQ(gl.callsNamed("glNewList").size(), 1u);
    EXPECT_EQ(gl.callsNamed("glNewList")[0].args[0], base);
    // t0 is recorded anew, over the list of t1, the eldest when t600 went in.
    gl.clear();
    f->drawString(0, 0, text(0));
    ASSERT_EQ(gl.callsNamed("glNewList").size(), 1u);
    EXPECT_EQ(gl.callsNamed("glNewList")[0].args[0], base + 1);
    // Still cached: t2 to t599 and t600.
    gl.clear();
    f->drawString(0, 0, text(2));
    f->drawString(0, 0, text(600));
    EXPECT_TRUE(gl.callsNamed("glNewList").empty());
    EXPECT_EQ(gl.callsNamed("glCallList").size(), 2u);
}

}  // namespace
}  // namespace tavix
