#include "org/brenlo/tavix/opengl/renderer/Renderer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "org/brenlo/tavix/opengl/renderer/DefaultLineStripRenderer.h"
#include "org/brenlo/tavix/opengl/renderer/ImmediateModeOGLRenderer.h"
#include "org/brenlo/tavix/opengl/renderer/QuadBasedLineStripRenderer.h"
#include "org/brenlo/tavix/opengl/renderer/VAOGLRenderer.h"
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/Graphics.h"
#include "support/RecordingGL.h"

namespace tavix {
namespace {

TEST(Renderer, DefaultsAreImmediateModeAndPlainLineStrips) {
    EXPECT_NE(dynamic_cast<ImmediateModeOGLRenderer*>(Renderer::get().get()), nullptr);
    EXPECT_EQ(dynamic_cast<VAOGLRenderer*>(Renderer::get().get()), nullptr);
    EXPECT_NE(dynamic_cast<DefaultLineStripRenderer*>(Renderer::getLineStripRenderer().get()), nullptr);
}

TEST(Renderer, SelectsByTypeAndRefusesUnknownTypes) {
    auto sgl = Renderer::get();
    auto lsr = Renderer::getLineStripRenderer();

    Renderer::setRenderer(Renderer::VERTEX_ARRAY_RENDERER);
    EXPECT_NE(dynamic_cast<VAOGLRenderer*>(Renderer::get().get()), nullptr);
    Renderer::setLineStripRenderer(Renderer::QUAD_BASED_LINE_STRIP_RENDERER);
    EXPECT_NE(dynamic_cast<QuadBasedLineStripRenderer*>(Renderer::getLineStripRenderer().get()), nullptr);

    auto installed = Renderer::get();
    try {
        Renderer::setRenderer(3);
        FAIL() << "type 3 accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unknown renderer type: 3");
    }
    EXPECT_EQ(Renderer::get(), installed);
    try {
        Renderer::setLineStripRenderer(1);
        FAIL() << "type 1 accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unknown line strip renderer type: 1");
    }

    Renderer::setRenderer(sgl);
    Renderer::setLineStripRenderer(lsr);
    EXPECT_EQ(Renderer::get(), sgl);
}

TEST(ImmediateModeOGLRenderer, InitDisplayAndOrtho) {
    kxtest::RecordingGL gl;
    ImmediateModeOGLRenderer r;
    r.initDisplay(1024, 768);
    const std::vector<std::string> setUp = {
        "glGetString(7939)",  "glEnable(3553)",         "glShadeModel(7425)",     "glDisable(2929)",
        "glDisable(2896)",    "glClearColor(0,0,0,0)",  "glClearDepth(1)",        "glEnable(3042)",
        "glBlendFunc(770,771)", "glViewport(0,0,1024,768)", "glMatrixMode(5888)"};
    EXPECT_EQ(gl.texts(), setUp);
    gl.clear();
    r.enterOrtho(800, 600);
    std::vector<std::string> expected = {"glMatrixMode(5889)", "glLoadIdentity()", "glOrtho(0,1024,768,0,1,-1)",
                                         "glMatrixMode(5888)", "glTranslatef(112,84,0)"};
    EXPECT_EQ(gl.texts(), expected);

    // Odd differences translate by the integer halves.
    gl.clear();
    r.enterOrtho(1023, 765);
    EXPECT_EQ(gl.calls.back().toString(), "glTranslatef(0,1,0)");
}

TEST(ImmediateModeOGLRenderer, GlobalAlphaScaleReachesOpenGLAndTheCurrentColour) {
    kxtest::RecordingGL gl;
    ImmediateModeOGLRenderer r;
    r.setGlobalAlphaScale(0.5);
    r.glColor4f(1, 0.5f, 0.25f, 1);
    ASSERT_EQ(gl.calls.size(), 1u);
    EXPECT_EQ(gl.calls[0].toString(), "glColor4f(1,0.5,0.25,0.5)");
    EXPECT_FLOAT_EQ(r.getCurrentColor()[3], 0.5f);
    EXPECT_FLOAT_EQ(r.getCurrentColor()[1], 0.5f);
}

TEST(ImmediateModeOGLRenderer, ExtensionQueriesMatchWholeNames) {
    kxtest::RecordingGL gl;
    ImmediateModeOGLRenderer r;
    gl.extensions = "GL_EXT_secondary_color_plus GL_ARB_multitexture";
    EXPECT_FALSE(r.canSecondaryColor());
    EXPECT_FALSE(r.canTextureMirrorClamp());
    gl.extensions = "GL_ARB_multitexture GL_EXT_secondary_color GL_EXT_texture_mirror_clamp";
    EXPECT_TRUE(r.canSecondaryColor());
    EXPECT_TRUE(r.canTextureMirrorClamp());
}

TEST(ImmediateModeOGLRenderer, ATexturedPrimitiveLeavesTheCurrentCoordinateAtTheOrigin) {
    kxtest::RecordingGL gl;
    ImmediateModeOGLRenderer r;
    r.glBegin(SGL::GL_QUADS);
    r.glTexCoord2f(0.5f, 0.25f);
    r.glVertex2f(1, 2);
    r.glEnd();
    r.glBegin(SGL::GL_LINES);  // untextured: ends as OpenGL's own end
    r.glVertex2f(1, 2);
    r.glVertex2f(3, 4);
    r.glEnd();
    r.glTexCoord2f(0.5f, 0.5f);  // a coordinate set before the primitive is its current one, and stays
    r.glBegin(SGL::GL_POINTS);
    r.glVertex2f(1, 2);
    r.glEnd();
    const std::vector<std::string> expected = {
        "glBegin(7)", "glTexCoord2f(0.5,0.25)", "glVertex2f(1,2)", "glEnd()", "glTexCoord2f(0,0)",
        "glBegin(1)", "glVertex2f(1,2)", "glVertex2f(3,4)", "glEnd()",
        "glTexCoord2f(0.5,0.5)", "glBegin(0)", "glVertex2f(1,2)", "glEnd()"};
    EXPECT_EQ(gl.texts(), expected);
}

// Counts what reaches it, then does what the immediate-mode back end does.
class CountingBackEnd : public ImmediateModeOGLRenderer {
public:
    void glColor4f(float r, float g, float b, float a) override {
        colours++;
        ImmediateModeOGLRenderer::glColor4f(r, g, b, a);
    }
    void glBegin(int geomType) override {
        begins++;
        ImmediateModeOGLRenderer::glBegin(geomType);
    }
    int colours = 0;
    int begins = 0;
};

TEST(Renderer, ABackEndSwitchedBetweenTwoDrawsServesTheSecond) {
    kxtest::RecordingGL gl;
    auto saved = Renderer::get();
    auto draw = [] {
        Color(1.0f, 0.0f, 0.0f).bind();
        Graphics g;
        g.fillRect(0, 0, 4, 4);
    };
    auto first = std::make_shared<CountingBackEnd>();
    Renderer::setRenderer(first);
    draw();
    ASSERT_GT(first->colours, 0);
    ASSERT_GT(first->begins, 0);
    const int colours = first->colours;
    const int begins = first->begins;

    auto second = std::make_shared<CountingBackEnd>();
    Renderer::setRenderer(second);
    draw();
    Renderer::setRenderer(saved);
    EXPECT_EQ(second->colours, colours);
    EXPECT_EQ(second->begins, begins);
    EXPECT_EQ(first->colours, colours) << "the first back end was still used after the switch";
    EXPECT_EQ(first->begins, begins);
}

}  // namespace
}  // namespace tavix
