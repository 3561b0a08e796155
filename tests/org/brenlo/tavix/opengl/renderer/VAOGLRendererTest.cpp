/*
 * Pins how VAOGLRenderer batches geometry, as seen in the recorded calls. Vertices between glBegin
 * and glEnd are collected rather than sent. A batch goes out at flush, or earlier when a state
 * change, a new primitive type, a split point or a matrix load forces it. Batches under 20
 * vertices are replayed in immediate mode, and larger ones go as one glDrawArrays. Blocks of one
 * joinable type keep collecting across glBegin/glEnd pairs, while fans and strips stand alone. The
 * fixture's emit and draws helpers make numbered vertices and list one entry per batch sent.
 */
#include "org/brenlo/tavix/opengl/renderer/VAOGLRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/RecordingGL.h"

namespace tavix {
namespace {

class VAOGLRendererTest : public ::testing::Test {
protected:
    // Every vertex gets the same texture coordinate and the position (i, i % 7), so the 19th
    // vertex is (18,4).
    void emit(int type, int vertices) {
        r.glBegin(type);
        for (int i = 0; i < vertices; i++) {
            r.glTexCoord2f(0.5f, 0.25f);
            r.glVertex2f(static_cast<float>(i), static_cast<float>(i % 7));
        }
        r.glEnd();
    }
    // glBegin marks an immediate-mode replay and glDrawArrays marks an array draw, so this lists
    // one entry per batch.
    std::vector<std::string> draws() const {
        std::vector<std::string> out;
        for (const auto& c : gl.calls)
            if (c.name == "glDrawArrays" || c.name == "glBegin") out.push_back(c.toString());
        return out;
    }

