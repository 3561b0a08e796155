#include "e2e/Boxes.h"

#include <algorithm>
#include <vector>

namespace kxe2e {

namespace {

// The panels' violet, darker toward the foot; the blue tiles have far less red in them.
bool panel(Rgb c) {
    return c.b > 90 && c.b < 190 && c.r * 100 > c.b * 45 && c.r * 100 < c.b * 80 && c.g * 100 > c.b * 30 &&
           c.g * 100 < c.b * 56;
}
bool bright(Rgb c) { return c.r > 235 && c.g > 190 && c.b > 90; }
bool paper(Rgb c) { return c.r > 235 && c.g > 215 && c.b > 180 && c.b < 240; }

}  // namespace

std::optional<Point> boxButton(const Screen& screen) {
    // The panel's extent, from a coarse scan: the rows and columns that hold a run of it. A few stray violet
    // pixels elsewhere (where a blue piece's edge meets a pink floor tile) are no box and widen nothing.
    std::vector<int> rows(std::size_t(screen.height / 4 + 1), 0), columns(std::size_t(screen.width / 4 + 1), 0);
    int count = 0;
    for (int y = 0; y < screen.height; y += 4)
        for (int x = 0; x < screen.width; x += 4)
            if (panel(screen.at(x, y))) {
                ++rows[std::size_t(y / 4)];
                ++columns[std::size_t(x / 4)];
                ++count;
            }
    constexpr int RUN = 8;
    int left = screen.width, right = -1, top = screen.height, bottom = -1;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] >= RUN) top = std::min(top, int(i) * 4), bottom = std::max(bottom, int(i) * 4);
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] >= RUN) left = std::min(left, int(i) * 4), right = std::max(right, int(i) * 4);
    // The curtains of a screen change are violet too, but span the whole width.
    if (count >= 2000 && (left < 8 || right > screen.width - 9)) return std::nullopt;
    if (count < 2000) {
        // The story's paper: its "Next" stands at one place.
        bool story = true;
        for (Point p : {Point{250, 600}, Point{520, 650}, Point{700, 600}}) story = story && paper(screen.mean(p.x, p.y, 2));
        if (story) return Point{520, 612};
        return std::nullopt;
    }
    // The lowest band of text inside the panel's frame is its button.
    int lowest = -1;
    for (int y = bottom - 8; y > top + 20 && lowest < 0; --y) {
        int n = 0;
        for (int x = left + 20; x < right - 20; ++x) n += bright(screen.at(x, y)) ? 1 : 0;
        if (n >= 3) lowest = y;
    }
    if (lowest < 0) return std::nullopt;
    // The band's columns, a few rows up from its foot, give its middle.
    int minX = screen.width, maxX = -1;
    for (int y = lowest - 12; y <= lowest; ++y)
        for (int x = left + 20; x < right - 20; ++x)
            if (bright(screen.at(x, y))) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    return Point{(minX + maxX) / 2, lowest - 8};
}

}  // namespace kxe2e
