#pragma once
// The editor's pictures of one zone: one picture per paintable tile kind (the sheet "TILES_EDIT", which
// also shows RANDOM and LOCKS, kinds the play board never draws as such) and the zone's wall pieces.
#include <array>
#include <memory>

#include "kx/data/enums/D.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/SpriteSheet.h"

namespace kx::editor {

class TilesEditor {
public:
    /// The zone's pictures from the registered sheets "TILES_EDIT" and "WALLS".
    explicit TilesEditor(D zone);
    /// The zone's pictures from the given sheets; a missing sheet leaves its pictures empty.
    TilesEditor(D zone, std::shared_ptr<tavix::SpriteSheet> tiles, std::shared_ptr<tavix::SpriteSheet> walls);

    /// Element i is cell (i, 0) of "TILES_EDIT".
    std::array<std::shared_ptr<tavix::Image>, 17> tileArr{};
    /// Element 0 stays empty; element i + 1 is cell (i, zone) of "WALLS".
    std::array<std::shared_ptr<tavix::Image>, 21> zoneArr{};
    std::shared_ptr<tavix::SpriteSheet> tiles;
    std::shared_ptr<tavix::SpriteSheet> walls;

    static constexpr int RANDOM = 0;
    static constexpr int EMPTY = 1;
    static constexpr int LIGHTNING = 2;
    static constexpr int TORL = 3;
    static constexpr int BOM = 4;
    static constexpr int LOCKS = 5;
    static constexpr int BLACK = 6;
    static constexpr int BLUE = 7;
    static constexpr int GREEN = 8;
    static constexpr int ORANGE = 9;
    static constexpr int PURPLE = 10;
    static constexpr int WHITE = 11;
    static constexpr int YELLOW = 12;
    static constexpr int SHUFFLE = 13;
    static constexpr int SOLVE = 14;
    static constexpr int CLUSTER = 15;
    static constexpr int SWAPS = 16;

    static constexpr int BACKGROUND = 0;
    // WALLk is k.
    static constexpr int WALL1 = 1;
    static constexpr int WALL15 = 15;
    static constexpr int WALL_BG0 = 18;
    static constexpr int WALL_BG2 = 19;
    static constexpr int WALL_BG1 = 20;

    /// The tile kinds in the order of tileArr.
    static const std::array<D, 17>& tileKinds();
};

}  // namespace kx::editor
