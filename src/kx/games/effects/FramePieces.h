#pragma once
// Frames that are clear inside (the heads-up frame fills the screen, the jigsaw's front frames the picture).
// Drawn whole, the software rasterizer blends every clear pixel, most of the screen for the heads-up frame,
// each frame; drawn as the few rectangles of the picture that hold a visible pixel they give the same pixels
// at a fraction of the cost. The rectangles are found once per picture from its alpha and kept for the
// process.
#include <cstdint>
#include <vector>

#include "org/brenlo/tavix/Image.h"

namespace kx {

class FramePieces {
public:
    struct Rect {
        int x, y, w, h;
        bool operator==(const Rect&) const = default;
    };

    /// Side of the square tiles the picture is cut into: a tile with one visible pixel is drawn whole.
    static constexpr int TILE = 32;
    /// More rectangles than this cost more in draws than they save in pixels: the picture is drawn whole.
    static constexpr std::size_t MOST = 16;

    /// The rectangles, in the picture's pixels, that cover every pixel of alpha above zero in the w by h
    /// region at (x0, y0) of rows of `stride` alpha bytes; tiles in a row join, and rows of the same tiles
    /// join. None when the region is clear.
    static std::vector<Rect> cover(const std::vector<std::uint8_t>& alpha, int stride, int x0, int y0, int w, int h);

    /// Draws the picture at (x, y): the pieces of its visible pixels, or the whole picture when there are none
    /// (no texture, one without alpha, a flipped or clear picture, or one of too many pieces).
    static void draw(tavix::Image& picture, float x, float y);

    /// The pieces draw uses, or none to draw the picture whole; the first call for a picture reads the alpha
    /// of its texture back.
    static const std::vector<Rect>& piecesOf(tavix::Image& picture);
};

}  // namespace kx
