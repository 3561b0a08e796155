/*
 * Cuts a picture's alpha into 32-pixel tiles and joins the visible tiles of each tile row into
 * runs. While the next tile row has exactly the same runs, the rectangles already made are
 * stretched down instead of new ones being made. piecesOf reads each picture's alpha once and
 * keeps its rectangles in a static map for the rest of the process. draw then draws each rectangle
 * with source coordinates equal to its position, or draws the whole picture when the list is
 * empty.
 */
#include "kx/games/effects/FramePieces.h"

#include <algorithm>
#include <map>
#include <utility>

#include "kx/games/effects/PictureAlpha.h"

namespace kx {

std::vector<FramePieces::Rect> FramePieces::cover(const std::vector<std::uint8_t>& alpha, int stride, int x0, int y0,
                                                  int w, int h) {
    // Ceiling division: a w of 70 gives 3 columns, the last of which holds only 6 pixels.
    const int columns = (w + TILE - 1) / TILE, rows = (h + TILE - 1) / TILE;
    std::vector<Rect> pieces;
    // The runs of visible tiles of the tile row above, and the pieces they still grow.
    std::vector<std::pair<int, int>> above;
    std::vector<std::size_t> open;
    for (int tr = 0; tr < rows; ++tr) {
        // The last tile row may be shorter than TILE.
        const int top = tr * TILE, height = std::min(TILE, h - top);
        std::vector<bool> visible(std::size_t(columns), false);
        for (int y = top; y < top + height; ++y) {
            const std::uint8_t* row = alpha.data() + std::size_t(y0 + y) * std::size_t(stride) + std::size_t(x0);
            for (int x = 0; x < w; ++x)
                if (row[x] != 0) visible[std::size_t(x / TILE)] = true;
        }
        std::vector<std::pair<int, int>> runs;
        for (int c = 0; c < columns; ++c) {
            if (!visible[std::size_t(c)]) continue;
            // Adjacent visible columns extend the last run: visible columns 0, 1 and 3 give the
            // runs (0,2) and (3,4).
            if (!runs.empty() && runs.back().second == c) runs.back().second = c + 1;
            else runs.emplace_back(c, c + 1);
        }
        // When the runs match those of the row above, that row's open pieces grow by this row's
        // height. Two clear rows in a row match as empty and add nothing.
        if (runs == above) {
            for (std::size_t i : open) pieces[i].h += height;
            continue;
        }
        open.clear();
        for (auto [from, to] : runs) {
            open.push_back(pieces.size());
            // The min clips the last column to w: with w 70, run (2,3) gives x 64 and width 6.
            pieces.push_back({from * TILE, top, std::min(to * TILE, w) - from * TILE, height});
        }
        above = std::move(runs);
    }
    return pieces;
}

const std::vector<FramePieces::Rect>& FramePieces::piecesOf(tavix::Image& picture) {
    static const std::vector<Rect> whole;
    static std::map<PictureAlpha::Key, std::vector<Rect>> known;
    auto key = PictureAlpha::keyOf(picture);
    if (!key) return whole;
    if (auto found = known.find(*key); found != known.end()) return found->second;
    PictureAlpha a = PictureAlpha::read(picture);
    auto pieces = cover(a.alpha, a.stride, a.x0, a.y0, a.w, a.h);
    // A picture with too many pieces is cached as empty, so draw draws it whole without ever
    // cutting it again.
    if (pieces.size() > MOST) pieces.clear();
    return known.emplace(*key, std::move(pieces)).first->second;
}

void FramePieces::draw(tavix::Image& picture, float x, float y) {
    const auto& pieces = piecesOf(picture);
    if (pieces.empty()) {
        picture.draw(x, y);
        return;
    }
    for (const Rect& r : pieces) {
        const float px = x + float(r.x), py = y + float(r.y);
        picture.draw(px, py, px + float(r.w), py + float(r.h), float(r.x), float(r.y), float(r.x + r.w),
                     float(r.y + r.h));
    }
}

}  // namespace kx
