#pragma once
// One level as the game ships it: a record of constants. TYPE, ZONE, PREVIOUS and NEXT are always set; every
// other field is present only where the level's kind uses it, so the loader can tell a missing field apart.
#include <cstdint>
#include <optional>
#include <vector>

#include "kx/data/enums/D.h"

namespace kx {

struct LevelDefinition {
    /// MATCH3, ENDUR or PUZZLE for a board level, JIGSAW for the last level of a zone.
    D TYPE = D::NULL_;
    D ZONE = D::NULL_;
    /// LEVELn-1, or MAP_STATE for a zone's first level.
    D PREVIOUS = D::NULL_;
    /// LEVELn+1, or MAP_STATE for a zone's jigsaw level.
    D NEXT = D::NULL_;
    /// Colours that random cells are drawn from.
    std::optional<std::vector<D>> BLOCKS;
    /// Specials the board may create (present but possibly empty on match-three and endurance boards).
    std::optional<std::vector<D>> SPECIALS;
    std::optional<bool> DOUBLE_TILED;
    /// 13 rows of 20 cells, top row first.
    std::optional<std::vector<std::vector<D>>> DATA;
    /// Move budget of a puzzle board.
    std::optional<int32_t> MOVES;
    std::optional<D> NEW_SPECIAL;
    std::optional<std::vector<D>> NEW_SINS;
    std::optional<D> NEW_GAME;
    std::optional<D> NEW_ACHIEVEMENT;
    std::optional<D> STORY_BEFORE;
    std::optional<D> STORY_AFTER;
};

}  // namespace kx
