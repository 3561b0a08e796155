#pragma once
// The tile and wall pictures of one zone: the tile row (colours, specials, the lock, EMPTY and USED) and the
// zone's row of wall pieces and cell backgrounds.
#include <array>
#include <memory>

#include "kx/data/enums/D.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/SpriteSheet.h"

namespace kx {

class Tiles {
public:
    /// The zone's pictures from the registered sheets "TILES" and "WALLS".
    explicit Tiles(D zone);
    /// The zone's pictures from the given sheets; a missing sheet leaves its pictures empty (boards
    /// without a display).
    Tiles(D zone, std::shared_ptr<tavix::SpriteSheet> tiles, std::shared_ptr<tavix::SpriteSheet> walls);

    /// Element i is cell (i, 0) of "TILES".
    std::array<std::shared_ptr<tavix::Image>, 19> tileArr{};
    /// Element 0 stays empty; element i + 1 is cell (i, zone) of "WALLS".
    std::array<std::shared_ptr<tavix::Image>, 21> zoneArr{};
    std::shared_ptr<tavix::SpriteSheet> tiles;
    std::shared_ptr<tavix::SpriteSheet> walls;

    static constexpr int BLACK = 0;
    static constexpr int BLUE = 1;
    static constexpr int GREEN = 2;
    static constexpr int ORANGE = 3;
    static constexpr int PURPLE = 4;
    static constexpr int WHITE = 5;
    static constexpr int YELLOW = 6;
    static constexpr int LIGHTNING = 7;
    static constexpr int TORL = 8;
    static constexpr int BOM = 9;
    static constexpr int SHUFFLE = 10;
    static constexpr int SOLVE = 11;
    static constexpr int CLUSTER = 12;
    static constexpr int SWAPS = 13;
    static constexpr int LOCKS = 14;
    static constexpr int EMPTY = 15;
    static constexpr int USED = 16;
    // WALLk is k.
    static constexpr int WALL1 = 1;
    static constexpr int WALL15 = 15;
    /// The cell backgrounds under the playing cells: broken, intact, cracked.
    static constexpr int WALL_BG0 = 18;
    static constexpr int WALL_BG2 = 19;
    static constexpr int WALL_BG1 = 20;

private:
    void fill(D zone);
};

}  // namespace kx
