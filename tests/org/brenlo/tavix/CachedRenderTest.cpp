/*
 * Tests of CachedRender, of TavixCallable's safe blocks and of GLUtils' context check, all run
 * against RecordingGL. CachedRender runs its callback once, when it is built, inside a safe block
 * that saves attributes and both matrices around the recording of a display list. It replays that
 * list with glCallList, deletes it on destroy, and refuses to render after that. Safe blocks nest
 * by depth: only the outermost enter saves state, and only the matching outermost leave restores
 * it.
 */
#include "org/brenlo/tavix/CachedRender.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "org/brenlo/tavix/TavixCallable.h"
#include "org/brenlo/tavix/opengl/GLUtils.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "support/RecordingGL.h"

namespace tavix {
namespace {

TEST(CachedRender, RecordsOnceInsideASafeBlockAndReplays) {
    kxtest::RecordingGL gl;
    int runs = 0;
    // The counter shows that the callback runs once, during construction, and never again on
    // render.
    CachedRender cached([&] {
        runs++;
        Renderer::get()->glTranslatef(1, 2, 0);
    });
    EXPECT_EQ(runs, 1);
    // The list is generated before any state is saved. The callback's glTranslatef lands between
    // glNewList and glEndList, and the restores undo the pushes in reverse order.
    const std::vector<std::string> recorded = {
        "glGenLists(1)",       "glDisable(3553)",      "glPushAttrib(1048575)", "glPushClientAttrib(4294967295)",
        "glMatrixMode(5888)",  "glPushMatrix()",       "glMatrixMode(5889)",    "glPushMatrix()",
        "glMatrixMode(5888)",  "glNewList(1,4864)",    "glTranslatef(1,2,0)",   "glEndList()",
        "glMatrixMode(5889)",  "glPopMatrix()",        "glMatrixMode(5888)",    "glPopMatrix()",
        "glPopClientAttrib()", "glPopAttrib()",        "glDisable(3553)"};
    EXPECT_EQ(gl.texts(), recorded);

    gl.clear();
    // render only replays list 1; the callback does not run again.
    cached.render();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(gl.callsNamed("glCallList").size(), 1u);
    EXPECT_EQ(gl.callsNamed("glCallList")[0].toString(), "glCallList(1)");

    gl.clear();
    // destroy deletes the single list, and any later render throws std::runtime_error.
    cached.destroy();
    EXPECT_EQ(gl.texts(), std::vector<std::string>{"glDeleteLists(1,1)"});
    try {
        cached.render();
        FAIL() << "rendered after destroy";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Attempt to render cached operations that have been destroyed");
    }
}

class CountingCallable : public TavixCallable {
public:
    int depth = 0;

protected:
    // call() runs this inside its own safe block, so the enter and leave here are an inner pair.
    void performGLOperations() override {
        // A nested block inside an open one does nothing.
        enterSafeBlock();
        leaveSafeBlock();
        depth++;
    }
};

TEST(TavixCallable, NestedBlocksAreFlat) {
    kxtest::RecordingGL gl;
    CountingCallable callable;
    callable.call();
    EXPECT_EQ(callable.depth, 1);
    // The two enters save the attributes once. The matrix is pushed twice because one outer block
    // pushes two matrices.
    EXPECT_EQ(gl.callsNamed("glPushAttrib").size(), 1u);
    EXPECT_EQ(gl.callsNamed("glPopAttrib").size(), 1u);
    EXPECT_EQ(gl.callsNamed("glPushMatrix").size(), 2u);
    EXPECT_EQ(gl.callsNamed("glPopMatrix").size(), 2u);
}

TEST(TavixCallable, OnlyTheOutermostLeaveRestores) {
    kxtest::RecordingGL gl;
    // The static enter and leave are called directly, with no callable around them.
    TavixCallable::enterSafeBlock();
    TavixCallable::enterSafeBlock();
    TavixCallable::leaveSafeBlock();
    EXPECT_TRUE(gl.callsNamed("glPopAttrib").empty()) << "an inner leave closed the outer block";
    TavixCallable::leaveSafeBlock();
    EXPECT_EQ(gl.callsNamed("glPopAttrib").size(), 1u);
    // An unmatched leave does nothing.
    TavixCallable::leaveSafeBlock();
    EXPECT_EQ(gl.callsNamed("glPopAttrib").size(), 1u);
    EXPECT_EQ(gl.callsNamed("glPushAttrib").size(), 1u);
}

TEST(GLUtils, RefusesWithoutAContext) {
    kxtest::RecordingGL gl;
    EXPECT_NO_THROW(GLUtils::checkGLContext());
    // With contextCurrent false, checkGLContext throws std::runtime_error carrying the message
    // below.
    gl.contextCurrent = false;
    try {
        GLUtils::checkGLContext();
        FAIL() << "no context accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "OpenGL based resources (images, fonts, sprites etc) must be loaded as part of init() or the "
                     "game loop. They cannot be loaded before initialisation.");
    }
}

}  // namespace
}  // namespace tavix
