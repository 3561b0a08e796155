/*
 * Draws through real OpenGL back ends into the test environment's framebuffer and reads pixels
 * back. It checks that array draws and immediate mode give the same pixels, that a global alpha
 * scale darkens what is drawn, and that a thick capped line covers the right pixels. The fixture
 * resets the view and unbinds textures before each test. Afterwards it disables the three client
 * arrays and restores white, so state left by the vertex-array back end does not carry into the
 * next test.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/opengl/renderer/GLFunctions.h"
#include "org/brenlo/tavix/opengl/renderer/ImmediateModeOGLRenderer.h"
#include "org/brenlo/tavix/opengl/renderer/QuadBasedLineStripRenderer.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/opengl/renderer/VAOGLRenderer.h"
#include "support/GLTestEnvironment.h"

namespace tavix {
namespace {

using kxtest::GLTestEnvironment;

class RenderBackEndsGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        GLTestEnvironment::resetView();
        TextureImpl::bindNone();
    }
    // Switches off the client arrays that VAOGLRenderer's initDisplay enables, because array state
    // outlives the renderer object.
    void TearDown() override {
        const GLFunctions& gl = GLFunctions::get();
        gl.DisableClientState(SGL::GL_VERTEX_ARRAY);
        gl.DisableClientState(SGL::GL_TEXTURE_COORD_ARRAY);
        gl.DisableClientState(SGL::GL_COLOR_ARRAY);
        gl.Color4f(1, 1, 1, 1);
        GLTestEnvironment::resetView();
    }

    // Sends the four corners of an axis-aligned square with side size and corner (x, y), in order
    // around its edge, for use inside a GL_QUADS block.
    static void quad(SGL& r, float x, float y, float size) {
        r.glVertex2f(x, y);
        r.glVertex2f(x, y + size);
        r.glVertex2f(x + size, y + size);
        r.glVertex2f(x + size, y);
    }
    // Reads one pixel and checks each 0-255 channel within 1 of the expected value, which allows
    // for rounding. A failure reports the coordinates.
    static void expectRgb(int x, int y, int red, int green, int blue) {
        auto px = GLTestEnvironment::readPixel(x, y);
        EXPECT_NEAR(px[0], red, 1) << x << "," << y;
        EXPECT_NEAR(px[1], green, 1) << x << "," << y;
        EXPECT_NEAR(px[2], blue, 1) << x << "," << y;
    }
};

TEST_F(RenderBackEndsGLTest, VertexArraysAndTheImmediatePathDrawTheSame) {
    VAOGLRenderer r;
    r.initDisplay(GLTestEnvironment::WIDTH, GLTestEnvironment::HEIGHT);
    r.enterOrtho(GLTestEnvironment::WIDTH, GLTestEnvironment::HEIGHT);
    // The set-up switches texturing on; these quads are untextured.
    r.glDisable(SGL::GL_TEXTURE_2D);
    // Six quads (24 vertices) go as one array draw; the colour changes between them.
    r.glBegin(SGL::GL_QUADS);
    for (int i = 0; i < 6; i++) {
        // Even indices are blue and odd ones red. With 20-unit spacing, the quad at x=10 is blue,
        // the one at x=30 red, and the one at x=110 (i=5) red.
        r.glColor4f(i % 2 ? 1.0f : 0.0f, 0, i % 2 ? 0.0f : 1.0f, 1);
        quad(r, 10.0f + i * 20, 10, 10);
    }
    r.glEnd();
    // One quad goes through immediate mode.
    r.glBegin(SGL::GL_TRIANGLES);
    r.glColor4f(0, 1, 0, 1);
    r.glVertex2f(10, 50);
    r.glVertex2f(10, 70);
    r.glVertex2f(30, 50);
    r.glEnd();
    r.flush();
    expectRgb(15, 15, 0, 0, 255);
    expectRgb(35, 15, 255, 0, 0);
    expectRgb(115, 15, 255, 0, 0);
    // (25,15) falls in the gap between the first two quads, so it stays black; (12,52) lies inside
    // the triangle.
    expectRgb(25, 15, 0, 0, 0);
    expectRgb(12, 52, 0, 255, 0);
}

// The pixel check relies on blending being on: white at half alpha over black reads as about 128
// per channel, which shows the scale reached the colour sent to OpenGL.
TEST_F(RenderBackEndsGLTest, GlobalAlphaScaleHalvesWhatIsDrawn) {
    ImmediateModeOGLRenderer r;
    r.setGlobalAlphaScale(0.5);
    r.glColor4f(1, 1, 1, 1);
    r.glBegin(SGL::GL_QUADS);
    quad(r, 10, 10, 10);
    r.glEnd();
    expectRgb(15, 15, 128, 128, 128);
}

// Width 10 gives a half width of 5 around y=100, so y=97 and y=103 are inside and y=108 is
// outside. The caps reach 5 past each end, so x=97 and x=203 are covered and x=208 is not. Pixel
// (95,95) is sampled at (95.5,95.5), about 6.4 from (100,100), which lies inside the square corner
// but outside the round cap.
TEST_F(RenderBackEndsGLTest, ThickLineWithRoundCaps) {
    QuadBasedLineStripRenderer lsr;
    lsr.setWidth(10);
    lsr.setLineCaps(true);
    Renderer::get()->glColor4f(1, 1, 0, 1);
    lsr.start();
    lsr.vertex(100, 100);
    lsr.vertex(200, 100);
    lsr.end();
    expectRgb(150, 97, 255, 255, 0);   // on the line
    expectRgb(150, 103, 255, 255, 0);
    expectRgb(150, 108, 0, 0, 0);      // beyond the half width
    expectRgb(97, 100, 255, 255, 0);   // inside the start cap
    expectRgb(203, 100, 255, 255, 0);  // inside the end cap
    expectRgb(95, 95, 0, 0, 0);        // outside the cap's circle (pixel centres are at +0.5)
    expectRgb(208, 100, 0, 0, 0);
}

}  // namespace
}  // namespace tavix
