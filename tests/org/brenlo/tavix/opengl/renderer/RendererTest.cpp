/*
 * Tests the Renderer registry and the two back ends behind it. Renderer holds a process-wide
 * current back end and line strip renderer, chosen by type constant or by instance; tests that
 * change them save and restore them, because the choice outlives a test. The
 * ImmediateModeOGLRenderer tests pin its recorded output: display set-up, centred ortho, alpha
 * scaling, whole-name extension checks, resetting the texture coordinate, and holding model-view
 * translations so they move vertices until a call needs the real matrix. The last test shows that
 * drawing through Graphics looks up the current back end at each draw.
 */
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "org/brenlo/tavix/opengl/renderer/DefaultLineStripRenderer.h"
#include "org/brenlo/tavix/opengl/renderer/ImmediateModeOGLRenderer.h"
#include "org/brenlo/tavix/opengl/renderer/QuadBasedLineStripRenderer.h"
#include "org/brenlo/tavix/opengl/renderer/VAOGLRenderer.h"
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/Graphics.h"
#include "support/RecordingGL.h"

namespace tavix {
namespace {

// The defaults hold only if no earlier test left another choice installed.
TEST(Renderer, DefaultsAreImmediateModeAndPlainLineStrips) {
    EXPECT_NE(dynamic_cast<ImmediateModeOGLRenderer*>(Renderer::get().get()), nullptr);
    EXPECT_EQ(dynamic_cast<VAOGLRenderer*>(Renderer::get().get()), nullptr);
    EXPECT_NE(dynamic_cast<DefaultLineStripRenderer*>(Renderer::getLineStripRenderer().get()), nullptr);
}

TEST(Renderer, SelectsByTypeAndRefusesUnknownTypes) {
    // Saved so they can be put back at the end, because the choice is global.
    auto sgl = Renderer::get();
    auto lsr = Renderer::getLineStripRenderer();

    Renderer::setRenderer(Renderer::VERTEX_ARRAY_RENDERER);
    EXPECT_NE(dynamic_cast<VAOGLRenderer*>(Renderer::get().get()), nullptr);
    Renderer::setLineStripRenderer(Renderer::QUAD_BASED_LINE_STRIP_RENDERER);
    EXPECT_NE(dynamic_cast<QuadBasedLineStripRenderer*>(Renderer::getLineStripRenderer().get()), nullptr);

    // A rejected type throws runtime_error naming the type and leaves the installed back end as it
    // was.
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

    // The setters also take an instance, which is how the saved back ends are put back.
    Renderer::setRenderer(sgl);
    Renderer::setLineStripRenderer(lsr);
    EXPECT_EQ(Renderer::get(), sgl);
}

TEST(ImmediateModeOGLRenderer, InitDisplayAndOrtho) {
    kxtest::RecordingGL gl;
    ImmediateModeOGLRenderer r;
    // initDisplay sends its whole set-up in this fixed order. It ends with a viewport of the given
    // size and a switch to the model-view matrix (5888, the value SGL::GL_MODELVIEW records
    // elsewhere).
    r.initDisplay(1024, 768);
    const std::vector<std::string> setUp = {
        "glGetString(7939)",  "glEnable(3553)",         "glShadeModel(7425)",     "glDisable(2929)",
        "glDisable(2896)",    "glClearColor(0,0,0,0)",  "glClearDepth(1)",        "glEnable(3042)",
        "glBlendFunc(770,771)", "glViewport(0,0,1024,768)", "glMatrixMode(5888)"};
    EXPECT_EQ(gl.texts(), setUp);
    gl.clear();
    // The projection keeps the 1024x768 size given to initDisplay. The requested 800x600 area is
    // centred by translating half the difference: (1024-800)/2 = 112 and (768-600)/2 = 84.
    r.enterOrtho(800, 600);
    std::vector<std::string> expected = {"glMatrixMode(5889)", "glLoadIdentity()", "glOrtho(0,1024,768,0,1,-1)",
                                         "glMatrixMode(5888)", "glTranslatef(112,84,0)"};
    EXPECT_EQ(gl.texts(), expected);

    // Odd differences translate by the integer halves.
    gl.clear();
    // (1024-1023)/2 and (768-765)/2 truncate to 0 and 1.
    r.enterOrtho(1023, 765);
    EXPECT_EQ(gl.calls.back().toString(), "glTranslatef(0,1,0)");
}

// Only alpha is scaled: alpha 1 goes out as 0.5. The colour read back holds the scaled alpha,
// while green keeps its 0.5.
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

// A name that only begins with the wanted extension, such as secondary_color_plus, does not count.
// The answers change when the string changes, so nothing is fixed at the first query.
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

// After a block that set a texture coordinate, glEnd is followed by glTexCoord2f(0,0). A block
// with none ends with the bare glEnd. A coordinate set before glBegin passes straight through and
// is not reset.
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

// Model-view translations are held rather than sent, and each vertex is offset by the held sum. So
// (0,0) under (10,20) goes out as (10,20), and once the two translations cancel, flush has nothing
// left to send.
TEST(ImmediateModeOGLRenderer, TranslationsOfTheModelViewMoveTheVerticesInstead) {
    kxtest::RecordingGL gl;
    ImmediateModeOGLRenderer r;
    // Two images, each a translated quad undone: one draw at OpenGL's matrix, moved vertices.
    for (float x : {10.0f, 60.0f}) {
        r.glTranslatef(x, 20, 0);
        r.glBegin(SGL::GL_QUADS);
        r.glVertex2f(0, 0);
        r.glVertex3f(50, 50, 1);
        r.glEnd();
        r.glTranslatef(-x, -20, 0);
    }
    r.flush();
    const std::vector<std::string> expected = {
        "glBegin(7)", "glVertex2f(10,20)", "glVertex3f(60,70,1)", "glEnd()",
        "glBegin(7)", "glVertex2f(60,20)", "glVertex3f(110,70,1)", "glEnd()"};
    EXPECT_EQ(gl.texts(), expected) << "nothing is left to send once the translations cancel";

    // A depth offset makes a flat vertex a deep one.
    gl.clear();
    // A held z of 2 turns the 2-D vertex into a glVertex3f with z=2.
    r.glTranslatef(0, 0, 2);
    r.glVertex2f(1, 1);
    r.glTranslatef(0, 0, -2);
    EXPECT_EQ(gl.texts(), std::vector<std::string>{"glVertex3f(1,1,2)"});
}

// Each of these calls first sends the held sum, (5,6)+(1,1) = (6,7), as a single glTranslatef and
// then sends itself, so exactly two calls reach OpenGL.
TEST(ImmediateModeOGLRenderer, CallsThatNeedTheMatrixGetTheHeldTranslationFirst) {
    const double plane[4] = {1, 0, 0, 0};
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float value[16];
    int number = 0;
    const std::pair<const char*, std::function<void(ImmediateModeOGLRenderer&)>> cases[] = {
        {"glPushMatrix()", [](auto& r) { r.glPushMatrix(); }},
        {"glPopMatrix()", [](auto& r) { r.glPopMatrix(); }},
        {"glRotatef(90,0,0,1)", [](auto& r) { r.glRotatef(90, 0, 0, 1); }},
        {"glScalef(2,2,1)", [](auto& r) { r.glScalef(2, 2, 1); }},
        {"glLoadIdentity()", [](auto& r) { r.glLoadIdentity(); }},
        {"glLoadMatrixf()", [&](auto& r) { r.glLoadMatrix(identity); }},
        {"glOrtho(0,1,1,0,1,-1)", [](auto& r) { r.glOrtho(0, 1, 1, 0, 1, -1); }},
        {"glMatrixMode(5888)", [](auto& r) { r.glMatrixMode(SGL::GL_MODELVIEW); }},
        {"glCallList(3)", [](auto& r) { r.glCallList(3); }},
        {"glNewList(3,4864)", [](auto& r) { r.glNewList(3, SGL::GL_COMPILE); }},
        {"glClipPlane(12288)", [&](auto& r) { r.glClipPlane(0x3000, plane); }},
        {"glGetFloatv(2982)", [&](auto& r) { r.glGetFloat(SGL::GL_MODELVIEW_MATRIX, value); }},
        {"glGetIntegerv(3379)", [&](auto& r) { r.glGetInteger(SGL::GL_MAX_TEXTURE_SIZE, &number); }},
        {"glPushAttrib(4096)", [](auto& r) { r.glPushAttrib(0x1000); }},
        {"glPopAttrib()", [](auto& r) { r.glPopAttrib(); }},
    };
    for (const auto& [call, make] : cases) {
        SCOPED_TRACE(call);
        kxtest::RecordingGL gl;
        ImmediateModeOGLRenderer r;
        r.glTranslatef(5, 6, 0);
        r.glTranslatef(1, 1, 0);
        make(r);
        ASSERT_EQ(gl.calls.size(), 2u) << gl.dump();
        EXPECT_EQ(gl.calls[0].toString(), "glTranslatef(6,7,0)");
        // Only the call's name is compared; it is taken from the expected text up to its '('.
        EXPECT_EQ(gl.calls[1].name, std::string(call).substr(0, std::string(call).find('(')));
    }
}

// Translations made while the projection matrix is current are sent at once. Pushing with 0x1000
// saves the mode, so the pop brings the projection back and (3,4) is sent as well. After the
// 0x4000 pop the mode stays model-view, yet inside a display list the translation is still sent,
// so it is recorded in the list. Only (7,8) after glEndList is held, and it moves the vertex.
TEST(ImmediateModeOGLRenderer, OtherMatricesAndDisplayListsGetTheirTranslationsAsTheyCome) {
    kxtest::RecordingGL gl;
    ImmediateModeOGLRenderer r;
    r.glMatrixMode(SGL::GL_PROJECTION);
    r.glTranslatef(1, 2, 0);
    // The transform bit brings the projection's mode back with the pop.
    r.glPushAttrib(0x1000);
    r.glMatrixMode(SGL::GL_MODELVIEW);
    r.glPopAttrib();
    r.glTranslatef(3, 4, 0);
    // A pop without the transform bit leaves the mode as it is.
    r.glMatrixMode(SGL::GL_MODELVIEW);
    r.glPushAttrib(0x4000);
    r.glPopAttrib();
    r.glNewList(1, SGL::GL_COMPILE_AND_EXECUTE);
    r.glTranslatef(5, 6, 0);
    r.glVertex2f(0, 0);
    r.glEndList();
    r.glTranslatef(7, 8, 0);
    r.glVertex2f(0, 0);
    const std::vector<std::string> expected = {
        "glMatrixMode(5889)", "glTranslatef(1,2,0)", "glPushAttrib(4096)", "glMatrixMode(5888)",
        "glPopAttrib()", "glTranslatef(3,4,0)", "glMatrixMode(5888)", "glPushAttrib(16384)", "glPopAttrib()",
        "glNewList(1,4865)", "glTranslatef(5,6,0)", "glVertex2f(0,0)", "glEndList()", "glVertex2f(7,8)"};
    EXPECT_EQ(gl.texts(), expected);
}

// The vertex-array back end holds no translations; each one reaches OpenGL at once.
TEST(VAOGLRenderer, SendsTranslationsOnAsTheyCome) {
    kxtest::RecordingGL gl;
    VAOGLRenderer r;
    r.glTranslatef(5, 6, 0);
    EXPECT_EQ(gl.calls.back().toString(), "glTranslatef(5,6,0)");
}

// Counts what reaches it, then does what the immediate-mode back end does.
class CountingBackEnd : public ImmediateModeOGLRenderer {
public:
    // Counts each colour, then forwards it so drawing still happens.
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

// Graphics draws through whichever back end is current at the call. After the switch, the second
// back end gets exactly the calls the first got for the same draw, and the first gets no more.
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
    // Put back at once, because the choice is global and would otherwise stay for later tests.
    Renderer::setRenderer(saved);
    EXPECT_EQ(second->colours, colours);
    EXPECT_EQ(second->begins, begins);
    EXPECT_EQ(first->colours, colours) << "the first back end was still used after the switch";
    EXPECT_EQ(first->begins, begins);
}

}  // namespace
}  // namespace tavix
