/*
 * Builds TGA files in memory: tga writes an 18-byte header, then asks the callback for each pixel
 * row by row from the top and stores it as blue, green, red, alpha. quadrantTga feeds it
 * quadrantColor's four-colour split.
 */
#include "support/ImageFixtures.h"

namespace kxtest {

std::string tga(int width, int height, const std::function<Rgba(int x, int y)>& pixel) {
    // Header bytes not set here stay zero, so there is no ID field or colour map. Sizes are
    // little-endian, low byte first: a width of 300 is stored as 44 then 1.
    std::string out(18, '\0');
    out[2] = 2;  // uncompressed true colour
    out[12] = static_cast<char>(width & 0xFF);
    out[13] = static_cast<char>(width >> 8);
    out[14] = static_cast<char>(height & 0xFF);
    out[15] = static_cast<char>(height >> 8);
    out[16] = 32;
    out[17] = 0x28;  // top-down rows, 8 alpha bits
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            Rgba p = pixel(x, y);
            out += static_cast<char>(p[2]);
            out += static_cast<char>(p[1]);
            out += static_cast<char>(p[0]);
            out += static_cast<char>(p[3]);
        }
    }
    return out;
}

Rgba quadrantColor(int x, int y, int width, int height) {
    // With an odd size the middle goes right or down: width 5 splits at x 2, so columns 2 to 4 are
    // on the right.
    bool right = x >= width / 2;
    bool bottom = y >= height / 2;
    if (bottom) return right ? WHITE : BLUE;
    return right ? GREEN : RED;
}

std::string quadrantTga(int width, int height) {
    return tga(width, height, [&](int x, int y) { return quadrantColor(x, y, width, height); });
}

}  // namespace kxtest
