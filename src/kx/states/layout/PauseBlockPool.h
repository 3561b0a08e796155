#pragma once
// Makes drifting blocks by tile kind from the zone-0 tile pictures: the seven colours and the seven
// specials. One random generator serves every block the pool makes.
#include <array>
#include <memory>
#include <vector>

#include "kx/data/enums/D.h"
#include "kx/states/layout/PauseBlock.h"
#include "kx/utils/Random.h"
#include "org/brenlo/tavix/Image.h"

namespace kx {

class PauseBlockPool {
public:
    /// The tile pictures come from the sprite sheet "TILES" (row 0, one column per kind).
    explicit PauseBlockPool(std::shared_ptr<Random> random = Random::fromClock());

    /// A new block of that kind; RANDOM and LOCKS pick one of BLOCKS. Any other kind prints
    /// "no block found for type " and its name, and gives none.
    std::unique_ptr<PauseBlock> get(D kind);

    static const std::array<D, 14> BLOCKS;

private:
    std::shared_ptr<Random> random;
    std::vector<std::shared_ptr<tavix::Image>> tiles;
};

}  // namespace kx
