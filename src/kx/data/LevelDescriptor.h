#pragma once
// The level being played, as the level loader copies it from the level's definition into the game
// object. The end-of-level rules read LEVEL, ZONE, NEW_ACHIEVEMENT, NEW_SPECIAL and NEW_GAME.
#include <cstdint>
#include <string>
#include <vector>

#include "kx/data/enums/D.h"

namespace kx {

struct LevelDescriptor {
    /// Source of the loaded definition; only the tile editor uses it.
    std::string PATH;
    D LEVEL = D::NULL_;
    D PREVIOUS = D::NULL_;
    D NEXT = D::NULL_;
    /// MATCH3, ENDUR, PUZZLE or JIGSAW.
    D TYPE = D::NULL_;
    /// The level's zone; before a level is loaded, the zone chosen on the world map.
    D ZONE = D::NULL_;
    D STORY_BEFORE = D::NULL_;
    D STORY_AFTER = D::NULL_;
    /// Tile colours that random cells are drawn from.
    std::vector<D> BLOCKS;
    /// Specials the board may create.
    std::vector<D> SPECIALS;
    std::vector<D> NEW_SINS;
    /// The board: 13 rows of 20 cells, top row first.
    std::vector<std::vector<D>> DATA;
    /// Granted when the level is cleared, or NULL.
    D NEW_SPECIAL = D::NULL_;
    D NEW_ACHIEVEMENT = D::NULL_;
    D NEW_GAME = D::NULL_;
    /// Move budget of puzzle levels.
    int32_t MOVES = 0;
    bool DOUBLE_TILED = false;
    /// What the heads-up display shows: the tiles counter, the bonus cells, the moves counter.
    bool tiled = false;
    bool bonus = false;
    bool moves = false;
};

}  // namespace kx
