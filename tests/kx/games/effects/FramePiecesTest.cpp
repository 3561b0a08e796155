// Cutting the heads-up frame into the rectangles of its visible pixels: a frame's rails come out as four
// pieces, every visible pixel of scattered ones is covered by exactly one piece (a pixel drawn twice would
// blend twice), pixels outside the picture's region of its texture are ignored, and edge tiles stop at the
// picture's edge.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "kx/games/effects/FramePieces.h"

namespace kx {
namespace {

using Rect = FramePieces::Rect;

// The alpha of a texture of stride by rows pixels, all clear.
struct Pixels {
    Pixels(int stride, int rows) : stride(stride), alpha(std::size_t(stride) * std::size_t(rows), 0) {}
    void show(int x, int y) { alpha[std::size_t(y) * std::size_t(stride) + std::size_t(x)] = 200; }
    void fill(int x, int y, int w, int h) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) show(i, j);
    }
    int stride;
    std::vector<std::uint8_t> alpha;
};

bool covered(const std::vector<Rect>& pieces, int x, int y) {
    for (const Rect& r : pieces)
        if (r.x <= x && x < r.x + r.w && r.y <= y && y < r.y + r.h) return true;
    return false;
}

TEST(FramePiecesTest, AFramesRailsBecomeFourPiecesOfWholeTiles) {
    // The frame lies at (0, 770) of a 1024 by 1600 texture; the sprite above it is opaque.
    Pixels p(1024, 1600);
    p.fill(0, 0, 1024, 768);
    p.fill(0, 770, 1024, 92);
    p.fill(0, 770 + 739, 1024, 29);
    p.fill(0, 770 + 92, 16, 647);
    p.fill(1009, 770 + 92, 15, 647);
    EXPECT_EQ(FramePieces::cover(p.alpha, 1024, 0, 770, 1024, 768),
              (std::vector<Rect>{{0, 0, 1024, 96}, {0, 96, 32, 640}, {992, 96, 32, 640}, {0, 736, 1024, 32}}));
}

TEST(FramePiecesTest, EdgesClearPicturesAndLonePixels) {
    Pixels p(128, 128);
    EXPECT_TRUE(FramePieces::cover(p.alpha, 128, 0, 0, 128, 128).empty());
    p.show(70, 5);
    EXPECT_EQ(FramePieces::cover(p.alpha, 128, 0, 0, 128, 128), (std::vector<Rect>{{64, 0, 32, 32}}));
    // A 50 by 40 opaque picture at (60, 60): its right and bottom tiles end at its edges.
    Pixels q(128, 128);
    q.fill(60, 60, 50, 40);
    EXPECT_EQ(FramePieces::cover(q.alpha, 128, 60, 60, 50, 40), (std::vector<Rect>{{0, 0, 50, 40}}));
    // Visible pixels just outside the region do not count.
    Pixels r(128, 128);
    r.fill(0, 0, 10, 128);
    r.fill(0, 0, 128, 10);
    EXPECT_TRUE(FramePieces::cover(r.alpha, 128, 10, 10, 100, 100).empty());
}

TEST(FramePiecesTest, EveryVisiblePixelOfAScatterIsCovered) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        Pixels p(300, 200);
        std::vector<std::pair<int, int>> shown;
        for (int k = 0; k < 1 + round * 3; ++k) {
            int x = int(random() % 300), y = int(random() % 200);
            p.show(x, y);
            shown.emplace_back(x, y);
        }
        auto pieces = FramePieces::cover(p.alpha, 300, 0, 0, 300, 200);
        for (auto [x, y] : shown) ASSERT_TRUE(covered(pieces, x, y)) << round << ": " << x << "," << y;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Rect& r = pieces[i];
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const Rect& o = pieces[j];
                EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h)
                    << round << ": pieces " << i << " and " << j << " overlap";
            }
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.w, 300);
            EXPECT_LE(r.y + r.h, 200);
        }
    }
}

}  // namespace
}  // namespace kx