    kxtest::RecordingGL gl;
    VAOGLRenderer r;
};

// 19 vertices is the largest batch replayed through glBegin, with one glVertex3f per vertex and z
// filled with 0. A batch of 20 goes out as glDrawArrays and sends no vertex calls.
TEST_F(VAOGLRendererTest, SmallBatchesGoThroughImmediateModeLargeOnesThroughArrays) {
    emit(SGL::GL_TRIANGLES, 19);
    EXPECT_TRUE(draws().empty()) << "a batch stays open until something sends it:\n" << gl.dump();
    EXPECT_TRUE(gl.callsNamed("glVertex3f").empty());
    r.flush();
    EXPECT_EQ(draws(), std::vector<std::string>{"glBegin(4)"});
    EXPECT_EQ(gl.callsNamed("glVertex3f").size(), 19u);
    EXPECT_EQ(gl.callsNamed("glVertex3f")[18].toString(), "glVertex3f(18,4,0)");
    EXPECT_EQ(gl.callsNamed("glTexCoord2f")[0].toString(), "glTexCoord2f(0.5,0.25)");

    gl.clear();
    emit(SGL::GL_TRIANGLES, 20);
    r.flush();
    EXPECT_EQ(draws(), std::vector<std::string>{"glDrawArrays(4,0,20)"});
    EXPECT_TRUE(gl.callsNamed("glVertex3f").empty());
}

TEST_F(VAOGLRendererTest, BlocksOfOneTypeJoinUntilAStateChange) {
    emit(SGL::GL_QUADS, 12);
    emit(SGL::GL_QUADS, 12);
    r.flush();
    EXPECT_EQ(draws(), std::vector<std::string>{"glDrawArrays(7,0,24)"});

    gl.clear();
    emit(SGL::GL_QUADS, 12);
    // The bind forces the first batch out before the bind itself is sent, so the two quad blocks
    // are not joined.
    r.glBindTexture(SGL::GL_TEXTURE_2D, 5);
    emit(SGL::GL_QUADS, 12);
    r.flush();
    EXPECT_EQ(draws(), (std::vector<std::string>{"glBegin(7)", "glBegin(7)"}));
    // The bind reaches OpenGL after the first batch and before the second.
    auto names = gl.names();
    auto bind = std::find(names.begin(), names.end(), "glBindTexture") - names.begin();
    auto ends = gl.callsNamed("glEnd");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(names[bind - 2], "glEnd") << gl.dump();  // the batch, then the colour, then the bind

    gl.clear();
    emit(SGL::GL_QUADS, 12);
    // A change of primitive type also ends the batch.
    emit(SGL::GL_TRIANGLES, 12);
    r.flush();
    EXPECT_EQ(draws(), (std::vector<std::string>{"glBegin(7)", "glBegin(4)"}));
}

// Fans and line strips cannot be joined without linking their primitives together, so each block
// is sent on its own.
TEST_F(VAOGLRendererTest, FansAndStripsNeverJoin) {
    emit(SGL::GL_TRIANGLE_FAN, 10);
    emit(SGL::GL_TRIANGLE_FAN, 10);
    emit(SGL::GL_LINE_STRIP, 3);
    emit(SGL::GL_LINE_STRIP, 3);
    r.flush();
    EXPECT_EQ(draws(), (std::vector<std::string>{"glBegin(6)", "glBegin(6)", "glBegin(3)", "glBegin(3)"}));
}

TEST_F(VAOGLRendererTest, LongBatchesSplitOnWholePrimitivesAbove4950) {
    struct Case {
        int type;
        int splitAt;
    };
    // Each batch splits at the first whole primitive above 4950 vertices: 4952 is 1238 quads, 4953
    // is 1651 triangles, and 4952 is 2476 lines.
    const Case cases[] = {{SGL::GL_QUADS, 4952}, {SGL::GL_TRIANGLES, 4953}, {SGL::GL_LINES, 4952}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        gl.clear();
        emit(c.type, c.splitAt - 1);
        EXPECT_TRUE(draws().empty());
        // The vertex that completes the last whole primitive sends the batch at once, with no
        // flush or glEnd.
        r.glVertex2f(1, 1);
        EXPECT_EQ(draws(), std::vector<std::string>{"glDrawArrays(" + std::to_string(c.type) + ",0," +
                                                    std::to_string(c.splitAt) + ")"});
        // Collection goes on in the same type without a new glBegin.
        for (int i = 0; i < 24; i++) r.glVertex2f(2, 2);
        // The 24 further vertices start a fresh batch from index 0.
        r.flush();
        EXPECT_EQ(draws().back(), "glDrawArrays(" + std::to_string(c.type) + ",0,24)");
    }
}

// A fan cannot be split, so all 12000 vertices stay one batch and the arrays grow to hold them.
TEST_F(VAOGLRendererTest, AFanIsNeverSplitAndGrowsPastTheArrays) {
    emit(SGL::GL_TRIANGLE_FAN, 12000);
    EXPECT_TRUE(draws().empty());
    r.flush();
    EXPECT_EQ(draws(), std::vector<std::string>{"glDrawArrays(6,0,12000)"});
}

// A colour set outside a batch is held, not sent, yet getCurrentColor already reports the scaled
// alpha.
TEST_F(VAOGLRendererTest, ColoursAreCollectedAndTheLastOneIsSentOnceScaled) {
    r.setGlobalAlphaScale(0.5);
    r.glColor4f(1, 0, 0, 1);
    EXPECT_TRUE(gl.calls.empty());
    EXPECT_FLOAT_EQ(r.getCurrentColor()[3], 0.5f);
    r.glBegin(SGL::GL_POINTS);
    r.glVertex2f(0, 0);
    r.glColor4f(0, 1, 0, 0.5f);
    r.glVertex2f(1, 1);
    r.glEnd();
    r.flush();
    // The glBegin of a new type sends the (empty) batch and the colour; then each vertex carries its own
    // colour, and the last colour set follows the batch. Alpha is scaled once.
    std::vector<std::string> colours;
    for (const auto& c : gl.callsNamed("glColor4f")) colours.push_back(c.toString());
    // Alpha 1 becomes 0.5 and alpha 0.5 becomes 0.25; the resent colours are not scaled a second
    // time.
    EXPECT_EQ(colours, (std::vector<std::string>{"glColor4f(1,0,0,0.5)", "glColor4f(1,0,0,0.5)",
                                                 "glColor4f(0,1,0,0.25)", "glColor4f(0,1,0,0.25)"}));
}

// Inside a display list nothing is batched: each call is sent as it comes, and 2-D vertices are
// still widened to glVertex3f.
TEST_F(VAOGLRendererTest, DisplayListsAreRecordedAsInImmediateMode) {
    r.glNewList(1, SGL::GL_COMPILE);
    r.glBegin(SGL::GL_QUADS);
    r.glColor4f(1, 1, 1, 1);
    r.glVertex2f(3, 4);
    r.glEnd();
    r.glEndList();
    EXPECT_EQ(gl.texts(), (std::vector<std::string>{"glNewList(1,4864)", "glBegin(7)", "glColor4f(1,1,1,1)",
                                              "glVertex3f(3,4,0)", "glEnd()", "glEndList()"}));
}

// The matrix load sends the pending batch, so the first quad is drawn under the old matrix. Eight
// vertex calls in total show that the batch was not sent twice.
TEST_F(VAOGLRendererTest, LoadingAMatrixSendsTheBatchOnlyOnce) {
    emit(SGL::GL_QUADS, 4);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    r.glLoadMatrix(identity);
    emit(SGL::GL_QUADS, 4);
    r.flush();
    EXPECT_EQ(gl.callsNamed("glVertex3f").size(), 8u) << gl.dump();
    EXPECT_EQ(draws(), (std::vector<std::string>{"glBegin(7)", "glBegin(7)"}));
}

// initDisplay enables three client arrays, one call each, in this order.
TEST_F(VAOGLRendererTest, InitDisplayEnablesTheThreeArrays) {
    r.initDisplay(640, 480);
    std::vector<std::string> states;
    for (const auto& c : gl.callsNamed("glEnableClientState")) states.push_back(c.toString());
    EXPECT_EQ(states, (std::vector<std::string>{"glEnableClientState(32884)", "glEnableClientState(32888)",
                                                "glEnableClientState(32886)"}));
}

}  // namespace
}  // namespace tavix
