/*
 * Turns tile kinds from level data into board cells. RANDOM and LOCKS are first replaced by one of
 * BLOCKS, drawn with the shared generator. Colour and special kinds take their picture from the
 * tile array, and wall kinds take theirs from the zone array. When the constructors are given no
 * Tiles or generator, they supply ZONE0 tiles and a clock-seeded generator, so get never has to
 * check either.
 */
#include "kx/games/blocks/BlockPool.h"


#include "org/brenlo/tavix/util/Log.h"

namespace kx {

BlockPool::BlockPool(std::vector<D> BLOCKS, D zone)
    : BlockPool(std::move(BLOCKS), std::make_shared<Tiles>(zone), Random::fromClock()) {}

BlockPool::BlockPool(std::vector<D> BLOCKS, std::shared_ptr<Tiles> tiles, std::shared_ptr<Random> random)
    : tiles(std::move(tiles)), BLOCKS(std::move(BLOCKS)), random(std::move(random)) {
    if (!this->tiles) this->tiles = std::make_shared<Tiles>(D::ZONE0, nullptr, nullptr);
    if (!this->random) this->random = Random::fromClock();
}

int BlockPool::tileIndex(D kind) {
    static const D kinds[] = {D::BLACK,   D::BLUE,    D::GREEN, D::ORANGE,  D::PURPLE, D::WHITE,
                              D::YELLOW,  D::LIGHTNING, D::TORL, D::BOM,    D::SHUFFLE, D::SOLVE,
                              D::CLUSTER, D::SWAPS};
    // A kind's position in kinds is its tile number: BLACK is 0, YELLOW 6, LIGHTNING 7 and SWAPS
    // 13.
    for (int i = 0; i < int(std::size(kinds)); ++i)
        if (kinds[i] == kind) return i;
    if (kind == D::EMPTY) return Tiles::EMPTY;
    if (kind == D::USED) return Tiles::USED;
    return -1;
}

std::shared_ptr<Block> BlockPool::get(D kind, int pos, int row, int col) {
    if (kind == D::RANDOM || kind == D::LOCKS) {
        if (BLOCKS.empty()) {
            tavix::Log::warn("no colours for a random cell at " + std::to_string(pos));
            return nullptr;
        }
        // nextInt is given the size of BLOCKS, and its result is used as an index into BLOCKS.
        kind = BLOCKS[std::size_t(random->nextInt(int(BLOCKS.size())))];
    }
    int tile = tileIndex(kind);
    if (tile >= 0) {
        auto block = std::make_shared<Block>(pos, kind, tiles->tileArr[std::size_t(tile)], tile, row, col);
        block->special = tile >= Tiles::LIGHTNING && tile <= Tiles::SWAPS;
        block->wall = kind == D::EMPTY || kind == D::USED;
        return block;
    }
    // Wall numbers count from 1 at WALL1, so the kind two after WALL1 gives 3 and takes
    // zoneArr[3].
    int wall = kind.idx - D::WALL1.idx + 1;
    // Both tests are needed: the kind range keeps kinds outside WALL1 to WALL15 from using a zone
    // picture even when their offset happens to fall in range.
    if (wall >= Tiles::WALL1 && wall <= Tiles::WALL15 && kind >= D::WALL1 && kind <= D::WALL15) {
        auto block = std::make_shared<Block>(pos, kind, tiles->zoneArr[std::size_t(wall)], wall, row, col);
        block->wall = true;
        return block;
    }
    // A kind with neither a tile nor a wall picture is logged and makes no cell.
    tavix::Log::error("no block found for type " + kind.name());
    return nullptr;
}

}  // namespace kx
