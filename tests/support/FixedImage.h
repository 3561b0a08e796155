#pragma once
// An image without texture whose getColor answers from a table: writers can be tested without OpenGL
// and with colours no 8-bit texture can hold (alpha exactly 0.5).
#include <vector>

#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/Image.h"

namespace kxtest {

class FixedImage : public tavix::Image {
public:
    /// Pixels row by row, top row first.
    FixedImage(int width, int height, std::vector<tavix::Color> pixels)
        : w(width), h(height), pixels(std::move(pixels)) {}

    int getWidth() override { return w; }
    int getHeight() override { return h; }
    tavix::Color getColor(int x, int y) override { return pixels.at(static_cast<std::size_t>(y) * w + x); }

private:
    int w, h;
    std::vector<tavix::Color> pixels;
};

/// The 2 by 1 picture: opaque red, then blue at half alpha.
inline FixedImage redAndHalfBlue() {
    return FixedImage(2, 1, {tavix::Color(1.0f, 0.0f, 0.0f, 1.0f), tavix::Color(0.0f, 0.0f, 1.0f, 0.5f)});
}

}  // namespace kxtest
