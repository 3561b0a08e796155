#pragma once
// The X server's screen seen from outside the game: the root window's pixels, grabbed as they are shown,
// and written as PNG pictures for people to look at.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kxe2e {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class Screen {
public:
    int width = 0;
    int height = 0;
    /// Red, green, blue per pixel, rows from the top.
    std::vector<std::uint8_t> rgb;

    Rgb at(int x, int y) const;
    /// The mean colour of the square of side 2 * half + 1 around (x, y).
    Rgb mean(int x, int y, int half) const;
    void savePng(const std::filesystem::path& file) const;
};

class XScreen {
public:
    /// Opens `display`; throws when it cannot.
    explicit XScreen(const std::string& display);
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    Screen grab();

private:
    void* display_ = nullptr;
};

/// Squared distance between two colours.
int distance2(Rgb a, Rgb b);

}  // namespace kxe2e
