/*
 * Draws AngelCodeFont text into the OpenGL back buffer and reads the pixels back. The
 * PictureFolderTest fixture supplies dir, where a page image and a .fnt file are written before
 * the font that reads them is built. GLTestEnvironment gives the buffer size and single-pixel
 * reads, and readBlock reads whole areas. The tests check glyph placement, kerning and tint
 * against hand-made metrics, compare cached and uncached drawing of one text byte for byte, and
 * check that a Graphics started without a default font gets an AngelCodeFont built from the
 * default files.
 */
#include "org/brenlo/tavix/AngelCodeFont.h"

#include <gtest/gtest.h>

#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/opengl/renderer/GLFunctions.h"
#include "support/GLTestEnvironment.h"
#include "support/ImageFixtures.h"
#include "support/PictureFolderTest.h"

namespace tavix {
namespace {

using kxtest::GLTestEnvironment;

class AngelCodeFontGLTest : public kxtest::PictureFolderTest {
protected:
    AngelCodeFontGLTest() : PictureFolderTest("fontgl") {}
    // A block of the back buffer, rows from the top, RGBA.
    static std::vector<uint8_t> readBlock(int x, int y, int width, int height) {
        // Four bytes per RGBA pixel; the cast makes the product computed in size_t.
        std::vector<uint8_t> rows(static_cast<std::size_t>(width) * height * 4);
        // ReadPixels takes the lower-left corner with y counted up from the bottom, so a block
        // whose top is y rows down starts at HEIGHT - y - height.
        GLFunctions::get().ReadPixels(x, GLTestEnvironment::HEIGHT - y - height, width, height, SGL::GL_RGBA,
                                      SGL::GL_UNSIGNED_BYTE, rows.data());
        return rows;
    }
};

TEST_F(AngelCodeFontGLTest, GlyphsLandWhereTheFileSaysInTheColourGiven) {
    // A white 8 by 10 A and a white 6 by 4 dot on a transparent page.
    dir.write("page.tga", kxtest::tga(32, 16, [](int x, int y) {
                  // The A fills the 8 by 10 cell at the page origin and the dot the 6 by 4 cell at
                  // x 16, matching the x, y, width and height of the two char lines.
                  bool a = x < 8 && y < 10;
                  bool dot = x >= 16 && x < 22 && y < 4;
                  return a || dot ? kxtest::WHITE : kxtest::Rgba{0, 0, 0, 0};
              }));
    // Three placeholder lines come first, then the two glyphs; the kerning line pulls the dot 3
    // pixels left when it follows an A.
    dir.write("small.fnt",
              "info\ncommon\npage\n"
              "char id=65 x=0 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=9\n"
              "char id=46 x=16 y=0 width=6 height=4 xoffset=0 yoffset=8 xadvance=7\n"
              "kerning first=65 second=46 amount=-3\n");
    AngelCodeFont font("small.fnt", "page.tga");
    // Red times white texels gives red 255 and green 0 wherever a glyph lands.
    font.drawString(100, 100, "A.\nA", Color(1.0f, 0.0f, 0.0f, 1.0f));
    // A covers x 101..108, y 102..111; the dot starts at 9 - 3 = 6 and y 108; the second A is 12 lower.
    EXPECT_EQ(GLTestEnvironment::readPixel(101, 102)[0], 255);
    EXPECT_EQ(GLTestEnvironment::readPixel(101, 102)[1], 0);
    EXPECT_EQ(GLTestEnvironment::readPixel(100, 102)[0], 0);
    EXPECT_EQ(GLTestEnvironment::readPixel(108, 111)[0], 255);
    // The dot starts at 100 + 9 - 3 = 106 and spans x 106..111 and y 108..111, so (111, 108) is
    // its corner and (111, 112) is just below it.
    EXPECT_EQ(GLTestEnvironment::readPixel(111, 108)[0], 255) << "the dot, kerned under the A";
    EXPECT_EQ(GLTestEnvironment::readPixel(111, 112)[0], 0);
    // The second A's top row is 100 + 12 + 2 = 114, the line step plus its yoffset.
    EXPECT_EQ(GLTestEnvironment::readPixel(101, 114)[0], 255) << "the second line";
}

TEST_F(AngelCodeFontGLTest, CachedAndUncachedTextsGiveTheSamePixels) {
    AngelCodeFont cached("resources/data/defaultfont.fnt", "resources/data/defaultfont.png");
    AngelCodeFont direct("resources/data/defaultfont.fnt", "resources/data/defaultfont.png", false);
    // Mixes ASCII, multi-byte UTF-8 sequences, kerned pairs such as AV and AW, and a newline, so
    // both drawing paths must treat all of them alike.
    const std::string text = "Ember & Frost, \xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88 0123 AVAWAY\nTo the lake";
    // The blocks start 2 pixels left of and above each origin, and 4 is added to each size,
    // leaving a margin that catches pixels drawn just outside the measured box.
    const int width = cached.getWidth(text) + 4;
    const int height = cached.getHeight(text) + 4;
    ASSERT_EQ(direct.getWidth(text) + 4, width);
    Color colour(1.0f, 0.9f, 0.5f, 1.0f);
    // The cached font's first draw records the text and its second replays it; both are compared
    // with the direct draw at another height.
    cached.drawString(20, 100, text, colour);   // recorded
    cached.drawString(20, 300, text, colour);   // replayed
    direct.drawString(20, 500, text, colour);
    auto recorded = readBlock(18, 98, width, height);
    auto replayed = readBlock(18, 298, width, height);
    auto drawn = readBlock(18, 498, width, height);
    EXPECT_TRUE(recorded == drawn);
    EXPECT_TRUE(replayed == drawn);
    std::size_t lit = 0;
    // Counts pixels with red above 128, so three blank blocks, which would compare equal, still
    // fail.
    for (std::size_t i = 0; i < drawn.size(); i += 4) lit += drawn[i] > 128;
    EXPECT_GT(lit, 200u) << "the text was drawn";
}

TEST_F(AngelCodeFontGLTest, IsTheDefaultFontOfDrawingContexts) {
    // DEFAULT_FONT is static, so it is cleared first to keep a font left by another test out of
    // the check, and cleared again after.
    Graphics::DEFAULT_FONT = nullptr;
    Graphics g(GLTestEnvironment::WIDTH, GLTestEnvironment::HEIGHT);
    auto* font = dynamic_cast<AngelCodeFont*>(g.getFont().get());
    ASSERT_NE(font, nullptr);
    AngelCodeFont same(Graphics::DEFAULT_FONT_FILE, Graphics::DEFAULT_FONT_IMAGE);
    // Equal line height and width show that the default font comes from DEFAULT_FONT_FILE and
    // DEFAULT_FONT_IMAGE.
    EXPECT_EQ(font->getLineHeight(), same.getLineHeight());
    EXPECT_EQ(font->getWidth("Ember & Frost"), same.getWidth("Ember & Frost"));
    EXPECT_GT(same.getWidth("Ember & Frost"), 0);
    Graphics::DEFAULT_FONT = nullptr;
}

}  // namespace
}  // namespace tavix
