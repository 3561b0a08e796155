/*
 * Checks the OpenGL calls that QuadBasedLineStripRenderer sends, as caught by a RecordingGL
 * recorder. With no width set, a strip passes through as a plain line strip. A wider strip becomes
 * one quad per segment, and round caps, when switched on, become one triangle fan at each end.
 * Colours set between vertices are applied point by point. Two local helpers turn recorded calls
 * into text and group vertex calls under the glBegin that opened them, so each primitive can be
 * checked on its own.
 */
#include "org/brenlo/tavix/opengl/renderer/QuadBasedLineStripRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "support/RecordingGL.h"

namespace tavix {
namespace {

// Turns each recorded call into its toString text, so a whole list of calls can be compared with
// literal strings in one EXPECT_EQ.
std::vector<std::string> texts(const std::vector<kxtest::GLCall>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.toString());
    return out;
}

// The vertices sent between each glBegin and its glEnd.
std::vector<std::pair<double, std::vector<kxtest::GLCall>>> blocks(const kxtest::RecordingGL& gl) {
    std::vector<std::pair<double, std::vector<kxtest::GLCall>>> out;
    for (const auto& c : gl.calls) {
        // Each glBegin opens a new block keyed by its first argument, the primitive type. Vertex
        // calls made before any glBegin are dropped, and calls other than vertices, such as
        // colours, are ignored.
        if (c.name == "glBegin") out.push_back({c.args[0], {}});
        if ((c.name == "glVertex2f" || c.name == "glVertex3f") && !out.empty()) out.back().second.push_back(c);
    }
    return out;
}

// Even with caps on, the default width sends exactly the four calls of a line strip, with no quads
// and no fans, so caps only take effect once the line is widened.
TEST(QuadBasedLineStripRenderer, AtWidthOneItIsAPlainLineStrip) {
    kxtest::RecordingGL gl;
    QuadBasedLineStripRenderer lsr;
    lsr.setLineCaps(true);
    lsr.start();
    lsr.vertex(1, 2);
    lsr.vertex(3, 4);
    lsr.end();
    EXPECT_EQ(gl.texts(),
              (std::vector<std::string>{"glBegin(3)", "glVertex2f(1,2)", "glVertex2f(3,4)", "glEnd()"}));
}

// Width 4 gives a half width of 2, so the horizontal segment (0,0)-(10,0) becomes the quad
// (0,-2),(0,2),(10,2),(10,-2), offset across the segment and wound around it. Only the first four
// vertices are pinned; any others must still come in whole quads.
TEST(QuadBasedLineStripRenderer, WideSegmentIsAQuadAcrossTheLine) {
    kxtest::RecordingGL gl;
    QuadBasedLineStripRenderer lsr;
    lsr.setWidth(4);
    lsr.start();
    lsr.vertex(0, 0);
    lsr.vertex(10, 0);
    lsr.end();
    auto b = blocks(gl);
    ASSERT_EQ(b.size(), 1u) << gl.dump();
    EXPECT_EQ(b[0].first, SGL::GL_QUADS);
    ASSERT_GE(b[0].second.size(), 4u);
    std::vector<kxtest::GLCall> segment(b[0].second.begin(), b[0].second.begin() + 4);
    EXPECT_EQ(texts(segment), (std::vector<std::string>{"glVertex3f(0,-2,0)", "glVertex3f(0,2,0)",
                                                        "glVertex3f(10,2,0)", "glVertex3f(10,-2,0)"}));
    EXPECT_EQ(b[0].second.size() % 4, 0u);
}

// With caps on there are three blocks: the segment quads, then a fan for the start point, then one
// for the end point.
TEST(QuadBasedLineStripRenderer, CapsAreHalfCircleFans) {
    struct Case {
        float width;
        std::size_t pointsPerCap;  // the centre and the rim
    };
    // Up to half 12.5 the rim steps by 5 degrees; wider caps use 180 / ceil(half / 2.5).
    const Case cases[] = {{4, 1 + 37}, {30, 1 + 7}};
    // Width 4 has half 2, so the rim steps by 5 degrees: 180/5 = 36 steps gives 37 rim points, 38
    // with the centre. Width 30 has half 15, and ceil(15/2.5) = 6, so the steps are 30 degrees: 7
    // rim points, 8 in all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        kxtest::RecordingGL gl;
        QuadBasedLineStripRenderer lsr;
        lsr.setWidth(c.width);
        lsr.setLineCaps(true);
        lsr.start();
        lsr.vertex(0, 0);
        lsr.vertex(10, 0);
        lsr.end();
        auto b = blocks(gl);
        ASSERT_EQ(b.size(), 3u) << gl.dump();
        float half = c.width / 2;
        const float centres[2] = {0, 10};
        for (int cap = 0; cap < 2; cap++) {
            // Block 0 holds the quads; blocks 1 and 2 are the caps in strip order.
            const auto& fan = b[1 + cap];
            EXPECT_EQ(fan.first, SGL::GL_TRIANGLE_FAN);
            ASSERT_EQ(fan.second.size(), c.pointsPerCap);
            EXPECT_EQ(fan.second[0].args[0], centres[cap]);
            EXPECT_EQ(fan.second[0].args[1], 0);
            for (std::size_t i = 1; i < fan.second.size(); i++) {
                double dx = fan.second[i].args[0] - centres[cap], dy = fan.second[i].args[1];
                // Every rim point lies on the circle of radius half around its end point, within
                // 1e-4.
                EXPECT_NEAR(std::hypot(dx, dy), half, 1e-4);
                // The start cap bulges backwards (x <= 0), the end cap forwards.
                if (cap == 0) EXPECT_LE(dx, 1e-4); else EXPECT_GE(dx, -1e-4);
            }
            // Each fan sweeps from one side of the line to the other.
            EXPECT_NEAR(fan.second[1].args[1], cap == 0 ? half : -half, 1e-4);
            // Traced, the start fan goes from (0,+half) through (-half,0) to (0,-half), and the
            // end fan goes from (10,-half) through (10+half,0) to (10,+half), so both turn the
            // same way around their centres.
            EXPECT_NEAR(fan.second.back().args[1], cap == 0 ? -half : half, 1e-4);
        }
    }
}

// The current colour is set to white before the strip starts. The recorder is then cleared, so
// only the colour calls the strip itself makes are checked.
TEST(QuadBasedLineStripRenderer, EveryPointKeepsTheColourInForceWhenAdded) {
    kxtest::RecordingGL gl;
    Renderer::get()->glColor4f(1, 1, 1, 1);
    gl.clear();
    QuadBasedLineStripRenderer lsr;
    lsr.setWidth(2);
    lsr.start();
    lsr.vertex(0, 0);
    lsr.color(1, 0, 0, 1);
    lsr.vertex(10, 0);
    lsr.end();
    // Taken in order of sending, so the first colour is the one in force at point 0 when the quad
    // begins.
    auto colours = texts(gl.callsNamed("glColor4f"));
    ASSERT_GE(colours.size(), 2u);
    // The segment quad starts in the colour of point 0 and ends in that of point 1.
    EXPECT_EQ(colours[0], "glColor4f(1,1,1,1)");
    EXPECT_EQ(colours[1], "glColor4f(1,0,0,1)");
}

}  // namespace
}  // namespace tavix
