// GL tests: one offscreen context for the whole run.
#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "support/GLTestEnvironment.h"

namespace kxtest {

namespace {
SDL_Window* gWindow = nullptr;
SDL_GLContext gContext = nullptr;

class Environment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // SDL falls back to another driver silently; the read-backs are only meaningful on this one.
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        gWindow = SDL_CreateWindow("kx_gl_tests", 0, 0, GLTestEnvironment::WIDTH, GLTestEnvironment::HEIGHT,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(gWindow, nullptr) << SDL_GetError();
        gContext = SDL_GL_CreateContext(gWindow);
        ASSERT_NE(gContext, nullptr) << SDL_GetError();
        SDL_GL_MakeCurrent(gWindow, gContext);
        GLTestEnvironment::resetView();
    }
    void TearDown() override {
        if (gContext) SDL_GL_DeleteContext(gContext);
        if (gWindow) SDL_DestroyWindow(gWindow);
        SDL_Quit();
    }
};
}  // namespace

SDL_Window* GLTestEnvironment::window() { return gWindow; }

void GLTestEnvironment::resetView() {
    glViewport(0, 0, WIDTH, HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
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
    glReadPixels(x, HEIGHT - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

void GLTestEnvironment::saveScreen(const char* name, int x, int y, int width, int height) {
    std::vector<uint8_t> rows(std::size_t(width) * height * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(x, HEIGHT - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL's rows come bottom first; the picture's alpha is made opaque so it shows what the window shows.
    std::vector<uint8_t> picture(rows.size());
    for (int row = 0; row < height; row++) {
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
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::string scratch = (std::filesystem::temp_directory_path() / ("kx_gl_tests_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(scratch);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new kxtest::Environment);
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return rc;
}
