/*
 * Read-back tests of Graphics on the shared GL test surface. Area copies a window of the back
 * buffer through getArea and turns its bottom-up rows round, so lookups use y from the top. lit
 * checks the red channel. GraphicsReadBack resets the view and sets white before each test. Its
 * TearDown resets clip, world clip, transform, draw mode and line width, so no state passes to the
 * next test. GraphicsImages adds a temporary folder of TGA pictures as a resource location, and
 * after each test it removes the folder and clears the texture loader and the texture binding.
 */
#include "org/brenlo/tavix/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/geom/Polygon.h"
#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/util/FileSystemLocation.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "support/GLTestEnvironment.h"
#include "support/ImageFixtures.h"
#include "support/TempDir.h"

namespace tavix {
namespace {

using kxtest::GLTestEnvironment;

constexpr int W = GLTestEnvironment::WIDTH;
constexpr int H = GLTestEnvironment::HEIGHT;

// A window of the back buffer read through the context, addressed with y from the top.
class Area {
public:
    // Four bytes per pixel, and the width is widened to size_t before the multiply.
    Area(Graphics& g, int x, int y, int width, int height)
        : x0(x), y0(y), w(width), h(height), bytes(std::size_t(width) * height * 4) {
        g.getArea(x, y, width, height, bytes);
    }
    // Rows arrive bottom-up.
    const std::uint8_t* at(int x, int y) const { return &bytes[((h - 1 - (y - y0)) * w + (x - x0)) * 4]; }
    // Only red above half counts as lit, so white and red are lit, and pure green or blue is not.
    bool lit(int x, int y) const { return at(x, y)[0] > 127; }

