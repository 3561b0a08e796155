/*
 * Reads colours out of a grabbed screen's packed RGB bytes, averages squares of them for tolerant
 * checks, and writes the screen out as an 8-bit RGB PNG picture through the test support's
 * encoder.
 */
#include <fstream>
#include <stdexcept>

#include "e2e/XScreen.h"
#include "support/PngFixtures.h"

namespace kxe2e {

Rgb Screen::at(int x, int y) const {
    // Points off the screen read as black, so a square near an edge is darkened rather than
    // refused.
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Three bytes per pixel, rows packed: on a 1024-wide screen, pixel (2, 1) starts at byte (1024
    // + 2) * 3 = 3078.
    std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

Rgb Screen::mean(int x, int y, int half) const {
    long r = 0, g = 0, b = 0, n = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            Rgb c = at(x + dx, y + dy);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    return {int(r / n), int(g / n), int(b / n)};
}

void Screen::savePng(const std::filesystem::path& file) const {
    kxtest::PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colorType = 2;
    picture.bitDepth = 8;
    picture.rows = rgb;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    std::string png = kxtest::encodePng(picture);
    out.write(png.data(), std::streamsize(png.size()));
    if (!out) throw std::runtime_error("Cannot write " + file.string());
}

int distance2(Rgb a, Rgb b) {
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

}  // namespace kxe2e
