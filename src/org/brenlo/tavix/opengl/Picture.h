#pragma once
// A picture held in memory as plain RGBA bytes, top row first: the in-memory form BufferedImageUtil
// turns into textures.
#include <cstdint>
#include <vector>

namespace tavix {

struct Picture {
    Picture() = default;
    /// Transparent black.
    Picture(int width, int height, bool hasAlpha)
        : width(width), height(height), hasAlpha(hasAlpha), rgba(std::size_t(width) * std::size_t(height) * 4, 0) {}

    int width = 0;
    int height = 0;
    /// Without alpha the fourth byte of each pixel is not used.
    bool hasAlpha = true;
    std::vector<std::uint8_t> rgba;

    std::uint8_t* pixel(int x, int y) { return rgba.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4; }
};

}  // namespace tavix
