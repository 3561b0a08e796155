/*
 * Checks that the shared GL test context draws: after the view is reset and cleared to opaque red,
 * pixel (10,10) reads back red, no green and full alpha.
 */
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include "support/GLTestEnvironment.h"

namespace {

TEST(GLEnvironment, ClearedColourReadsBack) {
    kxtest::GLTestEnvironment::resetView();
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    auto px = kxtest::GLTestEnvironment::readPixel(10, 10);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[3], 255);
}

}  // namespace
