/*
 * Checks the Graphics drawing context by recording the OpenGL calls it makes through RecordingGL
 * and comparing their names, arguments and order with expected lists. Most tests share a 1024 by
 * 768 context that SetUp makes current, so each recording holds only the calls of the step under
 * test. Helpers turn a recording into strings or into the points sent with glVertex2f. Expected
 * arc points are rebuilt with the same double-precision formula the context uses, so exact float
 * equality holds. Other fixtures cover which context is current and the shared default font with
 * its failure handling, and they put back the GL function table and the static font state they
 * change.
 */
#include "org/brenlo/tavix/Graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "org/brenlo/tavix/Animation.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/geom/Line.h"
#include "org/brenlo/tavix/geom/Polygon.h"
#include "org/brenlo/tavix/geom/ShapeFill.h"
#include "org/brenlo/tavix/geom/Rectangle.h"
#include "org/brenlo/tavix/opengl/renderer/GLFunctions.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"
#include "support/DefaultsGuard.h"
#include "support/FakeTexture.h"
#include "support/RecordingGL.h"
#include "support/RecordingLog.h"
#include "support/TestFont.h"

namespace tavix {
namespace {

using kxtest::GLCall;
using kxtest::RecordingGL;

// Renders each recorded call in its printed form, such as "glScissor(0,718,100,50)", so whole
// sequences compare as strings.
std::vector<std::string> texts(const std::vector<GLCall>& calls) {
    std::vector<std::string> out;
    for (const GLCall& c : calls) out.push_back(c.toString());
    return out;
}

// Collects the x and y of each glVertex2f call in the order sent; calls to other vertex functions
// are left out.
std::vector<std::array<float, 2>> vertices(const RecordingGL& gl) {
    std::vector<std::array<float, 2>> out;
    for (const GLCall& c : gl.callsNamed("glVertex2f")) out.push_back({float(c.args[0]), float(c.args[1])});
    return out;
}

// The arc point at a given angle, as the context computes it: double precision, rounded to float.
std::array<float, 2> arcPoint(float cx, float cy, float rx, float ry, double degrees) {
    // The cosine goes with the x radius and the sine with the y radius, so 90 degrees on a
    // radius-50 circle centred on (50, 50) gives (50, 100).
    double rad = degrees * std::numbers::pi / 180.0;
    return {float(cx + std::cos(rad) * rx), float(cy + std::sin(rad) * ry)};
}

class GraphicsRecording : public ::testing::Test {
protected:
    RecordingGL gl;
    // The height is what the scissor and read-back rows are flipped against: a row y from the top
    // with height h becomes 768 - y - h.
    Graphics g{1024, 768};

