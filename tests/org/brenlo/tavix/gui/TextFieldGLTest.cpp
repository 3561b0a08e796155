#include <gtest/gtest.h>

#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/gui/TextField.h"
#include "support/FakeContainer.h"
#include "support/GLTestEnvironment.h"
#include "support/ImageFixtures.h"
#include "support/PictureFolderTest.h"

namespace tavix {
namespace {

using kxtest::GLTestEnvironment;

class TextFieldGLTest : public kxtest::PictureFolderTest {
protected:
    TextFieldGLTest() : PictureFolderTest("textfieldgl") {}
};

bool is(const std::array<uint8_t, 4>& px, int r, int g, int b) { return px[0] == r && px[1] == g && px[2] == b; }

TEST_F(TextFieldGLTest, LongTextScrollsSoTheCursorStaysInsideTheClippedBox) {
    // Glyphs on a white page: W a full 8 by 10 block, I a 2 pixel bar in an 8 pixel cell, _ an 8 by 2 bar.
    dir.write("page.tga", kxtest::tga(32, 16, [](int x, int y) {
                  bool w = x < 8 && y < 10;
                  bool i = x >= 8 && x < 10 && y < 10;
                  bool under = x >= 16 && x < 24 && y < 2;
                  return w || i || under ? kxtest::WHITE : kxtest::Rgba{0, 0, 0, 0};
              }));
    dir.write("blocks.fnt",
              "info\ncommon\npage\n"
              "char id=87 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8\n"
              "char id=73 x=8 y=0 width=2 height=10 xoffset=0 yoffset=0 xadvance=8\n"
              "char id=95 x=16 y=0 width=8 height=2 xoffset=0 yoffset=12 xadvance=8\n");
    auto font = std::make_shared<AngelCodeFont>("blocks.fnt", "page.tga");

    kxtest::FakeContainer box;
    Graphics g(GLTestEnvironment::WIDTH, GLTestEnvironment::HEIGHT);
    TextField field(*box.container, font, 20, 20, 100, 16);
    field.setTextColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    field.setBorderColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    field.setBackgroundColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
    const std::string value = std::string(19, 'W') + "I";
    field.setText(value);
    field.setCursorPos(20);
    field.setFocus(true);
    field.render(*box.container, g);

    // The content is shifted left by the width before the cursor less the box width and a cursor.
    const int cpos = font->getWidth(value);
    const int tx = 100 - cpos - font->getWidth("_");
    ASSERT_GT(cpos, 100);
    const int barX = 20 + 1 + tx + 2 + 19 * 8;
    EXPECT_TRUE(is(GLTestEnvironment::readPixel(barX, 25), 0, 255, 0)) << "the last character's bar at " << barX;
    EXPECT_TRUE(is(GLTestEnvironment::readPixel(barX + 3, 25), 0, 0, 255)) << "background beside the bar";
    EXPECT_TRUE(is(GLTestEnvironment::readPixel(barX - 2, 25), 0, 255, 0)) << "the W before it";
    const int cursorX = 20 + cpos + 3 + tx + 2;
    EXPECT_TRUE(is(GLTestEnvironment::readPixel(cursorX + 1, 33), 0, 255, 0)) << "the cursor at " << cursorX;
    EXPECT_TRUE(is(GLTestEnvironment::readPixel(cursorX + 1, 31), 0, 0, 255));

    // The text runs on to the left of the box, but the clip keeps it inside; the border is drawn last.
    for (int x : {5, 15, 19}) EXPECT_TRUE(is(GLTestEnvironment::readPixel(x, 25), 0, 0, 0)) << x;
    EXPECT_TRUE(is(GLTestEnvironment::readPixel(21, 25), 0, 255, 0));
    EXPECT_TRUE(is(GLTestEnvironment::readPixel(20, 25), 255, 0, 0));
    EXPECT_TRUE(is(GLTestEnvironment::readPixel(119, 25), 255, 0, 0));
    EXPECT_TRUE(is(GLTestEnvironment::readPixel(60, 35), 255, 0, 0));
    EXPECT_TRUE(is(GLTestEnvironment::readPixel(60, 36), 0, 0, 0));
    EXPECT_TRUE(is(GLTestEnvironment::readPixel(125, 25), 0, 0, 0));

    // The context gets its state back.
    EXPECT_EQ(g.getWorldClip(), nullptr);
    EXPECT_EQ(g.getClip(), nullptr);
    EXPECT_EQ(g.getFont(), Graphics::DEFAULT_FONT);
}

}  // namespace
}  // namespace tavix
