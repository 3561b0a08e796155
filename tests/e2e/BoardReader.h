#pragma once
// Reads a match-three board off the screen and picks a swap that makes a run, as a player looking at it
// would: the tiles' colours are told apart by their look, not known in advance, and the floor still to
// break shows as a pale rim around a tile.
#include <optional>
#include <vector>

#include "e2e/XScreen.h"
#include "kx/data/enums/D.h"

namespace kxe2e {

class BoardReader {
public:
    static constexpr int ROWS = 13;
    static constexpr int COLUMNS = 20;

    /// The level's board as its file gives it: which cells hold tiles.
    explicit BoardReader(const std::vector<std::vector<kx::D>>& board);

    struct Move {
        int from, to;  // board indices, row * 20 + column
        bool operator==(const Move&) const = default;
    };

    struct Look {
        /// A group per tile cell (cells that look alike share one), -1 where no tile is.
        std::vector<int> groups;
        /// Cells whose floor tile is not broken yet.
        std::vector<bool> floor;
        /// The colours read, three a cell.
        std::vector<Rgb> samples;

        /// Whether the board looks the same, tile for tile: nothing moves on it.
        bool still(const Look& before) const;
        /// The cells that look different from `before`.
        std::vector<int> moving(const Look& before) const;
    };

    Look read(const Screen& screen) const;
    /// A swap of neighbours that lines up three or more of a group, other than those in `skip`: the one whose
    /// runs cover the most unbroken floor, then the longest run, then the lowest; none when there is none.
    std::optional<Move> findMove(const Look& look, const std::vector<Move>& skip = {}) const;

    /// The middle of a cell on the screen.
    static int centreX(int index) { return 14 + 50 * (index % COLUMNS) + 25; }
    static int centreY(int index) { return 90 + 50 * (index / COLUMNS) + 25; }

private:
    std::vector<bool> playable;
};

}  // namespace kxe2e
