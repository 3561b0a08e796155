#pragma once
// The whole screen drawn and read back, and how many pixels two such screens differ in: for GL tests that draw
// the same thing two ways and want every pixel alike.
#include <cstdint>
#include <functional>
#include <vector>

#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"

namespace kxtest {

/// The 1024 by 768 back buffer as it stands (RGBA rows, bottom up).
inline std::vector<std::uint8_t> readScreen() {
    std::vector<std::uint8_t> pixels(1024u * 768u * 4u);
    tavix::Renderer::get()->glReadPixels(0, 0, 1024, 768, tavix::SGL::GL_RGBA, tavix::SGL::GL_UNSIGNED_BYTE,
                                         pixels.data());
    return pixels;
}

/// Clears the 1024 by 768 screen to opaque black, runs draw, and reads the back buffer.
inline std::vector<std::uint8_t> drawnScreen(tavix::Graphics& g, const std::function<void()>& draw) {
    g.resetTransform();
    g.setBackground(tavix::Color(0.0f, 0.0f, 0.0f, 1.0f));
    g.clear();
    draw();
    return readScreen();
}

inline long differingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    long n = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3];
    return n;
}

}  // namespace kxtest
