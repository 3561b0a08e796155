#pragma once
// The cell factory of the running level: turns a tile kind of the level data into a cell with its
// picture, and RANDOM or LOCKS into one of the level's colours.
#include <memory>
#include <vector>

#include "kx/data/enums/D.h"
#include "kx/games/Tiles.h"
#include "kx/games/blocks/Block.h"
#include "kx/utils/Random.h"

namespace kx {

class BlockPool {
public:
    /// The level's colours and the zone's registered pictures.
    BlockPool(std::vector<D> BLOCKS, D zone);
    /// The level's colours, the zone's pictures and the one generator of the random colours.
    BlockPool(std::vector<D> BLOCKS, std::shared_ptr<Tiles> tiles, std::shared_ptr<Random> random);

    /// A new cell of the kind for board index pos at (row, col); none, with a line on standard output, for a
    /// kind that makes no cell.
    std::shared_ptr<Block> get(D kind, int pos, int row, int col);

    /// The tile picture number of a kind, or -1 when the kind has no tile picture.
    static int tileIndex(D kind);

    std::shared_ptr<Tiles> tiles;
    std::vector<D> BLOCKS;

private:
    std::shared_ptr<Random> random;
};

}  // namespace kx