    int x0, y0, w, h;

private:
    std::vector<std::uint8_t> bytes;
};

class GraphicsReadBack : public ::testing::Test {
protected:
    void SetUp() override {
        GLTestEnvironment::resetView();
        g.setColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    void TearDown() override {
        g.clearClip();
        g.clearWorldClip();
        g.resetTransform();
        g.setDrawMode(Graphics::MODE_NORMAL);
        g.setLineWidth(1);
        g.flush();
    }

    // Every pixel of the area is lit exactly where `inside` says.
    template <typename Inside>
    void expectCoverage(const Area& area, Inside inside, const char* what) {
        // Up to five wrong pixels are reported one by one; the total is checked at the end.
        int wrong = 0;
        for (int y = area.y0; y < area.y0 + area.h; ++y) {
            for (int x = area.x0; x < area.x0 + area.w; ++x) {
                if (area.lit(x, y) != inside(x, y)) {
                    if (wrong++ < 5) ADD_FAILURE() << what << ": pixel (" << x << "," << y << ") lit=" << area.lit(x, y);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << what;
    }

    // The context covers the whole test surface.
    Graphics g{W, H};
};

TEST_F(GraphicsReadBack, FilledRectangleCoversExactlyItsPixels) {
    // fillRect covers x 10 to 39 and y 20 to 24, with the far edges excluded; the wider area
    // checks that nothing spills around it.
    g.fillRect(10, 20, 30, 5);
    expectCoverage(Area(g, 0, 10, 60, 30), [](int x, int y) { return x >= 10 && x < 40 && y >= 20 && y < 25; },
                   "fillRect");
}

TEST_F(GraphicsReadBack, AxisAlignedLinesCoverBothEnds) {
    // Lines include both end points, whichever way they are drawn: 50,60 to 50,50 lights 11
    // pixels.
    g.drawLine(50, 60, 50, 50);
    g.drawLine(80, 70, 60, 70);
    // Width 3 adds one pixel on each side and one past each end: x 99 to 101, y 49 to 61.
    g.setLineWidth(3);
    g.drawLine(100, 50, 100, 60);
    expectCoverage(Area(g, 40, 40, 80, 40),
                   [](int x, int y) {
                       bool vertical = x == 50 && y >= 50 && y <= 60;
                       bool horizontal = y == 70 && x >= 60 && x <= 80;
                       bool wide = x >= 99 && x <= 101 && y >= 49 && y <= 61;
                       return vertical || horizontal || wide;
                   },
                   "lines");
}

TEST_F(GraphicsReadBack, RectangleOutlineIsOnePixelAround) {
    // The outline goes through x+width and y+height, so it spans 21 by 11 pixels.
    g.drawRect(10, 10, 20, 10);
    expectCoverage(Area(g, 0, 0, 40, 30),
                   [](int x, int y) {
                       bool onX = x >= 10 && x <= 30, onY = y >= 10 && y <= 20;
                       return (onX && (y == 10 || y == 20)) || (onY && (x == 10 || x == 30));
                   },
                   "drawRect");
}

TEST_F(GraphicsReadBack, ScissorKeepsDrawingInsideTheClip) {
    // The 300x300 fill shows only inside the 10 by 20 clip, and nothing lands outside it.
    g.setClip(100, 100, 10, 20);
    g.fillRect(0, 0, 300, 300);
    g.clearClip();
    expectCoverage(Area(g, 90, 90, 30, 40), [](int x, int y) { return x >= 100 && x < 110 && y >= 100 && y < 120; },
                   "scissor");
}

TEST_F(GraphicsReadBack, WorldClipMovesWithTheTransform) {
    // The world clip is placed through the transform in force when it is set, and resetting the
    // transform afterwards does not move it.
    g.translate(50, 0);
    g.setWorldClip(0, 0, 10, 10);  // lands at x 50 to 60 on the surface
    g.resetTransform();
    g.fillRect(0, 0, 100, 100);
    g.clearWorldClip();
    expectCoverage(Area(g, 0, 0, 80, 20), [](int x, int y) { return x >= 50 && x < 60 && y < 10; }, "world clip");
}

TEST_F(GraphicsReadBack, FilledCircleMatchesItsOutlineWithinOnePixel) {
    // Pixel centres more than one pixel inside the radius must be lit, and those more than one
    // pixel outside it must be dark.
    const float cx = 300, cy = 300, r = 60;
    g.fillOval(cx - r, cy - r, 2 * r, 2 * r);
    Area area(g, 230, 230, 140, 140);
    int wrong = 0;
    for (int y = area.y0; y < area.y0 + area.h; ++y) {
        for (int x = area.x0; x < area.x0 + area.w; ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if ((d < r - 1 && !area.lit(x, y)) || (d > r + 1 && area.lit(x, y))) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(GraphicsReadBack, FilledPolygonCoversItsInterior) {
    // The hypotenuse runs along x + y = 600. 420+120 and 401+190 lie below it, so they are inside;
    // 480+180 = 660 lies beyond it, and x 395 lies left of the triangle.
    Polygon triangle{400, 100, 500, 100, 400, 200};
    g.fill(triangle);
    Area area(g, 390, 90, 120, 120);
    EXPECT_TRUE(area.lit(420, 120));
    EXPECT_TRUE(area.lit(401, 190));
    EXPECT_FALSE(area.lit(480, 180));
    EXPECT_FALSE(area.lit(395, 150));
}

TEST_F(GraphicsReadBack, ClearAlphaMapZeroesAlphaAndKeepsColour) {
    g.setColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    g.fillRect(0, 0, 50, 50);
    g.setColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    // clearAlphaMap zeroes alpha but keeps colour. The white fill that follows comes out opaque
    // white, so normal drawing is back.
    g.clearAlphaMap();
    Color c = g.getPixel(25, 25);
    EXPECT_NEAR(c.r, 0.2f, 1.0 / 255);
    EXPECT_NEAR(c.g, 0.4f, 1.0 / 255);
    EXPECT_NEAR(c.b, 0.6f, 1.0 / 255);
    EXPECT_EQ(c.a, 0.0f);
    // Drawing after the alpha map is cleared is back in the normal mode with the colour kept.
    g.fillRect(60, 0, 10, 10);
    Color after = g.getPixel(65, 5);
    EXPECT_EQ(after, Color(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(GraphicsReadBack, PixelAndBackgroundReadBack) {
    g.setBackground(Color(0.0f, 1.0f, 0.0f, 1.0f));
    g.clear();
    Color bg = g.getBackground();
    EXPECT_EQ(bg, Color(0.0f, 1.0f, 0.0f, 1.0f));
    g.setColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    g.fillRect(5, 7, 1, 1);
    EXPECT_EQ(g.getPixel(5, 7), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(g.getPixel(6, 7), Color(0.0f, 1.0f, 0.0f, 1.0f));
    // TearDown leaves the background alone, so the test puts it back itself.
    g.setBackground(Color(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(GraphicsReadBack, HundredPushesAndPopsReturnToEachMatrix) {
    // Each push saves a shift of i, then the translate adds one. Popping in reverse brings back
    // shift i, so the fills form a diagonal x = y - 400.
    for (int i = 0; i < 100; ++i) {
        g.pushTransform();  // saved with a shift of i pixels
        g.translate(1, 0);
    }
    for (int i = 99; i >= 0; --i) {
        g.popTransform();
        g.fillRect(0, 400 + i, 1, 1);  // lands at x = i
    }
    g.resetTransform();
    expectCoverage(Area(g, 0, 390, 110, 120), [](int x, int y) { return y >= 400 && y < 500 && x == y - 400; },
                   "restored matrices");
}

// Images drawn through the context, from pictures written as files for the test.
class GraphicsImages : public GraphicsReadBack {
protected:
    void SetUp() override {
        GraphicsReadBack::SetUp();
        // The test starts with no texture recorded as bound.
        TextureImpl::bindNone();
        location = std::make_shared<FileSystemLocation>(dir.path());
        ResourceLoader::addResourceLocation(location);
        dir.write("white.tga", kxtest::tga(32, 32, [](int, int) { return kxtest::WHITE; }));
        dir.write("quad.tga", kxtest::quadrantTga(64, 64));
    }
    void TearDown() override {
        GraphicsReadBack::TearDown();
        ResourceLoader::removeResourceLocation(location);
        // The texture cache is cleared, so the next test loads its pictures again from its own
        // folder.
        InternalTextureLoader::get().clear();
        TextureImpl::bindNone();
    }
    static void expectRgb(const Color& c, float r, float g, float b, const char* what) {
        // Two steps in 255 are allowed for each channel.
        EXPECT_NEAR(c.r, r, 2.0 / 255) << what;
        EXPECT_NEAR(c.g, g, 2.0 / 255) << what;
        EXPECT_NEAR(c.b, b, 2.0 / 255) << what;
    }

    kxtest::TempDir dir{"graphics_images"};
    std::shared_ptr<FileSystemLocation> location;
};

TEST_F(GraphicsImages, DrawImageIsTintedByTheCurrentColour) {
    Image white("white.tga", false, Image::FILTER_NEAREST);
    // The white image tinted (1, 0, 0, 0.5) over black reads as half red. The 32-pixel image at x
    // 300 ends at 331, so 333 is beside it.
    g.setColor(Color(1.0f, 0.0f, 0.0f, 0.5f));
    g.drawImage(white, 300, 300);
    g.drawImage(white, 350, 300, Color(0.0f, 1.0f, 0.0f, 1.0f));
    g.fillRect(400, 300, 10, 10);  // the context's colour is bound again after a filtered draw
    expectRgb(g.getPixel(315, 315), 0.5f, 0, 0, "current colour tint");
    expectRgb(g.getPixel(365, 315), 0, 1, 0, "explicit filter");
    expectRgb(g.getPixel(405, 305), 0.5f, 0, 0, "fill after the image");
    expectRgb(g.getPixel(333, 315), 0, 0, 0, "beside the image");
}

TEST_F(GraphicsImages, PatternTilesFromTheOffsetInsideTheRectangle) {
    Image quad("quad.tga", false, Image::FILTER_NEAREST);
    g.setColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The offset of 32 moves the 64-wide tiles left, so the first tile spans x 68 to 131 and the
    // second starts at 132. The world clip used for the pattern is cleared afterwards.
    g.fillRect(100, 100, 100, 50, quad, 32, 0);  // columns start at x = 68
    EXPECT_EQ(g.getWorldClip(), nullptr);
    expectRgb(g.getPixel(110, 110), 0, 1, 0, "right half of the first tile");
    expectRgb(g.getPixel(140, 110), 1, 0, 0, "left half of the second tile");
    expectRgb(g.getPixel(110, 140), 1, 1, 1, "bottom right of the first tile");
    expectRgb(g.getPixel(140, 140), 0, 0, 1, "bottom left of the second tile");
    for (auto [x, y] : {std::pair{95, 110}, std::pair{205, 110}, std::pair{110, 155}, std::pair{110, 95}}) {
        expectRgb(g.getPixel(x, y), 0, 0, 0, "outside the rectangle");
    }
}

TEST_F(GraphicsImages, FittedTextureSpansTheShapeOnce) {
    Image quad("quad.tga", false, Image::FILTER_NEAREST);
    Polygon box{500, 100, 628, 100, 628, 228, 500, 228};
    // With the fit flag the 64-pixel picture stretches once over the 128-pixel box, so each
    // quadrant covers 64 by 64 pixels.
    g.texture(box, quad, true);
    expectRgb(g.getPixel(530, 130), 1, 0, 0, "top left");
    expectRgb(g.getPixel(600, 130), 0, 1, 0, "top right");
    expectRgb(g.getPixel(530, 200), 0, 0, 1, "bottom left");
    expectRgb(g.getPixel(600, 200), 1, 1, 1, "bottom right");
    expectRgb(g.getPixel(640, 130), 0, 0, 0, "outside");
    // Texturing is off again: a plain fill is not textured.
    g.setColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    g.fillRect(700, 100, 10, 10);
    expectRgb(g.getPixel(705, 105), 0, 1, 0, "plain fill after the texture");
}

TEST_F(GraphicsImages, CopyAreaKeepsTheOrientation) {
    Image quad("quad.tga", false, Image::FILTER_NEAREST);
    g.drawImage(quad, 10, 20);
    // A blank 64x64 image takes the screen area at 10,20. Drawn again at 200,300, its quadrants
    // keep the places they had in the picture.
    Image copy(64, 64);
    g.copyArea(copy, 10, 20);
    g.clear();
    g.drawImage(copy, 200, 300);
    expectRgb(g.getPixel(216, 316), 1, 0, 0, "top left");
    expectRgb(g.getPixel(248, 316), 0, 1, 0, "top right");
    expectRgb(g.getPixel(216, 348), 0, 0, 1, "bottom left");
    expectRgb(g.getPixel(248, 348), 1, 1, 1, "bottom right");
}

}  // namespace
}  // namespace tavix
