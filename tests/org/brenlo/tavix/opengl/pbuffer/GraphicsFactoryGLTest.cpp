/*
 * Runs the offscreen graphics of Image against a real OpenGL context from GLTestEnvironment with
 * frame buffers switched on, and reads the results back through Image::getColor. The tests check
 * that a fill or a clip given at the top left lands at the picture's top left, that taking a
 * context gives the image a new texture yet keeps the loaded pixels, and that the picture keeps
 * its orientation when drawn on the window. SetUp writes a 64 by 64 quadrant TGA into the test's
 * picture folder before each test.
 */
#include "org/brenlo/tavix/opengl/pbuffer/GraphicsFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/opengl/pbuffer/FBOGraphics.h"
#include "support/GLTestEnvironment.h"
#include "support/ImageFixtures.h"
#include "support/RecordingLog.h"
#include "support/PictureFolderTest.h"

namespace tavix {
namespace {

using kxtest::Rgba;

const Color RED_COLOR(1.0f, 0.0f, 0.0f, 1.0f);
const Color GREEN_COLOR(0.0f, 1.0f, 0.0f, 1.0f);
const Color CLEAR(0.0f, 0.0f, 0.0f, 0.0f);

class GraphicsFactoryGLTest : public kxtest::PictureFolderTest {
protected:
    GraphicsFactoryGLTest() : PictureFolderTest("offscreen") {}

    void SetUp() override {
        PictureFolderTest::SetUp();
        // Frame buffers may have been switched off by an earlier failure, so each test turns them
        // back on before any context is made.
        GraphicsFactory::setUseFBO(true);
        dir.write("quad.tga", kxtest::quadrantTga(64, 64));
    }

    // Compares each channel within 0.01, about 2.5 steps of an 8-bit channel, and names the pixel
    // on failure.
    static void expectColor(Image& image, int x, int y, const Color& expected) {
        Color c = image.getColor(x, y);
        EXPECT_NEAR(c.r, expected.r, 0.01) << "pixel " << x << "," << y;
        EXPECT_NEAR(c.g, expected.g, 0.01) << "pixel " << x << "," << y;
        EXPECT_NEAR(c.b, expected.b, 0.01) << "pixel " << x << "," << y;
        EXPECT_NEAR(c.a, expected.a, 0.01) << "pixel " << x << "," << y;
    }
};

TEST_F(GraphicsFactoryGLTest, AFillAtTheTopLeftLandsAtTheImagesTopLeft) {
    kxtest::RecordingLog log;
    Image image(64, 32);
    std::shared_ptr<Texture> old = image.getTexture();
    std::shared_ptr<Graphics> g = image.getGraphics();
    EXPECT_NE(dynamic_cast<FBOGraphics*>(g.get()), nullptr);
    // Taking the context swaps in a new texture, and a second call returns the same context rather
    // than making another.
    EXPECT_NE(image.getTexture(), old);
    EXPECT_EQ(image.getGraphics(), g);
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(),
                        "INFO:Offscreen Buffers FBO=true PBUFFER=false PBUFFERRT=false"),
              log.lines().end());

    g->setColor(RED_COLOR);
    g->fillRect(0, 0, 10, 10);
    // Read inside the context, in the picture's own row order.
    Color inside = g->getPixel(2, 3);
    EXPECT_NEAR(inside.r, 1.0, 0.01);
    g->flush();
    expectColor(image, 0, 0, RED_COLOR);
    expectColor(image, 9, 9, RED_COLOR);
    expectColor(image, 10, 10, CLEAR);
    expectColor(image, 0, 31, CLEAR);

    // Drawn on the window afterwards, the picture keeps its orientation.
    image.draw(100, 100);
    image.draw(200, 100, 4.0f);
    kxtest::GLTestEnvironment::saveScreen("offscreen-image", 90, 90, 380, 150);
    // At the draw origin the window shows the red square; 20 pixels lower lies outside the
    // 10-pixel square, so red is 0.
    auto top = kxtest::GLTestEnvironment::readPixel(100, 100);
    auto below = kxtest::GLTestEnvironment::readPixel(100, 120);
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(below[0], 0);
}

TEST_F(GraphicsFactoryGLTest, AClipAtTheTopLeftClipsTheTopLeftCorner) {
    Image image(64, 32);
    std::shared_ptr<Graphics> g = image.getGraphics();
    g->setClip(0, 0, 10, 10);
    g->setColor(GREEN_COLOR);
    g->fillRect(0, 0, 64, 32);
    g->clearClip();
    g->flush();
    expectColor(image, 0, 0, GREEN_COLOR);
    expectColor(image, 9, 9, GREEN_COLOR);
    expectColor(image, 0, 31, CLEAR);
    expectColor(image, 10, 0, CLEAR);
}

TEST_F(GraphicsFactoryGLTest, ALoadedPictureKeepsItsPixels) {
    Image image("quad.tga", false, Image::FILTER_NEAREST);
    std::shared_ptr<Graphics> g = image.getGraphics();
    g->flush();
    Image other("quad.tga", false, Image::FILTER_NEAREST);
    // The image loaded after the first took its context still has the texture the file was loaded
    // into, not the context's new one.
    EXPECT_NE(image.getTexture(), other.getTexture()) << "the other image of the file keeps the old texture";
    for (Image* picture : {&image, &other}) {
        // The quadrant file is red top left, green top right, blue bottom left and white bottom
        // right, read at each quarter's centre.
        expectColor(*picture, 16, 16, RED_COLOR);
        expectColor(*picture, 48, 16, GREEN_COLOR);
        expectColor(*picture, 16, 48, Color(0.0f, 0.0f, 1.0f, 1.0f));
        expectColor(*picture, 48, 48, Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    // Drawing over part of it leaves the rest.
    g->setColor(GREEN_COLOR);
    g->fillRect(0, 0, 4, 4);
    g->flush();
    expectColor(image, 1, 1, GREEN_COLOR);
    expectColor(image, 16, 16, RED_COLOR);
}

}  // namespace
}  // namespace tavix