    void SetUp() override {
        g.clearClip();  // makes g current before anything is recorded
        // Drops whatever making the context current sent, so each test sees only its own calls.
        gl.clear();
    }
};

TEST_F(GraphicsRecording, ArcVerticesFollowTheIntegerAngleStep) {
    struct Case {
        const char* name;
        int segments;
        float start, end;
        std::vector<double> angles;
    };
    // Angles 0, 7, ..., 357 and then the capped 360, which matches the whole-degree step that the
    // default segment count gives.
    std::vector<double> oval;
    for (int a = 0; a < 360; a += 7) oval.push_back(a);
    oval.push_back(360);  // 364 is capped at the end
    // The step is 360 divided by segments in whole degrees: four segments step 90; three step 120,
    // so 0 is followed by 120 capped to 100; 1000 gives 0, which is raised to 1, so the angles are
    // 0, 1, 2, 3; zero segments take a single 360-degree step. An end below the start gets 360
    // added, so 270 to 90 walks 270, 360, 450.
    const Case cases[] = {
        {"four segments over a quarter", 4, 0, 90, {0, 90}},
        {"end below start goes through 360", 4, 270, 90, {270, 360, 450}},
        {"default segments of an oval", Graphics::DEFAULT_SEGMENTS, 0, 360, oval},
        {"last point capped at the end", 3, 0, 100, {0, 100}},
        {"zero segments take one step of 360", 0, 0, 360, {0, 360}},
        {"more than 360 segments step by one degree", 1000, 0, 3, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        gl.clear();
        g.drawArc(0, 0, 100, 100, c.segments, c.start, c.end);
        std::vector<std::array<float, 2>> expected;
        // The box 0, 0, 100, 100 puts the centre at (50, 50) with both radii 50.
        for (double a : c.angles) expected.push_back(arcPoint(50, 50, 50, 50, a));
        EXPECT_EQ(vertices(gl), expected) << c.name;
        ASSERT_FALSE(gl.callsNamed("glBegin").empty()) << c.name;
        // Outline arcs are sent as a single line strip.
        EXPECT_EQ(gl.callsNamed("glBegin")[0].args[0], SGL::GL_LINE_STRIP) << c.name;
    }
    gl.clear();
    g.drawArc(0, 0, 100, 100, 4, 0, 90);
    // Literal values check the formula itself: cos 0 gives x = 100, and the tiny cosine at 90
    // degrees rounds away in float, so x stays exactly 50.
    EXPECT_EQ(vertices(gl), (std::vector<std::array<float, 2>>{{100, 50}, {50, 100}}));
}

TEST_F(GraphicsRecording, ArcsWithAnglesThatCannotBeWalkedDrawNothing) {
    // A NaN or infinite start or end cannot give a finite walk, so neither the outline nor the
    // fill sends a vertex.
    for (float bad : {NAN, INFINITY, -INFINITY}) {
        gl.clear();
        g.drawArc(0, 0, 10, 10, 4, bad, 90);
        g.fillArc(0, 0, 10, 10, 4, 0, bad);
        EXPECT_TRUE(gl.callsNamed("glVertex2f").empty()) << bad;
    }
    gl.clear();
    g.drawArc(0, 0, 10, 10, 4, 1e30f, 0);  // adding a turn no longer changes the end
    EXPECT_TRUE(gl.callsNamed("glVertex2f").empty());
}

TEST_F(GraphicsRecording, FilledArcIsAFanAndAntialiasingAddsATurnedFan) {
    g.fillArc(0, 0, 100, 100, 4, 0, 90);
    // A fan starts at the centre and then adds the rim points; four segments over 0 to 90 give the
    // centre, 0 and 90.
    EXPECT_EQ(vertices(gl), (std::vector<std::array<float, 2>>{{50, 50}, {100, 50}, {50, 100}}));
    EXPECT_EQ(gl.callsNamed("glBegin")[0].args[0], SGL::GL_TRIANGLE_FAN);

    g.setAntiAlias(true);
    gl.clear();
    g.fillArc(0, 0, 100, 100, 4, 0, 90);
    // The second fan ends 10 degrees earlier and takes each point 10 degrees later: 0+10 and 80+10.
    std::vector<std::array<float, 2>> expected{{50, 50}, {100, 50}, {50, 100},
                                               {50, 50}, arcPoint(50, 50, 50, 50, 10), arcPoint(50, 50, 50, 50, 90)};
    EXPECT_EQ(vertices(gl), expected);

    gl.clear();
    g.fillArc(0, 0, 100, 100, 4, 0, 360);  // a full turn keeps its end
    std::vector<std::array<float, 2>> v = vertices(gl);
    // Each fan has the centre and five rim points at 0, 90, 180, 270 and 360; the turned fan moves
    // them all by 10, so it ends at 370 rather than 360.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v.back(), arcPoint(50, 50, 50, 50, 370));
    // Antialiasing is state on the context, so the test turns it off again.
    g.setAntiAlias(false);
}

TEST_F(GraphicsRecording, ScissorRowsCountFromTheBottom) {
    g.setClip(0, 0, 100, 50);
    // Clipping is enabled once, then the top-left rectangle is sent in bottom-based rows: 768 - 0
    // - 50 = 718.
    EXPECT_EQ(texts(gl.calls), (std::vector<std::string>{"glEnable(3089)", "glScissor(0,718,100,50)"}));
    ASSERT_NE(g.getClip(), nullptr);
    EXPECT_EQ(g.getClip()->getWidth(), 100);

    gl.clear();
    Rectangle r(10.7f, 20.2f, 30.9f, 40.5f);
    g.setClip(&r);  // already clipping: no second enable; values truncated
    // Truncation gives 10, 20, 30 and 40, so the row is 768 - 20 - 40 = 708.
    EXPECT_EQ(texts(gl.calls), (std::vector<std::string>{"glScissor(10,708,30,40)"}));
    EXPECT_EQ(g.getClip()->getX(), 10);

    gl.clear();
    // A null clip disables clipping and forgets the stored rectangle.
    g.setClip(nullptr);
    EXPECT_EQ(texts(gl.calls), (std::vector<std::string>{"glDisable(3089)"}));
    EXPECT_EQ(g.getClip(), nullptr);
}

TEST_F(GraphicsRecording, WorldClipIsFourPlanesAndNullClearsIt) {
    g.setWorldClip(10, 20, 30, 40);
    // Each edge is a plane a*x + b*y + c*z + d >= 0: x - 10 keeps x at 10 or more, 40 - x keeps x
    // at most 10 + 30, and y is held between 20 and 20 + 40 = 60 in the same way.
    EXPECT_EQ(texts(gl.calls), (std::vector<std::string>{
                                   "glEnable(12288)", "glClipPlane(12288,1,0,0,-10)",
                                   "glEnable(12289)", "glClipPlane(12289,-1,0,0,40)",
                                   "glEnable(12290)", "glClipPlane(12290,0,1,0,-20)",
                                   "glEnable(12291)", "glClipPlane(12291,0,-1,0,60)"}));
    ASSERT_NE(g.getWorldClip(), nullptr);
    EXPECT_EQ(g.getWorldClip()->getHeight(), 40);
    gl.clear();
    // A null world clip disables all four planes and forgets the rectangle.
    g.setWorldClip(nullptr);
    EXPECT_EQ(texts(gl.calls), (std::vector<std::string>{"glDisable(12288)", "glDisable(12289)", "glDisable(12290)",
                                                         "glDisable(12291)"}));
    EXPECT_EQ(g.getWorldClip(), nullptr);
}

TEST_F(GraphicsRecording, DrawModeTable) {
    struct Case {
        int mode;
        std::vector<std::string> calls;
    };
    const std::string on = "glEnable(3042)", off = "glDisable(3042)", all = "glColorMask(1,1,1,1)";
    // Values outside the known modes, here 7 and 0, send nothing at all; alpha map sends `off` and
    // writes only the alpha channel, while alpha blend writes all channels except alpha.
    const Case cases[] = {
        {Graphics::MODE_NORMAL, {on, all, "glBlendFunc(770,771)"}},
        {Graphics::MODE_ALPHA_MAP, {off, "glColorMask(0,0,0,1)"}},
        {Graphics::MODE_ALPHA_BLEND, {on, "glColorMask(1,1,1,0)", "glBlendFunc(772,773)"}},
        {Graphics::MODE_COLOR_MULTIPLY, {on, all, "glBlendFunc(769,768)"}},
        {Graphics::MODE_ADD, {on, all, "glBlendFunc(1,1)"}},
        {Graphics::MODE_SCREEN, {on, all, "glBlendFunc(1,769)"}},
        {7, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        gl.clear();
        g.setDrawMode(c.mode);
        EXPECT_EQ(texts(gl.calls), c.calls) << "mode " << c.mode;
    }
    g.setDrawMode(Graphics::MODE_NORMAL);
}

TEST_F(GraphicsRecording, ClearAlphaMapRestoresModeAndColour) {
    g.setDrawMode(Graphics::MODE_ALPHA_MAP);
    g.setColor(Color(0.25f, 0.5f, 0.75f, 1.0f));
    gl.clear();
    g.clearAlphaMap();
    std::vector<std::string> calls = texts(gl.calls);
    // The matrix is read and replaced by identity, alpha-map mode is applied, the colour is set to
    // all zero and a quad covering the whole 1024 by 768 screen is filled; then the saved colour
    // and the mode come back, and the saved matrix is loaded last.
    std::vector<std::string> expected = {
        "glGetFloatv(2982)", "glLoadIdentity()",
        "glDisable(3042)", "glColorMask(0,0,0,1)",
        "glColor4f(0,0,0,0)",
        "glDisable(3553)", "glColor4f(0,0,0,0)", "glBegin(7)",
        "glVertex2f(0,0)", "glVertex2f(1024,0)", "glVertex2f(1024,768)", "glVertex2f(0,768)", "glEnd()",
        "glColor4f(0.25,0.5,0.75,1)",
        "glDisable(3042)", "glColorMask(0,0,0,1)",
    };
    // At least one call follows the listed ones: the final matrix load.
    ASSERT_GE(calls.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + expected.size()), expected);
    EXPECT_EQ(gl.calls.back().name, "glLoadMatrixf");
    EXPECT_EQ(g.getColor(), Color(0.25f, 0.5f, 0.75f, 1.0f));
    g.setDrawMode(Graphics::MODE_NORMAL);
}

// Answers every matrix read with a matrix whose x translation is the value of `modelViewX`.
float modelViewX = 0;

// Swaps in a copy of the GL function table whose GetFloatv returns an identity matrix with
// modelViewX as its x translation, so each push can be told apart; the destructor puts the earlier
// table back.
class TrackedMatrix {
public:
    TrackedMatrix() : previous(&GLFunctions::get()), table(GLFunctions::get()) {
        table.GetFloatv = [](unsigned, float* out) {
            // Indices 0, 5, 10 and 15 are the diagonal of a 4 by 4 matrix, and index 12 is the x
            // translation in column-major order.
            for (int i = 0; i < 16; ++i) out[i] = (i % 5 == 0) ? 1.0f : 0.0f;
            out[12] = modelViewX;
        };
        GLFunctions::set(&table);
    }
    ~TrackedMatrix() { GLFunctions::set(previous); }

private:
    const GLFunctions* previous;
    GLFunctions table;
};

TEST_F(GraphicsRecording, HundredPushesAndPopsRestoreEachMatrixAndScale) {
    TrackedMatrix tracked;
    // Push i stores the matrix with x translation i, taken while i scalings by 2 in y are in
    // effect.
    for (int i = 0; i < 100; ++i) {
        modelViewX = float(i);
        g.pushTransform();
        g.scale(1, 2);
    }
    for (int i = 99; i >= 0; --i) {
        gl.clear();
        // Pops run in reverse, so the loaded matrix must be the one pushed at the same i, and a
        // pop sends nothing except that one load.
        g.popTransform();
        ASSERT_EQ(gl.calls.size(), 1u);
        ASSERT_EQ(gl.calls[0].name, "glLoadMatrixf");
        EXPECT_EQ(gl.calls[0].args[12], i);
        // The restored vertical scale sizes a one-pixel vertical line: 1 / 2^i world units wide.
        gl.clear();
        g.drawLine(0, 0, 0, 10);
        auto v = vertices(gl);
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(v[1][0] - v[0][0], std::ldexp(1.0f, -i)) << i;
    }
    gl.clear();
    // Popping past the bottom throws with this exact message and sends no GL call.
    try {
        g.popTransform();
        FAIL() << "popped an empty stack";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Attempt to pop a transform that hasn't be pushed");
    }
    EXPECT_TRUE(gl.calls.empty());
    g.resetTransform();
}

TEST_F(GraphicsRecording, FirstTransformPushesOnceAndResetPopsIt) {
    g.translate(5, 6);
    g.rotate(10, 20, 90);
    g.setPosition(1, 2);
    // Only the first transform pushes a matrix; the rotation about (10, 20) is a move there, a
    // turn about z and a move back.
    EXPECT_EQ(texts(gl.calls), (std::vector<std::string>{"glPushMatrix()", "glTranslatef(5,6,0)", "glTranslatef(10,20,0)",
                                                         "glRotatef(90,0,0,1)", "glTranslatef(-10,-20,0)",
                                                         "glTranslatef(1,2,0)"}));
    gl.clear();
    g.resetTransform();
    // The second reset finds nothing pushed and sends nothing.
    g.resetTransform();
    EXPECT_EQ(texts(gl.calls), (std::vector<std::string>{"glPopMatrix()"}));
}

TEST_F(GraphicsRecording, AxisAlignedLinesBecomeRectanglesCoveringBothEnds) {
    struct Case {
        const char* name;
        float width, scaleX, scaleY;
        float x1, y1, x2, y2;
        std::array<float, 4> rect;  // x, y, width, height of the filled quad
    };
    // A line covers both end pixels, so 20 to 5 gives height 20 - 5 + 1 = 16. Width 3 grows each
    // side by one, so 0 to 10 becomes x -1 with width 13. Under scale 2 a one-pixel width is 0.5
    // world units, added to the length and used as the height. A zero-length line counts as
    // vertical and gives a 1 by 1 quad.
    const Case cases[] = {
        {"vertical, reversed", 1, 1, 1, 10, 20, 10, 5, {10, 5, 1, 16}},
        {"horizontal, reversed", 1, 1, 1, 30, 7, 20, 7, {20, 7, 11, 1}},
        {"horizontal, width 3", 3, 1, 1, 0, 10, 10, 10, {-1, 9, 13, 3}},
        {"horizontal, scaled by 2", 1, 2, 2, 0, 10, 10, 10, {0, 10, 10.5f, 0.5f}},
        {"single point is vertical", 1, 1, 1, 4, 4, 4, 4, {4, 4, 1, 1}},
    };
    for (const Case& c : cases) {
        // Each case starts from identity so that scales do not pile up across cases.
        g.resetTransform();
        g.setLineWidth(c.width);
        if (c.scaleX != 1 || c.scaleY != 1) g.scale(c.scaleX, c.scaleY);
        gl.clear();
        g.drawLine(c.x1, c.y1, c.x2, c.y2);
        auto [x, y, w, h] = c.rect;
        std::vector<std::array<float, 2>> quad{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        EXPECT_EQ(vertices(gl), quad) << c.name;
        EXPECT_EQ(gl.callsNamed("glBegin")[0].args[0], SGL::GL_QUADS) << c.name;
    }
    g.resetTransform();
    g.setLineWidth(1);
    gl.clear();
    // A line that is neither horizontal nor vertical stays a two-vertex GL primitive between its
    // exact end points, with the current colour bound first.
    g.drawLine(0, 0, 10, 5);
    EXPECT_EQ(texts(gl.calls), (std::vector<std::string>{"glColor4f(1,1,1,1)", "glDisable(3553)", "glBegin(3)",
                                                         "glVertex2f(0,0)", "glVertex2f(10,5)", "glEnd()"}));
}

TEST_F(GraphicsRecording, GradientLinesLeaveTheirSecondColourBound) {
    g.setColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
    gl.clear();
    // The arguments are x1, y1, r, g, b, a for the first point and then the same for the second;
    // neither call binds the blue context colour again, so the second point's colour stays bound.
    g.drawGradientLine(0, 0, 1, 0, 0, 1, 10, 5, 0, 1, 0, 0.5f);
    g.drawGradientLine(0, 0, Color(1.0f, 1.0f, 0.0f, 1.0f), 10, 5, Color(0.0f, 1.0f, 1.0f, 1.0f));
    const std::vector<std::string> expected = {
        "glDisable(3553)", "glBegin(1)", "glColor4f(1,0,0,1)", "glVertex2f(0,0)", "glColor4f(0,1,0,0.5)",
        "glVertex2f(10,5)", "glEnd()",
        "glDisable(3553)", "glBegin(1)", "glColor4f(1,1,0,1)", "glVertex2f(0,0)", "glColor4f(0,1,1,1)",
        "glVertex2f(10,5)", "glEnd()"};
    EXPECT_EQ(texts(gl.calls), expected);
}

TEST_F(GraphicsRecording, RoundedRectangleRadiusRules) {
    for (bool filled : {false, true}) {
        gl.clear();
        try {
            // A negative radius throws before anything is sent, for both the outline and the fill.
            filled ? g.fillRoundRect(0, 0, 10, 10, -1) : g.drawRoundRect(0, 0, 10, 10, -1);
            FAIL() << "negative radius accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "corner radius must be > 0");
        }
        EXPECT_TRUE(gl.calls.empty());
    }

    // Radius 0 is a plain rectangle: four one-pixel lines, or one quad.
    g.drawRoundRect(0, 0, 10, 10, 0);
    // With radius 0 the outline is the four-line rectangle, and each edge is an axis-aligned quad.
    EXPECT_EQ(gl.callsNamed("glBegin").size(), 4u);
    EXPECT_TRUE(gl.callsNamed("glBegin")[0].args[0] == SGL::GL_QUADS);
    gl.clear();
    g.fillRoundRect(0, 0, 10, 10, 0);
    EXPECT_EQ(vertices(gl), (std::vector<std::array<float, 2>>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));

    // A radius above half the shorter side is capped to it: the short ends become half circles.
    gl.clear();
    // A radius of 50 on a height of 20 is capped to 10, so each short end is a half circle whose
    // rim reaches (100, 10) and (0, 10).
    g.drawRoundRect(0, 0, 100, 20, 50, 4);
    auto v = vertices(gl);
    // Top line from x + r to x + width - r at r = 10, then the first arc centred on (90, 10).
    using Points = std::vector<std::array<float, 2>>;
    ASSERT_GE(v.size(), 4u);
    // The top edge from 10 to 90 becomes a one-pixel quad covering both end pixels, hence 91.
    EXPECT_EQ(Points(v.begin(), v.begin() + 4), (Points{{10, 0}, {91, 0}, {91, 1}, {10, 1}}));
    for (std::array<float, 2> rim : {std::array<float, 2>{100, 10}, std::array<float, 2>{0, 10}}) {
        EXPECT_NE(std::find(v.begin(), v.end(), rim), v.end()) << rim[0] << "," << rim[1];
    }
}

TEST_F(GraphicsRecording, ShapesAreOutlinedAsClosedStripsAndFilledAsTriangles) {
    Rectangle r(0, 0, 10, 10);
    g.draw(r);
    // The rectangle's outline points run from 0 to 9, and the first point is repeated to close the
    // strip.
    EXPECT_EQ(vertices(gl), (std::vector<std::array<float, 2>>{{0, 0}, {9, 0}, {9, 9}, {0, 9}, {0, 0}}));
    gl.clear();
    g.fill(r);
    EXPECT_EQ(gl.callsNamed("glBegin")[0].args[0], SGL::GL_TRIANGLES);
    // Two triangles of three points each.
    EXPECT_EQ(vertices(gl).size(), 6u);
    gl.clear();
    Line line(0, 0, 5, 5);
    g.draw(line);  // open: no closing vertex
    EXPECT_EQ(vertices(gl), (std::vector<std::array<float, 2>>{{0, 0}, {5, 5}}));
    gl.clear();
    g.fill(line);  // no triangles: nothing is sent
    EXPECT_TRUE(gl.callsNamed("glBegin").empty());
}

class RedAtTheLeft : public ShapeFill {
public:
    // The colour depends only on x: red left of 5 and blue from 5 on; the zero offset leaves each
    // vertex where the polygon puts it.
    Color colorAt(const Shape&, float x, float) override { return x < 5 ? Color(1.0f, 0.0f, 0.0f) : Color(0.0f, 0.0f, 1.0f); }
    Vector2f getOffsetAt(const Shape&, float, float) override { return Vector2f(0, 0); }
};

TEST_F(GraphicsRecording, ShapeFillsColourPointsAndTheCurrentColourComesBack) {
    Polygon sq{0, 0, 10, 0, 10, 10, 0, 10};
    RedAtTheLeft fill;
    g.setColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    for (bool outline : {false, true}) {
        gl.clear();
        outline ? g.draw(sq, fill) : g.fill(sq, fill);
        std::vector<GLCall> colours = gl.callsNamed("glColor4f");
        ASSERT_GE(colours.size(), 2u);
        // After the per-point colours, the context's green is bound again last.
        EXPECT_EQ(colours.back().toString(), "glColor4f(0,1,0,1)") << outline;
        // Both start at a vertex with x = 0, and both send a right-hand vertex in blue.
        EXPECT_EQ(colours.front().toString(), "glColor4f(1,0,0,1)") << outline;
        EXPECT_NE(std::find_if(colours.begin(), colours.end(),
                               [](const GLCall& c) { return c.toString() == "glColor4f(0,0,1,1)"; }),
                  colours.end())
            << outline;
    }
}

TEST_F(GraphicsRecording, ReadBackFlipsRowsAndChecksTheBuffer) {
    // One byte short of 4 bytes for each of 100 pixels.
    std::vector<std::uint8_t> small(4 * 10 * 10 - 1);
    try {
        g.getArea(0, 0, 10, 10, small);
        FAIL() << "small buffer accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Byte buffer provided to get area is not big enough");
    }
    // The size check comes before any read.
    EXPECT_TRUE(gl.calls.empty());
    std::vector<std::uint8_t> enough(4 * 10 * 10);
    g.getArea(5, 20, 10, 10, enough);
    g.getPixel(5, 20);
    // Rows flip against the 768 height: 768 - 20 - 10 = 738 for the area and 768 - 20 - 1 = 747
    // for the single pixel.
    EXPECT_EQ(texts(gl.calls), (std::vector<std::string>{"glReadPixels(5,738,10,10,6408,5121)",
                                                         "glReadPixels(5,747,1,1,6408,5121)"}));
}

TEST_F(GraphicsRecording, StateOperations) {
    g.setLineWidth(3);
    g.resetLineWidth();
    g.setAntiAlias(true);
    g.setAntiAlias(false);
    g.setBackground(Color(0.5f, 0.25f, 0.0f, 1.0f));
    g.clear();
    // A line width also sets the point size, antialiasing switches two capabilities together, and
    // clear uses the background colour.
    EXPECT_EQ(texts(gl.calls),
              (std::vector<std::string>{"glLineWidth(3)", "glPointSize(3)", "glLineWidth(1)", "glLineWidth(1)",
                                        "glPointSize(1)", "glEnable(2848)", "glEnable(2881)", "glDisable(2848)",
                                        "glDisable(2881)", "glClearColor(0.5,0.25,0,1)", "glClear(16384)"}));
    EXPECT_EQ(g.getLineWidth(), 3);  // a reset leaves the recorded width alone
    Color c(0.1f, 0.2f, 0.3f, 0.4f);
    g.setColor(c);
    c.r = 1;  // the context keeps its own copy
    EXPECT_EQ(g.getColor(), Color(0.1f, 0.2f, 0.3f, 0.4f));
}

// A Graphics subclass that records each call of its enable and disable overrides under its name,
// so the order of handovers between contexts can be read.
class TrackingGraphics : public Graphics {
public:
    TrackingGraphics(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    // Clearing the world clip needs the context current, so it makes the context current first.
    void touch() { clearWorldClip(); }

protected:
    void enable() override { log.push_back("enable " + name); }
    void disable() override { log.push_back("disable " + name); }

private:
    std::string name;
    std::vector<std::string>& log;
};

TEST(Graphics, OnlyOneContextIsCurrentAndFlushReleasesIt) {
    RecordingGL gl;
    std::vector<std::string> log;
    TrackingGraphics a("a", log), b("b", log);
    a.touch();
    a.touch();
    b.touch();
    a.flush();  // not current: nothing
    b.flush();
    b.flush();
    a.touch();
    // Making b current disables a first; a flush disables only the current context, and a repeated
    // flush finds none; a then returns with a fresh enable.
    EXPECT_EQ(log, (std::vector<std::string>{"enable a", "disable a", "enable b", "disable b", "enable a"}));
}

class DefaultFont : public ::testing::Test {
protected:
    // Contexts made by earlier tests in the same process may have loaded the default font already.
    void SetUp() override { Graphics::DEFAULT_FONT = nullptr; }
    // Resets both the factory and the shared font so no TestFont carries into later tests.
    void TearDown() override {
        Graphics::setDefaultFontFactory(nullptr);
        Graphics::DEFAULT_FONT = nullptr;
    }
    kxtest::DefaultsGuard defaults;  // puts the engine's own font factory back
    RecordingGL gl;
};

TEST_F(DefaultFont, FirstSizedContextLoadsItOnce) {
    int built = 0;
    // Counts the builds so the test can show that the shared font is made once.
    Graphics::setDefaultFontFactory([&built] {
        ++built;
        return std::make_shared<kxtest::TestFont>();
    });
    // The default constructor does not load the font.
    Graphics bare;
    EXPECT_EQ(bare.getFont(), nullptr);
    // The first sized context builds and stores the shared font, and the second reuses it.
    Graphics first(800, 600), second(800, 600);
    EXPECT_EQ(built, 1);
    ASSERT_NE(Graphics::DEFAULT_FONT, nullptr);
    EXPECT_EQ(first.getFont(), Graphics::DEFAULT_FONT);
    EXPECT_EQ(second.getFont(), Graphics::DEFAULT_FONT);
    auto other = std::make_shared<kxtest::TestFont>();
    first.setFont(other);
    // resetFont goes back to the shared default, not to null.
    first.resetFont();
    EXPECT_EQ(first.getFont(), Graphics::DEFAULT_FONT);
}

TEST_F(DefaultFont, EngineFailureIsLoggedAndOtherFailuresReachTheCaller) {
    kxtest::RecordingLog log;
    // A TavixException from the factory is caught and logged as ERROR plus its message; the
    // context keeps no font, and drawing text then throws logic_error.
    Graphics::setDefaultFontFactory([]() -> std::shared_ptr<Font> { throw TavixException("bad font"); });
    Graphics g(800, 600);
    EXPECT_EQ(g.getFont(), nullptr);
    EXPECT_EQ(Graphics::DEFAULT_FONT, nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"ERROR:bad font"}));
    EXPECT_THROW(g.drawString("text", 0, 0), std::logic_error);

    // Any other exception type passes out of the constructor.
    Graphics::setDefaultFontFactory([]() -> std::shared_ptr<Font> { throw std::runtime_error("Resource not found: x"); });
    EXPECT_THROW(Graphics(800, 600), std::runtime_error);
}

TEST_F(DefaultFont, TextGoesThroughTheCurrentFontInTheCurrentColour) {
    auto font = std::make_shared<kxtest::TestFont>();
    Graphics g(800, 600);
    g.setFont(font);
    g.setColor(Color(1.0f, 0.0f, 0.0f, 0.5f));
    g.drawString("hello", 3, 4);
    // Clears after the first string so that only what follows the coloured one is checked.
    gl.clear();
    g.drawString("blue", 5, 6, Color(0.0f, 0.0f, 1.0f, 1.0f));
    ASSERT_EQ(font->drawn.size(), 2u);
    EXPECT_EQ(font->drawn[0].text, "hello");
    EXPECT_EQ(font->drawn[0].x, 3);
    EXPECT_EQ(font->drawn[0].color, Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(font->drawn[1].color, Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(font->drawn[1].y, 6);
    // The context's own colour is bound again after a text in another colour.
    EXPECT_EQ(texts(gl.calls), (std::vector<std::string>{"glColor4f(1,0,0,0.5)"}));
}

TEST_F(GraphicsRecording, DrawAnimationDrawsTheCurrentFrameThroughTheColourThenRestoresTheCurrentColour) {
    // A one-frame animation whose drawn corner lands at (8, 4).
    auto frame = std::make_shared<Image>(std::make_shared<kxtest::FakeTexture>(8, 4, 8, 4));
    Animation animation({frame}, 100, false);
    g.setColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    gl.clear();
    // The given colour is bound first and the current green is bound again at the end; the frame
    // is moved to (10, 20) and drawn with glVertex3f corners.
    g.drawAnimation(animation, 10, 20, Color(1.0f, 0.0f, 0.0f, 1.0f));
    auto colours = texts(gl.callsNamed("glColor4f"));
    ASSERT_GE(colours.size(), 2u);
    EXPECT_EQ(colours.front(), "glColor4f(1,0,0,1)");
    EXPECT_EQ(colours.back(), "glColor4f(0,1,0,1)");
    auto moves = texts(gl.callsNamed("glTranslatef"));
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.front(), "glTranslatef(10,20,0)");
    auto corners = gl.callsNamed("glVertex3f");
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[2].args[0], 8) << "the frame's own size";
    EXPECT_EQ(corners[2].args[1], 4);
    gl.clear();
    // With no colour given, the current colour is bound first.
    g.drawAnimation(animation, 0, 0);
    EXPECT_EQ(texts(gl.callsNamed("glColor4f")).front(), "glColor4f(0,1,0,1)") << "the current colour by default";
}

}  // namespace
}  // namespace tavix
