// GL tests: one offscreen context for the whole run.
#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/GLTestEnvironment.h"
#include "support/OffscreenContext.h"
#include "support/TestRun.h"

namespace kxtest {

namespace {
// The single context for the run: opened in Environment::SetUp before any test and closed in
// TearDown after all of them.
OffscreenContext gContext;

class Environment : public ::testing::Environment {
public:
    void SetUp() override {
        // Any non-empty result from open fails the environment's set-up, and the assertion message
        // shows it.
        ASSERT_EQ(gContext.open("kx_gl_tests", GLTestEnvironment::WIDTH, GLTestEnvironment::HEIGHT), "");
        GLTestEnvironment::resetView();
    }
    void TearDown() override { gContext.close(); }
};
}  // namespace

SDL_Window* GLTestEnvironment::window() { return gContext.window(); }

void GLTestEnvironment::resetGL() {
    glViewport(0, 0, WIDTH, HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Passing HEIGHT as bottom and 0 as top puts y = 0 at the top edge, matching the engine's
    // top-left coordinates.
    glOrtho(0, WIDTH, HEIGHT, 0, 1, -1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::array<uint8_t, 4> GLTestEnvironment::readPixel(int x, int y) {
    std::array<uint8_t, 4> px{};
    glReadBuffer(GL_BACK);
    // Flips y to OpenGL's bottom-up rows: y = 0 reads row 767, and y = 767 reads row 0.
    glReadPixels(x, HEIGHT - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

void GLTestEnvironment::saveScreen(const char* name, int x, int y, int width, int height) {
    std::vector<uint8_t> rows(std::size_t(width) * height * 4);
    glReadBuffer(GL_BACK);
    // The area's lowest row in OpenGL terms. For y = 100 and height 50, the read covers rows 618
    // to 667.
    glReadPixels(x, HEIGHT - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL's rows come bottom first; the picture's alpha is made opaque so it shows what the window shows.
    std::vector<uint8_t> picture(rows.size());
    for (int row = 0; row < height; row++) {
        // Picture row 0 takes the last row read, which is the area's top.
        const uint8_t* from = rows.data() + std::size_t(height - 1 - row) * width * 4;
        uint8_t* to = picture.data() + std::size_t(row) * width * 4;
        for (int i = 0; i < width; i++) {
            to[i * 4] = from[i * 4];
            to[i * 4 + 1] = from[i * 4 + 1];
            to[i * 4 + 2] = from[i * 4 + 2];
            to[i * 4 + 3] = 255;
        }
    }
    std::filesystem::create_directories("screens");
    std::string path = std::string("screens/") + name + ".png";
    stbi_write_png(path.c_str(), width, height, 4, picture.data(), width * 4);
}

}  // namespace kxtest

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The final 0 keeps any audio driver already set in the environment, while the video driver is
    // always overwritten.
    setenv("ALSOFT_DRIVERS", "null", 0);
    return kxtest::runTests(argc, argv, "kx_gl_tests",
                            [] { ::testing::AddGlobalTestEnvironment(new kxtest::Environment); });
}
