/*
 * Checks where a TextLabel places its text in its box and what it draws, with a RecordingGL
 * capturing GL calls and a font that records each draw. Placement is checked over a table of
 * alignments and sizes, one render each. The drawing tests cover empty text, a null font, the
 * debug fill and a moved label.
 */
#include "kx/states/layout/TextLabel.h"

#include <gtest/gtest.h>

#include "org/brenlo/tavix/Graphics.h"
#include "support/RecordingGL.h"
#include "support/TestFont.h"

namespace kx {
namespace {

// Measures every text as the size it is asked for, so placements can be checked at any size.
class SizedFont : public kxtest::TestFont {
public:
    SizedFont(int w, int h) : w(w), h(h) {}
    int getHeight(const std::string&) override { return h; }
    int getWidth(const std::string&) override { return w; }
    int w, h;
};

// Centred: x = 264 + (510 - 200) / 2 = 419 and y = 92 + (100 - 45) / 2 = 119.5, drawn at 119. A
// text 150 high in a box 100 high would start at 0 bottom-aligned or 25 centred, so it is held at
// the box top, 50. A wider text right-aligned goes to 264 + 510 - 600 = 174, left of the box.
TEST(TextLabelPlacement, HalvesAreFloatsAndTheTopNeverRisesAboveTheBox) {
    struct Case {
        const char* what;
        D h, v;
        int x, y, width, height, textW, textH;
        float wantX, wantY;  // where the text is drawn
    };
    const Case cases[] = {
        {"centred both ways", D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, 264, 92, 510, 100, 200, 45, 419, 119},
        {"odd halves truncate toward zero", D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, 0, 0, 5, 5, 10, 2, -2, 1},
        {"taller than its box, bottom-aligned", D::LEFT_ALIGNMENT, D::BOTTOM_ALIGNMENT, 10, 50, 100, 100, 20, 150,
         10, 50},
        {"taller than its box, centred", D::LEFT_ALIGNMENT, D::CENTER_ALIGNMENT, 10, 50, 100, 100, 20, 150, 10, 50},
        {"bottom-aligned", D::LEFT_ALIGNMENT, D::BOTTOM_ALIGNMENT, 10, 50, 100, 100, 20, 30, 10, 120},
        {"right-aligned and wider than its box", D::RIGHT_ALIGNMENT, D::TOP_ALIGNMENT, 264, 0, 510, 40, 600, 10,
         174, 0},
        {"a left alignment as the vertical one centres", D::LEFT_ALIGNMENT, D::LEFT_ALIGNMENT, 0, 0, 100, 100, 10,
         20, 0, 40},
    };
    kxtest::RecordingGL gl;
    tavix::Graphics g(1024, 768);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto font = std::make_shared<SizedFont>(c.textW, c.textH);
        TextLabel label("text", font, c.x, c.y, c.width, c.height, c.h, c.v, false);
        label.render(g);
        ASSERT_EQ(font->drawn.size(), 1u);
        EXPECT_EQ(font->drawn[0].x, c.wantX);
        EXPECT_EQ(font->drawn[0].y, c.wantY);
    }
    // The half itself stays a float: (5 - 10) / 2 gives -2.5 here, though the drawn x in the table
    // is -2.
    EXPECT_EQ(TextLabel::getObjectX(D::CENTER_ALIGNMENT, 0, 5, 10), -2.5f);
}

// With debug on, the fill is drawn only when there is both text and a font to draw it with.
TEST(TextLabelDrawing, EmptyTextAndAMissingFontDrawNothingNotEvenTheDebugFill) {
    kxtest::RecordingGL gl;
    tavix::Graphics g(1024, 768);
    auto font = std::make_shared<kxtest::TestFont>();
    TextLabel empty("", font, 0, 0, 100, 40, D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, true);
    empty.render(g);
    TextLabel fontless("words", nullptr, 0, 0, 100, 40, D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, true);
    fontless.render(g);
    EXPECT_TRUE(font->drawn.empty());
    EXPECT_TRUE(gl.callsNamed("glVertex2f").empty());
    EXPECT_TRUE(gl.callsNamed("glBegin").empty());

    TextLabel shown("words", font, 0, 0, 100, 40, D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, true);
    shown.render(g);
    EXPECT_FALSE(gl.callsNamed("glBegin").empty()) << "the debug fill";
    EXPECT_EQ(font->drawn.size(), 1u);
}

// The text follows setLocation to (300, 400) and keeps the given colour, while getArea still
// reports the box at (100, 200).
TEST(TextLabelDrawing, MovingTheLabelMovesTheTextButNotItsArea) {
    kxtest::RecordingGL gl;
    tavix::Graphics g(1024, 768);
    auto font = std::make_shared<kxtest::TestFont>();  // 8 by 10 per character
    TextLabel label("ab", font, 100, 200, 16, 10, D::LEFT_ALIGNMENT, D::TOP_ALIGNMENT, false);
    label.setLocation(300, 400);
    label.render(g, tavix::Color(1.0f, 0.0f, 0.0f, 0.5f));
    ASSERT_EQ(font->drawn.size(), 1u);
    EXPECT_EQ(font->drawn[0].x, 300);
    EXPECT_EQ(font->drawn[0].y, 400);
    EXPECT_EQ(font->drawn[0].color, tavix::Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(label.getArea().getX(), 100);
    EXPECT_EQ(label.getArea().getY(), 200);
    EXPECT_EQ(label.getX(), 300);
}

}  // namespace
}  // namespace kx
