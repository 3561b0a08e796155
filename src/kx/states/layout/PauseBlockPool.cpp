#include "kx/states/layout/PauseBlockPool.h"

#include <iostream>

#include "kx/data/Config.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/SpriteSheet.h"

namespace kx {

const std::array<D, 14> PauseBlockPool::BLOCKS = {D::GREEN,     D::ORANGE, D::BLUE,    D::WHITE,   D::PURPLE,
                                                  D::YELLOW,    D::BLACK,  D::LIGHTNING, D::TORL,  D::BOM,
                                                  D::SHUFFLE,   D::SOLVE,  D::CLUSTER, D::SWAPS};

PauseBlockPool::PauseBlockPool(std::shared_ptr<Random> random) : random(std::move(random)) {
    std::shared_ptr<tavix::SpriteSheet> sheet = Config::getInstance().getSpriteSheet("TILES");
    for (int i = 0; i < int(BLOCKS.size()); ++i) tiles.push_back(sheet ? sheet->getSprite(i, 0) : nullptr);
}

int PauseBlockPool::tileIndex(D kind) {
    // The tile sheet's columns: the colours in their own order, then the specials.
    static const std::array<D, 14> COLUMNS = {D::BLACK,     D::BLUE,  D::GREEN, D::ORANGE,  D::PURPLE,
                                              D::WHITE,     D::YELLOW, D::LIGHTNING, D::TORL, D::BOM,
                                              D::SHUFFLE,   D::SOLVE, D::CLUSTER, D::SWAPS};
    for (int i = 0; i < int(COLUMNS.size()); ++i)
        if (COLUMNS[i] == kind) return i;
    return -1;
}

std::unique_ptr<PauseBlock> PauseBlockPool::get(D kind) {
    if (kind == D::RANDOM || kind == D::LOCKS) kind = BLOCKS[std::size_t(random->nextInt(int(BLOCKS.size())))];
    int column = tileIndex(kind);
    if (column < 0 || !tiles[std::size_t(column)]) {
        std::cout << "no block found for type " << kind.name() << std::endl;
        return nullptr;
    }
    return std::make_unique<PauseBlock>(tiles[std::size_t(column)], *random);
}

}  // namespace kx
