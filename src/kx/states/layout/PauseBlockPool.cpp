/*
 * Cuts one tile picture per kind from row 0 of the "TILES" sheet at construction. get maps a kind
 * to its sheet column through BlockPool's table and wraps that picture in a new drifting block.
 * Every block shares the pool's generator.
 */
#include "kx/states/layout/PauseBlockPool.h"


#include "kx/data/Config.h"
#include "kx/games/blocks/BlockPool.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/SpriteSheet.h"
#include "org/brenlo/tavix/util/Log.h"

namespace kx {

const std::array<D, 14> PauseBlockPool::BLOCKS = {D::GREEN,     D::ORANGE, D::BLUE,    D::WHITE,   D::PURPLE,
                                                  D::YELLOW,    D::BLACK,  D::LIGHTNING, D::TORL,  D::BOM,
                                                  D::SHUFFLE,   D::SOLVE,  D::CLUSTER, D::SWAPS};

PauseBlockPool::PauseBlockPool(std::shared_ptr<Random> random) : random(std::move(random)) {
    std::shared_ptr<tavix::SpriteSheet> sheet = Config::getInstance().getSpriteSheet("TILES");
    // Without the sheet every slot is null, so each later get logs an error and returns null.
    for (int i = 0; i < int(BLOCKS.size()); ++i) tiles.push_back(sheet ? sheet->getSprite(i, 0) : nullptr);
}

std::unique_ptr<PauseBlock> PauseBlockPool::get(D kind) {
    // RANDOM and LOCKS have no picture of their own, so a kind is drawn from BLOCKS instead.
    if (kind == D::RANDOM || kind == D::LOCKS) kind = BLOCKS[std::size_t(random->nextInt(int(BLOCKS.size())))];
    // The board's own column table; past the fourteen kinds lie the lock and the empty cells.
    int column = BlockPool::tileIndex(kind);
    // tiles holds only the first fourteen columns, so lock and empty cells end here. So do
    // negative indexes and a missing sprite.
    if (column < 0 || column >= int(tiles.size()) || !tiles[std::size_t(column)]) {
        tavix::Log::error("no block found for type " + kind.name());
        return nullptr;
    }
    // The block takes its own copy of the picture, so its alpha leaves the pool's tile unchanged.
    return std::make_unique<PauseBlock>(tiles[std::size_t(column)], *random);
}

}  // namespace kx
