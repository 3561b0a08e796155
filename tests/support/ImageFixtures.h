#pragma once
// Small pictures made inside the tests, as uncompressed top-down 32-bit TGA files.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace kxtest {

using Rgba = std::array<std::uint8_t, 4>;

/// A TGA file of the given size whose pixel (x, y), y from the top, is pixel(x, y).
std::string tga(int width, int height, const std::function<Rgba(int x, int y)>& pixel);

/// The four-quadrant fixture: red top left, green top right, blue bottom left, white bottom right.
std::string quadrantTga(int width, int height);
Rgba quadrantColor(int x, int y, int width, int height);

inline constexpr Rgba RED{255, 0, 0, 255};
inline constexpr Rgba GREEN{0, 255, 0, 255};
inline constexpr Rgba BLUE{0, 0, 255, 255};
inline constexpr Rgba WHITE{255, 255, 255, 255};
inline constexpr Rgba BLACK{0, 0, 0, 255};

}  // namespace kxtest
