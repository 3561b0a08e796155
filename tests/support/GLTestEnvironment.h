#pragma once
// One OpenGL context shared by every GL test of the run (SDL offscreen driver, Mesa's software GL).
#include <array>
#include <cstdint>

struct SDL_Window;

namespace kxtest {

class GLTestEnvironment {
public:
    static constexpr int WIDTH = 1024;
    static constexpr int HEIGHT = 768;

    static SDL_Window* window();
    /// Resets the GL state the engine relies on and sets a 1024 by 768 top-left orthographic view.
    static void resetView();
    /// Reads one pixel of the back buffer, y counted from the top.
    static std::array<uint8_t, 4> readPixel(int x, int y);
    /// Writes the back buffer's area (y from the top) to screens/<name>.png for people to look at.
    static void saveScreen(const char* name, int x, int y, int width, int height);

private:
    /// resetView's OpenGL calls, made straight to OpenGL.
    static void resetGL();
};

}  // namespace kxtest
